#pragma once

// The X server's own screen-saver timer, through the MIT-SCREEN-SAVER
// extension, on a connection of tarv-idle's own.

#include <QObject>

#include <memory>
#include <optional>
#include <string>

class QSocketNotifier;
typedef struct _XDisplay Display;

namespace tarv::host {

class XScreenSaver : public QObject {
    Q_OBJECT
public:
    // Connects to $DISPLAY; none, with the reason, when there is no display
    // or it lacks the extension.
    static std::unique_ptr<XScreenSaver> Open(std::string& error);
    ~XScreenSaver() override;  // puts the server's settings back

    const std::string& displayName() const { return displayName_; }

    // One tarv-idle per display: true when this one now owns the display's
    // tarv-idle selection, false when another client holds it.
    bool ClaimDisplay();
    // Asks the tarv-idle that owns the display to start the saver; false
    // when there is none.
    bool SendLockRequest();

    // The server's time-out; 0 puts back what the server had when we came.
    void SetTimeout(int seconds);
    // Holds the server's timer (and its power saving) while true.
    void Suspend(bool suspended);
    // Counts the session as just used: the timer starts again and a running
    // server saver ends.
    void Reset();
    // Time since the last input, in milliseconds.
    unsigned long IdleMilliseconds();

signals:
    void SaverOn();
    void LockRequested();

private:
    explicit XScreenSaver(Display* dpy);
    void Drain();

    Display* dpy_ = nullptr;
    std::string displayName_;
    int eventBase_ = 0;
    unsigned long ownerWindow_ = 0;
    unsigned long selection_ = 0;
    unsigned long lockMessage_ = 0;
    bool suspended_ = false;
    bool attributesSet_ = false;
    struct Found {
        int timeout, interval, preferBlanking, allowExposures;
    };
    Found found_{};
    std::optional<int> timeout_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tarv::host
