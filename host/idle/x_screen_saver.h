#pragma once

// The X server's own screen-saver timer, through the MIT-SCREEN-SAVER
// extension, on a connection of tarv-idle's own.

#include <QObject>
#include <QString>

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

class QSocketNotifier;
class QTimer;
typedef struct _XDisplay Display;

namespace tarv::host {

class XScreenSaver : public QObject {
    Q_OBJECT
public:
    // Connects to $DISPLAY; none, with the reason, when there is no display
    // or it lacks the extension.
    static std::unique_ptr<XScreenSaver> open(std::string& error);
    ~XScreenSaver() override;  // puts the server's settings back

    const std::string& displayName() const { return displayName_; }

    // One tarv-idle per display: true when this one now owns the display's
    // tarv-idle selection, false when another client holds it.
    bool claimDisplay();
    // Asks the tarv-idle that owns the display to start the saver; false
    // when there is none.
    bool sendLockRequest();

    // The server's time-out; 0 puts back what the server had when we came.
    // While another program has switched the server's timer off (`xset s
    // off`, as xdg-screensaver suspends it) the new time-out waits until
    // that program gives the timer back.
    void setTimeout(int seconds);
    // Puts our time-out back once another program that had the timer gives
    // it back with a time-out of its own (`xset s 600`).
    void followServer();
    // Holds the server's timer (and its power saving) while true.
    void suspend(bool suspended);
    // Counts the session as just used: the timer starts again and a running
    // server saver ends.
    void reset();
    // The process of a `tarv /S` of that program already on the screen, or 0.
    pid_t runningSaver(const QString& tarvProgram);
    // Time since the last input, in milliseconds.
    unsigned long idleMilliseconds();

    // While on, sessionReset() tells of a reset of the session's idle time
    // that no input made and we did not ask for: another client's `xset s
    // reset`. The idle time is asked for four times a second, and a reset
    // shows as a fall of it; one within a look of input (or of the start,
    // our own reset) can leave it higher than the look before and go unseen. Input
    // is seen as the devices' raw events, which no grab holds back.
    void watchResets(bool on);

signals:
    void saverOn();
    void lockRequested();
    void sessionReset();

private:
    explicit XScreenSaver(Display* dpy);
    void drain();
    int serverTimeout();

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
    void lookForReset();
    int inputOpcode_ = -1;  // the X Input extension's, -1 without it
    QTimer* resetLook_ = nullptr;
    unsigned long lastIdle_ = 0;
    bool inputSeen_ = false;
};

}  // namespace tarv::host
