#pragma once

// The screen-saver panel: a live preview, the wait, the switches, and the
// buttons that run tarv's own dialogs and a test run. It follows the files
// it shows, so that what another panel or tarv's own dialog changed shows
// here too.

#include "host/common/desktop_settings.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QProcess;
class QSpinBox;

namespace tarv::host {

class PreviewHost;

class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    SettingsWindow();
    ~SettingsWindow() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // What the panel shows, as the files hold it.
    struct Stored {
        DesktopSettings settings;
        bool passwordSet = false;
        bool operator==(const Stored&) const = default;
    };
    static Stored readStored();

    void build();
    void showStored(const Stored& stored);
    void follow();
    void store(const char* valueName, long number);
    void tellNoPassword();
    void changePassword();
    void startPreview();
    // Runs tarv with these arguments unless this run of it is still going,
    // in which case its window comes to the front; `then` runs when it has
    // ended.
    void runTarv(QProcess*& run, const QStringList& arguments, std::function<void()> then = {});
    void tellCannotRun(const QString& reason);

    QWidget* preview_ = nullptr;
    QLabel* status_ = nullptr;
    QCheckBox* use_ = nullptr;
    QSpinBox* wait_ = nullptr;
    QCheckBox* askPassword_ = nullptr;
    QLabel* noPassword_ = nullptr;
    PreviewHost* previewHost_ = nullptr;
    QProcess* about_ = nullptr;
    QProcess* password_ = nullptr;
    QProcess* test_ = nullptr;
    Stored shown_;
    QTimer followTimer_;
};

}  // namespace tarv::host
