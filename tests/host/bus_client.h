#pragma once

// A client of the test's own on the private session bus, as a video player
// would be: it calls org.freedesktop.ScreenSaver and, by disconnecting,
// leaves the bus.

#include <QDBusConnection>
#include <QVariant>

#include <optional>
#include <string>

namespace tarv::e2e {

class BusClient {
public:
    explicit BusClient(const std::string& address);
    ~BusClient();
    BusClient(const BusClient&) = delete;
    BusClient& operator=(const BusClient&) = delete;

    // Calls a method of the screen-saver interface; the first value of the
    // answer, none for an error answer.
    std::optional<QVariant> call(const char* method, const QVariantList& arguments = {});
    // The service's own description of the object at the path, as XML.
    std::optional<QString> introspect(const char* path);
    bool serviceOwned();  // someone serves org.freedesktop.ScreenSaver
    bool takeService();   // this client takes that name itself
    void leave();         // disconnects from the bus

private:
    QString name_;
    std::optional<QDBusConnection> connection_;
};

// Qt D-Bus needs an application object; the tests have one for their life.
void ensureCoreApplication();

}  // namespace tarv::e2e
