#include "FakeAlarmSound.h"
#include "GuiTestMain.h"
#include "PlatformFakes.h"
#include "app/Program.h"
#include "platform/AppError.h"

#include <QDir>
#include <QMainWindow>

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

    void aRefusedTrayIconStopsTheProgram()
    {
        FakeMessageBoxes boxes;
        FakeAlarmSound sound;
        bool loopRan = false;
        QWidget *created = nullptr;
        const int exitCode = Program::run({
            boxes,
            sound,
            [&](QMainWindow &window, IApplication &) -> std::unique_ptr<ITrayIcon> {
                created = &window;
                throw AppError(u"Error adding tray icon"_qs);
            },
            SettingsLocation::besideProgram(QDir::tempPath()),
            {},
            [&] {
                loopRan = true;
                return 0;
            },
        });
        QCOMPARE(exitCode, 1);
        QVERIFY(created != nullptr);
        QVERIFY(!loopRan);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].kind, u"fatal"_qs);
        QCOMPARE(boxes.shown[0].caption, u"Anwendungsfehler"_qs);
        QCOMPARE(boxes.shown[0].text, u"Error adding tray icon"_qs);
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!w->isVisible());
    }
};

ZIEH_GUI_TEST_MAIN(TestProgram)
#include "test_program.moc"
