#pragma once

#include <QObject>

namespace tarv::host {

// Turns SIGTERM, SIGINT and SIGHUP into a quit of the event loop, so that
// the program puts the server's settings back on its way out.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
};

}  // namespace tarv::host
