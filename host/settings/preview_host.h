#pragma once

// Runs `tarv /P <area>` inside a window of ours and ends it the way a host
// ends a preview: WM_DELETE_WINDOW to the child window it put into the area.

#include <QObject>
#include <QString>

class QProcess;
class QWidget;

namespace tarv::host {

class PreviewHost : public QObject {
    Q_OBJECT
public:
    explicit PreviewHost(QWidget& area);
    ~PreviewHost() override;  // stops a running preview

    // Starts the preview unless it runs; false, with the reason, when tarv
    // cannot be found or started.
    bool Start(QString& error);
    // Asks the preview to close and waits until it has; a preview that does
    // not end is ended by force, so that none is ever left behind.
    void Stop();
    bool Running() const;

private:
    void AskChildrenToClose();

    QWidget& area_;
    QProcess* process_ = nullptr;
};

}  // namespace tarv::host
