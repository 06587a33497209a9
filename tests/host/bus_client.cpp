/*
 * Gives a test its own named connection to a bus address and makes blocking calls over it. Errors
 * come back as an empty optional, and so does a call or introspection after leaving.
 */
#include "tests/host/bus_client.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace tarv::e2e {

namespace {
// Qt keeps connections by name for the whole process, so a repeated name would return an earlier
// client's connection.
int clients = 0;
}

void ensureCoreApplication() {
    // QCoreApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "tarv_host_e2e_tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) new QCoreApplication(argc, argv);
}

BusClient::BusClient(const std::string& address) : name_(QStringLiteral("client%1").arg(++clients)) {
    ensureCoreApplication();
    connection_ = QDBusConnection::connectToBus(QString::fromStdString(address), name_);
}

BusClient::~BusClient() { leave(); }

std::optional<QVariant> BusClient::call(const char* method, const QVariantList& arguments) {
    if (!connection_) return std::nullopt;
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
        QStringLiteral("org.freedesktop.ScreenSaver"), QString::fromLatin1(method));
    message.setArguments(arguments);
    const QDBusMessage reply = connection_->call(message, QDBus::Block, 10000);
    if (reply.type() != QDBusMessage::ReplyMessage) return std::nullopt;
    // An answer without values gives a filled optional holding an invalid QVariant, which keeps
    // success apart from an error.
    return reply.arguments().isEmpty() ? QVariant() : reply.arguments().first();
}

std::optional<QString> BusClient::introspect(const char* path) {
    if (!connection_) return std::nullopt;
    const QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.ScreenSaver"), QString::fromLatin1(path),
        QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    const QDBusMessage reply = connection_->call(message, QDBus::Block, 10000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    return reply.arguments().first().toString();
}

bool BusClient::serviceOwned() {
    return connection_ &&
           connection_->interface()->isServiceRegistered(QStringLiteral("org.freedesktop.ScreenSaver"));
}

bool BusClient::takeService() {
    return connection_ && connection_->registerService(QStringLiteral("org.freedesktop.ScreenSaver"));
}

void BusClient::leave() {
    if (!connection_) return;
    // Our reference goes first, because Qt keeps the connection open while a QDBusConnection still
    // refers to it. A second call, as from the destructor, returns early.
    connection_.reset();
    QDBusConnection::disconnectFromBus(name_);
}

}  // namespace tarv::e2e
