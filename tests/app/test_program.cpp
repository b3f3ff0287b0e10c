#include "app/Program.h"
#include "FakeAlarmSound.h"
#include "GuiTestMain.h"
#include "PlatformFakes.h"

#include <QAction>
#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

class TestProgram : public QObject {
    Q_OBJECT

private slots:
    void onlyASingleArgumentIsARunTime_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("runTime"); // null: none
        QTest::newRow("one") << QStringList{u"210"_qs} << u"210"_qs;
        QTest::newRow("not a number is still the one") << QStringList{u"abc"_qs} << u"abc"_qs;
        QTest::newRow("two") << QStringList{u"210"_qs, u"x"_qs} << QString();
        QTest::newRow("none") << QStringList{} << QString();
    }

    void onlyASingleArgumentIsARunTime()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, runTime);
        const std::optional<QString> taken = Program::runTimeArgument(arguments);
        QCOMPARE(taken.has_value(), !runTime.isNull());
        if (taken)
            QCOMPARE(*taken, runTime);
    }

    // The timer window, the settings dialog and the help window live from
    // the start to the end of the run; only the timer window is shown.
    void theWindowsOfARun()
    {
        FakeMessageBoxes boxes;
        FakeAlarmSound sound;
        QTemporaryDir dir;
        int minimizeCalls = 0;
        QPointer<QWidget> dialog;
        QPointer<QWidget> help;
        const int exitCode = Program::run({
            boxes,
            sound,
            [&](QMainWindow &, IApplication &) { return std::make_unique<FakeTrayIcon>(minimizeCalls); },
            SettingsLocation::besideProgram(dir.path()),
            {},
            [&] {
                QMainWindow *main = nullptr;
                for (QWidget *w : QApplication::topLevelWidgets()) {
                    if (w->objectName() == u"settingsDialog"_qs)
                        dialog = w;
                    else if (w->objectName() == u"helpWindow"_qs)
                        help = w;
                    else if (auto *window = qobject_cast<QMainWindow *>(w))
                        main = window;
                }
                if (!main || !dialog || !help)
                    return 1;
                if (!main->isVisible() || dialog->isVisible() || help->isVisible())
                    return 2;
                // "&Einstellungen" opens the dialog modally.
                bool opened = false;
                QTimer::singleShot(0, dialog, [&] {
                    opened = dialog->isVisible() && QApplication::activeModalWidget() == dialog;
                    qobject_cast<QDialog *>(dialog.data())->reject();
                });
                main->findChild<QAction *>(u"settingsAction"_qs)->trigger();
                return opened ? 0 : 3;
            },
        });
        QCOMPARE(exitCode, 0);
        QVERIFY(boxes.shown.isEmpty());
        QVERIFY(dialog.isNull());
        QVERIFY(help.isNull());
    }
};

ZIEH_GUI_TEST_MAIN(TestProgram)
#include "test_program.moc"
