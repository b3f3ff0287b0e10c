/*
 * Runs the alarm at the end of a countdown through a whole timer window and checks what it does to
 * the sound, the heading, the status panels, the timer and Zieh.ini. A test writes its settings
 * first, then calls start(), which reads them, and drives the countdown with direct tick() calls
 * instead of waiting for seconds to pass. The sound fake only notes its calls, and its hooks run
 * code in the middle of an alarm, so re-entrant ticks and changed settings can be tried at a fixed
 * point.
 */
#include "GuiTestMain.h"
#include "TimerWindowHarness.h"

#include <QDialog>
#include <QFrame>

namespace {

// Four pairs of tone and wait, as an alarm with untouched [Piep] values gives them. The closing
// sleep is not part of the list, so a test appends it itself.
QStringList defaultTones()
{
    QStringList calls;
    for (int i = 0; i < 4; ++i)
        calls << u"tone 800 250"_qs << u"wait 250"_qs;
    return calls;
}

// Starts a countdown and lets it run down to its alarm.
void runDown(TimerWindowHarness &h)
{
    QTest::mouseClick(h.startButton(), Qt::LeftButton);
    // The click sets the count from the slider, so the 1 must be written after it. The one tick
    // below takes it to 0, and the alarm has run to its end when h.tick() returns.
    h.form->RemainingSeconds = 1;
    h.tick();
}

} // namespace

class TestAlarm : public QObject {
    Q_OBJECT

private slots:
    void theDefaultAlarm()
    {
        // No Zieh.ini is written, so the defaults decide: beeps, the standard message and quitting
        // after the alarm.
        TimerWindowHarness h;
        h.start();
        h.form->move(31, 41);
        runDown(h);
        QCOMPARE(h.sound.calls, defaultTones() << u"sleep 2000"_qs);
        QCOMPARE(h.heading(), u"Der Tee ist fertig!"_qs);
        QVERIFY(!h.timer()->isActive());
        // The quit option closes the window through its closing step.
        QVERIFY(!h.form->isVisible());
        QCOMPARE(h.app.terminations, 1);
        // A missing entry would read as -1, so 31 and 41 show that closing wrote the position.
        QCOMPARE(h.ini().readInteger(u"Grundeinstellungen"_qs, u"Links"_qs, -1), 31);
        QCOMPARE(h.ini().readInteger(u"Grundeinstellungen"_qs, u"Oben"_qs, -1), 41);
        QVERIFY(h.boxes.shown.isEmpty());
    }

    void withoutTheQuitOptionTheWindowStays()
    {
        TimerWindowHarness h;
        h.writeIni("[Grundeinstellungen]\nBeenden=0\nMeldung=Trinken!\n");
        h.start();
        QTest::mouseClick(h.preset(1), Qt::LeftButton);
        QVERIFY(!h.startButton()->isEnabled());
        // Preset 1 stands for 90 seconds. After 88 ticks 2 are left and the panel reads 0:02; the
        // 89th leaves 1, for which the panel is not refreshed, so it keeps 0:02 until the 90th
        // sets off the alarm.
        h.tick(89);
        QCOMPARE(h.panel(1), u" Restzeit: 0:02"_qs);
        h.tick();
        QVERIFY(h.form->isVisible());
        QCOMPARE(h.app.terminations, 0);
        QCOMPARE(h.heading(), u"Trinken!"_qs);
        QVERIFY(h.startButton()->isEnabled());
        QVERIFY(h.slider()->isEnabled());
        QCOMPARE(h.title(), u"Zieh  (0:00)"_qs);
        QCOMPARE(h.panel(1), QString());
        QCOMPARE(h.panel(0), u" Startwert: 1:30"_qs);
        QCOMPARE(h.form->RemainingSeconds, 0u);
        QCOMPARE(h.child<QFrame>("Panel1")->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(!h.timer()->isActive());
        QCOMPARE(h.sound.calls, defaultTones() << u"sleep 2000"_qs);
        // The position is written at closing only, and this window is still open.
        QVERIFY(!h.ini().readString(u"Grundeinstellungen"_qs, u"Links"_qs, QString()).size());
    }

    // Each row holds the text of Zieh.ini and the complete list of calls it must lead to.
    void theSoundFollowsTheSettings_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QStringList>("calls");
        // A kind that is neither beep nor sound file plays nothing, but the stillness of 2000 ms
        // still follows: only a failed sound file skips it.
        QTest::newRow("lower-case piep is no kind") << QByteArray("[Alarm]\nArt=piep\n") << QStringList{u"sleep 2000"_qs};
        QTest::newRow("blank after Piep") << QByteArray("[Alarm]\nArt=Piep \n") << defaultTones() + QStringList{u"sleep 2000"_qs};
        // Neither 0 nor -2 lets the tone loop begin, so just the sleep remains.
        QTest::newRow("count 0") << QByteArray("[Piep]\nAnzahl=0\n") << QStringList{u"sleep 2000"_qs};
        QTest::newRow("count negative") << QByteArray("[Piep]\nAnzahl=-2\n") << QStringList{u"sleep 2000"_qs};
        // 66336 - 65536 = 800. The key's umlaut is the single byte 0xE4, not UTF-8; the n after it
        // is no hex digit and so ends the escape.
        QTest::newRow("low 16 bits of the frequency")
            << QByteArray("[Piep]\nFrequenz=66336\nAnzahl=1\nL\xE4nge=100\nPause=1500\n")
            << QStringList{u"tone 800 100"_qs, u"wait 1500"_qs, u"sleep 2000"_qs};
        QTest::newRow("sound file") << QByteArray("[Alarm]\nArt=Klang\n[Klang]\nKlang=/tee/gong.wav\n")
                                    << QStringList{u"file /tee/gong.wav"_qs, u"sleep 2000"_qs};
    }

