#pragma once

// Runs `tarv /P <area>` inside a window of ours and ends it the way a host
// ends a preview: WM_DELETE_WINDOW to the child window it put into the area.
// Nothing here waits: the end of a preview is told when it has come.

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

class QWidget;

namespace tarv::host {

class PreviewHost : public QObject {
    Q_OBJECT
public:
    PreviewHost(QWidget& area, QObject* parent);
    ~PreviewHost() override;  // a preview still running is ended by force

    // Starts the preview unless it runs; false, with the reason, when tarv
    // cannot be found or started. Asked while a preview is ending, the new
    // one starts once the old one has gone.
    bool start(QString& error);
    // Asks the preview to close; `then` runs once it has ended (at once when
    // none runs). A preview that does not end when asked is ended by force,
    // so that none is ever left behind.
    void stop(std::function<void()> then = {});
    bool running() const;

private:
    void askAgain();
    void ended();

    QWidget& area_;
    QProcess process_;      // one run after the other
    QTimer askAgainTimer_;  // while stopping
    int asked_ = 0;
    bool stopping_ = false;
    bool forced_ = false;  // ended by force, and told so
    bool startWhenEnded_ = false;
    std::vector<std::function<void()>> whenEnded_;
};

}  // namespace tarv::host
