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
    connect(&launcher_, &SaverLauncher::ActiveChanged, this, &ScreenSaverService::ActiveChanged);
}

void ScreenSaverService::Publish() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::cerr << "tarv-idle: no session bus (" << bus.lastError().message().toStdString()
                  << "); org.freedesktop.ScreenSaver is not served" << std::endl;
        return;
    }
    const auto reply =
        bus.interface()->registerService(serviceName, QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        std::cerr << "tarv-idle: another program serves " << serviceName
                  << " on the session bus; tarv-idle goes on without it" << std::endl;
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
        launcher_.ReleaseAllOf(caller);
    });
}

uint ScreenSaverService::Inhibit(const QString& /*application_name*/, const QString& /*reason_for_inhibit*/) {
    const QString caller = calledFromDBus() ? message().service() : QString();
    const uint cookie = launcher_.Inhibit(caller);
    // A caller that leaves the bus, or crashes, gives its inhibitions back.
    if (callers_ != nullptr && !caller.isEmpty() && !callers_->watchedServices().contains(caller)) {
        callers_->addWatchedService(caller);
        // It may have gone between its call and the watch.
        if (!connection().interface()->isServiceRegistered(caller).value()) launcher_.ReleaseAllOf(caller);
    }
    return cookie;
}

void ScreenSaverService::UnInhibit(uint cookie) {
    if (!launcher_.UnInhibit(cookie) && calledFromDBus()) {
        sendErrorReply(QDBusError::InvalidArgs,
                       QStringLiteral("no inhibition has the cookie %1").arg(cookie));
    }
}

void ScreenSaverService::SimulateUserActivity() { x_.Reset(); }

bool ScreenSaverService::GetActive() { return launcher_.Active(); }

bool ScreenSaverService::SetActive(bool e) {
    // A running saver ends only through its own exit rules: with protection
    // on it is a lock screen, and no client on the bus may open it.
    if (!e) return false;
    return launcher_.StartNow();
}

uint ScreenSaverService::GetActiveTime() { return launcher_.ActiveSeconds(); }

uint ScreenSaverService::GetSessionIdleTime() { return static_cast<uint>(x_.IdleMilliseconds() / 1000); }

void ScreenSaverService::Lock() { launcher_.StartNow(); }

}  // namespace tarv::host
