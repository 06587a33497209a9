#include "host/idle/screen_saver_service.h"

#include "host/idle/saver_launcher.h"
#include "host/idle/x_screen_saver.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>

#include <iostream>

namespace tarv::host {

namespace {

constexpr const char* serviceName = "org.freedesktop.ScreenSaver";
// The path the interface names, and the older one some players still call.
constexpr const char* paths[] = {"/org/freedesktop/ScreenSaver", "/ScreenSaver"};

}  // namespace

ScreenSaverService::ScreenSaverService(SaverLauncher& launcher, XScreenSaver& x)
    : launcher_(launcher), x_(x) {
    connect(&launcher_, &SaverLauncher::activeChanged, this, &ScreenSaverService::ActiveChanged);
}

void ScreenSaverService::publish() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::cerr << "tarv-idle: no session bus (" << bus.lastError().message().toStdString()
                  << "); org.freedesktop.ScreenSaver is not served" << std::endl;
        return;
    }
    for (const char* path : paths) {
        bus.registerObject(path, this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
    }
    callers_ = new QDBusServiceWatcher(this);
    callers_->setConnection(bus);
    callers_->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(callers_, &QDBusServiceWatcher::serviceUnregistered, this, [this](const QString& caller) {
        callers_->removeWatchedService(caller);
        launcher_.releaseAllOf(caller);
    });
    // In the queue for the name, the bus hands it over when its owner leaves.
    connect(bus.interface(), &QDBusConnectionInterface::serviceRegistered, this, [this](const QString& name) {
        if (name != QLatin1String(serviceName) || !standingBy_) return;
        standingBy_ = false;
        launcher_.standBy(false);
        std::cerr << "tarv-idle: now serves " << serviceName << " and starts the saver when idle" << std::endl;
    });
    const auto reply = bus.interface()->registerService(serviceName, QDBusConnectionInterface::QueueService,
                                                        QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceQueued) {
        // The desktop's own screen saver or power manager: the players
        // inhibit through it, so the idle start is its own too.
        standingBy_ = true;
        launcher_.standBy(true);
        std::cerr << "tarv-idle: another program serves " << serviceName
                  << " on the session bus; tarv-idle starts the saver only on request until it leaves"
                  << std::endl;
    } else if (!reply.isValid()) {
        std::cerr << "tarv-idle: cannot take " << serviceName << " on the session bus: "
                  << reply.error().message().toStdString() << std::endl;
    }
}

uint ScreenSaverService::Inhibit(const QString& /*application_name*/, const QString& /*reason_for_inhibit*/) {
    const QString caller = calledFromDBus() ? message().service() : QString();
    const uint cookie = launcher_.inhibit(caller);
    // A caller that leaves the bus, or crashes, gives its inhibitions back.
    if (callers_ != nullptr && !caller.isEmpty() && !callers_->watchedServices().contains(caller)) {
        callers_->addWatchedService(caller);
        // It may have gone between its call and the watch.
        if (!connection().interface()->isServiceRegistered(caller).value()) launcher_.releaseAllOf(caller);
    }
    return cookie;
}

void ScreenSaverService::UnInhibit(uint cookie) {
    const QString caller = calledFromDBus() ? message().service() : QString();
    if (!launcher_.unInhibit(cookie, caller) && calledFromDBus()) {
        sendErrorReply(QDBusError::InvalidArgs,
                       QStringLiteral("this client holds no inhibition with the cookie %1").arg(cookie));
    }
}

void ScreenSaverService::SimulateUserActivity() { launcher_.simulateUserActivity(); }

bool ScreenSaverService::GetActive() { return launcher_.active(); }

bool ScreenSaverService::SetActive(bool active) {
    // A running saver ends only through its own exit rules: with protection
    // on it is a lock screen, and no client on the bus may open it.
    if (!active) return false;
    return launcher_.startNow();
}

uint ScreenSaverService::GetActiveTime() { return launcher_.activeSeconds(); }

uint ScreenSaverService::GetSessionIdleTime() { return static_cast<uint>(x_.idleMilliseconds() / 1000); }

void ScreenSaverService::Lock() { launcher_.startNow(); }

}  // namespace tarv::host
