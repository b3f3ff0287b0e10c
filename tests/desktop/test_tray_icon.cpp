/*
 * Creates the tray icon on a platform without a notification area and compares what this writes to
 * stderr with the one German line expected.
 */
#include "desktop/QtTrayIcon.h"
#include "GuiTestMain.h"
#include "PlatformFakes.h"
#include "StderrCapture.h"

#include <QMainWindow>

class TestTrayIcon : public QObject {
    Q_OBJECT

private slots:
    void withoutANotificationAreaTheProgramRunsWithoutTheIcon()
    {
        // The offscreen platform has no notification area.
        QMainWindow window;
        RecordingApplication application;
        application.setMainWindow(&window);
        window.show();
        // Has to start before the icon is created, because the constructor is what writes the
        // line.
        StderrCapture stderrCapture;
        QtTrayIcon tray(window, application);
        QCOMPARE(stderrCapture.text(),
                 u"Zieh: Der Desktop hat keinen Infobereich; das Programm läuft ohne Symbol dort.\n"_qs);
    }
};

ZIEH_GUI_TEST_MAIN(TestTrayIcon)
#include "test_tray_icon.moc"