    void theSoundFollowsTheSettings()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QStringList, calls);
        TimerWindowHarness h;
        h.writeIni(ini);
        h.start();
        runDown(h);
        QCOMPARE(h.sound.calls, calls);
        QVERIFY(!h.timer()->isActive());
        QCOMPARE(h.app.terminations, 1);
    }

    void aSoundFileThatCannotBeOpened()
    {
        TimerWindowHarness h;
        h.writeIni("[Alarm]\nArt=Klang\n");
        // The fake notes the call first and throws afterwards, so the attempt is still in the
        // list, here with an empty path as the file names none.
        h.sound.fileError = u"Couldn't open ''"_qs;
        bool windowOpenDuringBox = false;
        h.boxes.whileOpen = [&] { windowOpenDuringBox = h.form->isVisible(); };
        h.start();
        runDown(h);
        // No sleep follows: the confirmed box takes the place of the stillness.
        QCOMPARE(h.sound.calls, QStringList{u"file "_qs});
        QCOMPARE(h.boxes.shown.size(), 1);
        QCOMPARE(h.boxes.shown[0].kind, u"error"_qs);
        // The caption is the window's title, which must already show the count at zero when the
        // box opens.
        QCOMPARE(h.boxes.shown[0].caption, u"Zieh  (0:00)"_qs);
        QCOMPARE(h.boxes.shown[0].text, u"Couldn't open ''"_qs);
        // After the box the alarm ends as any other: timer off, then the quit step.
        QVERIFY(windowOpenDuringBox);
        QVERIFY(!h.timer()->isActive());
        QCOMPARE(h.form->RemainingSeconds, 0u);
        QCOMPARE(h.app.terminations, 1);
    }

    void ticksDuringTheAlarmChangeNothing()
    {
        TimerWindowHarness h;
        h.writeIni("[Piep]\nPause=1500\n[Grundeinstellungen]\nBeenden=0\n");
        h.start();
        // Waits over a second let events through, the countdown's ticks among them.
        h.sound.duringWait = [&] { h.tick(); };
        runDown(h);
        QCOMPARE(h.form->RemainingSeconds, 0u);
        QCOMPARE(h.title(), u"Zieh  (0:00)"_qs);
        QCOMPARE(h.sound.calls.count(u"tone 800 250"_qs), 4);
        QCOMPARE(h.sound.calls.count(u"sleep 2000"_qs), 1);
    }

    void settingsChangedDuringTheAlarmApplyToTheNextTone()
    {
        TimerWindowHarness h;
        h.writeIni("[Piep]\nAnzahl=2\nPause=1500\n");
        h.start();
        // Runs in the first wait, between the tones: the second tone takes up 1000, while the 9
        // comes too late and two tones remain.
        h.sound.duringWait = [&] {
            h.form->Settings.BeepFrequency = 1000;
            h.form->Settings.BeepCount = 9; // the count was taken before the first tone
        };
        runDown(h);
        QCOMPARE(h.sound.calls, (QStringList{u"tone 800 250"_qs, u"wait 1500"_qs, u"tone 1000 250"_qs,
                                             u"wait 1500"_qs, u"sleep 2000"_qs}));
    }

    void anAlarmWhileMinimizedRestoresTheWindowFirst()
    {
        TimerWindowHarness h;
        h.writeIni("[Grundeinstellungen]\nBeenden=0\n");
        h.start();
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        h.form->showMinimized();
        QVERIFY(h.form->isMinimized());
        // Starts as true so that the test fails if no tone is played at all.
        bool minimizedAtFirstTone = true;
        QString headingAtFirstTone;
        h.sound.beforeTone = [&] {
            // The null heading marks the first tone; later tones must not overwrite what was seen
            // then.
            if (headingAtFirstTone.isNull()) {
                minimizedAtFirstTone = h.form->isMinimized();
                headingAtFirstTone = h.heading();
            }
        };
        h.form->RemainingSeconds = 1;
        h.tick();
        QVERIFY(!minimizedAtFirstTone);
        QCOMPARE(headingAtFirstTone, u"Der Tee ist fertig!"_qs);
    }

    void anAlarmWithTheQuitOptionClosesAnOpenDialog()
    {
        TimerWindowHarness h;
        h.start();
        h.form->move(7, 8);
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        h.form->RemainingSeconds = 1;
        // Declared after the harness and therefore destroyed before it, so the parent window never
        // deletes this stack object.
        QDialog dialog(h.form.get());
        dialog.setModal(true);
        // The tick is delivered by the dialog's own event loop.
        QTimer::singleShot(0, &dialog, [&] { h.tick(); });
        // Returns only because the alarm closes the dialog, hence Rejected; without that the test
        // would hang here.
        const int result = dialog.exec();
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(!h.form->isVisible());
        QCOMPARE(h.app.terminations, 1);
        QCOMPARE(h.ini().readInteger(u"Grundeinstellungen"_qs, u"Links"_qs, -1), 7);
    }
};

// The moc file is included below because the Q_OBJECT class is declared in this .cpp and not in a
// header.
ZIEH_GUI_TEST_MAIN(TestAlarm)
#include "test_alarm.moc"
