#pragma once

// The screen-saver panel: a live preview, the wait, the switches, and the
// buttons that run tarv's own dialogs and a test run.

#include "host/common/desktop_settings.h"

#include <QWidget>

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
    void Build();
    void Show(const DesktopSettings& settings);
    void Store(const char* valueName, long number);
    void StartPreview();
    // Runs tarv with these arguments unless this run of it is still going;
    // `then` runs when it has ended.
    void RunTarv(QProcess*& run, const QStringList& arguments, std::function<void()> then = {});
    void TellCannotRun(const QString& reason);

    QWidget* preview_ = nullptr;
    QLabel* status_ = nullptr;
    QCheckBox* use_ = nullptr;
    QSpinBox* wait_ = nullptr;
    QCheckBox* askPassword_ = nullptr;
    PreviewHost* previewHost_ = nullptr;
    QProcess* about_ = nullptr;
    QProcess* password_ = nullptr;
    QProcess* test_ = nullptr;
};

}  // namespace tarv::host
