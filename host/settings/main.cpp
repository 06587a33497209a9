// tarv-settings: the screen saver's settings panel.
#include "host/settings/settings_window.h"
#include "password/data_files.h"
#include "platform/session_bus.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv) {
    // The panel needs no bus; Qt's accessibility bridge would start one
    // that outlives the panel.
    tarv::useNoSessionBusUnlessTheUserHasOne();
    QApplication app(argc, argv);
    tarv::useTheUsersDataFiles();

    // Texts in the user's language where a translation is installed
    // (tarv-settings_<language>.qm beside the program or in share/tarv).
    QTranslator translator;
    for (const QString& folder :
         {QCoreApplication::applicationDirPath(),
          QCoreApplication::applicationDirPath() + QStringLiteral("/../share/tarv")}) {
        if (translator.load(QLocale(), QStringLiteral("tarv-settings"), QStringLiteral("_"), folder)) {
            app.installTranslator(&translator);
            break;
        }
    }
    QTranslator qtTexts;  // Qt's own buttons and menus
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(&qtTexts);
    }

    tarv::host::SettingsWindow window;
    window.show();
    return app.exec();
}
