/*
 * Runs countdowns down to their alarm with ticks made by hand and checks what the alarm does to
 * the window, the sound, the message boxes and the end of the program. The harness notes sounds as
 * lines of text in the order they were asked for, so most checks compare whole lists. The ini has
 * to be written before start(), and hooks have to be set before the tick that brings the alarm,
 * because the alarm runs to its end inside that tick. One test puts the real AlarmSound in place
 * of the recorder.
 */
#include "GuiTestMain.h"
#include "TimerWindowHarness.h"

#include "desktop/Application.h"
#include "sound/AlarmSound.h"

#include <QDialog>
#include <QFrame>

namespace {

// Gives the four tones and their waits, eight entries in all. The closing "still 2000" is left to
// the caller, because it is absent when a sound file fails.
QStringList defaultTones()
{
    QStringList calls;
    for (int i = 0; i < 4; ++i)
        calls << u"tone 800 250"_qs << u"wait 250"_qs;
    return calls;
}

// Lets a running countdown tick down to its alarm.
void tickToTheAlarm(TimerWindowHarness &h)
{
    // The title is checked before each tick, so no tick follows the one that brings the alarm. The
    // bound of 601 ticks lets a countdown that hangs fail in the caller's checks instead of
    // looping forever.
    for (int ticks = 0; ticks <= 600 && h.title() != u"Zieh  (0:00)"_qs; ++ticks)
        h.tick();
}

// Starts a countdown and lets it run down to its alarm.
void startAndTickToTheAlarm(TimerWindowHarness &h)
{
    QTest::mouseClick(h.startButton(), Qt::LeftButton);
    tickToTheAlarm(h);
}

} // namespace

class TestAlarm : public QObject {
    Q_OBJECT

private slots:
    void theDefaultAlarm()
    {
        TimerWindowHarness h;
        h.start();
        // Two different numbers, so that left and top cannot be swapped unnoticed in the stored
        // settings.
        h.window->move(31, 41);
        startAndTickToTheAlarm(h);
        QCOMPARE(h.sound.calls, defaultTones() << u"still 2000"_qs);
        QCOMPARE(h.heading(), u"Der Tee ist fertig!"_qs);
        QVERIFY(!h.timer()->isActive());
        // The quit option closes the window through its closing step.
        QVERIFY(!h.window->isVisible());
        QCOMPARE(h.app.terminations, 1);
        QCOMPARE(h.storedInteger("Grundeinstellungen", "Links"), 31);
        QCOMPARE(h.storedInteger("Grundeinstellungen", "Oben"), 41);
        QVERIFY(h.boxes.shown.isEmpty());
    }

    void theSoundIsMadeReadyOnlyShortlyBeforeTheAlarm()
    {
        TimerWindowHarness h;
        h.start();
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        // A countdown started and then replaced, far from its end, loads nothing.
        h.tick(5);
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        // Stops at 0:03 with nothing prepared yet; the single tick after it reaches 0:02, which
        // pins the lead at two seconds.
        while (h.title() != u"Zieh  (0:03)"_qs) {
            h.tick();
            QCOMPARE(h.sound.prepared, 0);
        }
        h.tick();
        QCOMPARE(h.title(), u"Zieh  (0:02)"_qs);
        QVERIFY(h.sound.prepared > 0);
        // Preparing must not play anything.
        QVERIFY(h.sound.calls.isEmpty());
        tickToTheAlarm(h);
        QCOMPARE(h.sound.calls, defaultTones() << u"still 2000"_qs);
    }

    void aCountdownShorterThanTheLeadMakesTheSoundReadyAtOnce_data()
    {
        QTest::addColumn<QByteArray>("seconds");
        QTest::addColumn<bool>("ready");
        // The two rows sit on either side of the lead: 2 s is already within it, 3 s is one tick
        // short of it.
        QTest::newRow("2 s") << QByteArray("2") << true;
        QTest::newRow("3 s") << QByteArray("3") << false;
    }

    void aCountdownShorterThanTheLeadMakesTheSoundReadyAtOnce()
    {
        QFETCH(QByteArray, seconds);
        QFETCH(bool, ready);
        TimerWindowHarness h;
        h.writeIni("[Voreinstellungen]\nTaste1Zeit=" + seconds + "\n");
        h.start();
        QTest::mouseClick(h.preset(1), Qt::LeftButton);
        // The pattern supplies the leading zero, so the rows must keep to single digits.
        QCOMPARE(h.title(), u"Zieh  (0:0%1)"_qs.arg(QString::fromLatin1(seconds)));
        QCOMPARE(h.sound.prepared > 0, ready);
    }

    // With Beenden=0 the alarm must hand the window back ready for the next countdown: controls
    // enabled, cursor and panels reset, timer off.
    void withoutTheQuitOptionTheWindowStays()
    {
        TimerWindowHarness h;
        h.writeIni("[Grundeinstellungen]\nBeenden=0\nMeldung=Trinken!\n");
        h.start();
        QTest::mouseClick(h.preset(1), Qt::LeftButton);
        QVERIFY(!h.startButton()->isEnabled());
        // The first preset is 1:30 here, so 89 ticks and the one below make the 90 that bring the
        // alarm.
        h.tick(89);
        QCOMPARE(h.panel(1), u" Restzeit: 0:02"_qs);
        h.tick();
        QVERIFY(h.window->isVisible());
        QCOMPARE(h.app.terminations, 0);
        QCOMPARE(h.heading(), u"Trinken!"_qs);
        QVERIFY(h.startButton()->isEnabled());
        QVERIFY(h.slider()->isEnabled());
        QCOMPARE(h.title(), u"Zieh  (0:00)"_qs);
        QCOMPARE(h.panel(1), QString());
        QCOMPARE(h.panel(0), u" Startwert: 1:30"_qs);
        QCOMPARE(h.sliderPanel()->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(!h.timer()->isActive());
        QCOMPARE(h.sound.calls, defaultTones() << u"still 2000"_qs);
        // The position is written when the window closes; as it stays open, there is no entry yet.
        QVERIFY(!h.ini().load().readString(u"Grundeinstellungen"_qs, u"Links"_qs, QString()).size());
    }

    void theSoundFollowsTheSettings_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QStringList>("calls");
        // An unknown kind plays neither tones nor a file, yet the closing step still comes.
        QTest::newRow("lower-case piep is no kind")
            << QByteArray("[Alarm]\nArt=piep\n") << QStringList{u"still 2000"_qs};
        // Unlike the case of the letters, a trailing blank makes no difference: the value still
        // counts as Piep.
        QTest::newRow("blank after Piep")
            << QByteArray("[Alarm]\nArt=Piep \n") << defaultTones() + QStringList{u"still 2000"_qs};
        QTest::newRow("count 0") << QByteArray("[Piep]\nAnzahl=0\n") << QStringList{u"still 2000"_qs};
        QTest::newRow("count negative") << QByteArray("[Piep]\nAnzahl=-2\n") << QStringList{u"still 2000"_qs};
        // 66336 - 65536 = 800, so the tone is asked for at 800. The byte E4 is the "ä" of the key
        // in Latin-1; the escape ends there only because the "n" after it is no hex digit.
        QTest::newRow("low 16 bits of the frequency")
            << QByteArray("[Piep]\nFrequenz=66336\nAnzahl=1\nL\xE4nge=100\nPause=1500\n")
            << QStringList{u"tone 800 100"_qs, u"wait 1500"_qs, u"still 2000"_qs};
        QTest::newRow("sound file") << QByteArray("[Alarm]\nArt=Klang\n[Klang]\nKlang=/tee/gong.wav\n")
                                    << QStringList{u"file /tee/gong.wav"_qs, u"still 2000"_qs};
        // As Windows reads it: the quotes around the path go, and CR alone ends a line.
        QTest::newRow("sound file in quotes")
            << QByteArray("[Alarm]\r\nArt=Klang\r\n[Klang]\r\nKlang=\"/tee/gong 1.wav\"\r\n")
            << QStringList{u"file /tee/gong 1.wav"_qs, u"still 2000"_qs};
        QTest::newRow("lines ended by CR alone")
            << QByteArray("[Alarm]\rArt=Klang\r[Klang]\rKlang=/tee/gong.wav\r")
            << QStringList{u"file /tee/gong.wav"_qs, u"still 2000"_qs};
    }

    void theSoundFollowsTheSettings()
    {
        // Beenden is not set in these rows, so every one of them also ends the program.
        QFETCH(QByteArray, ini);
        QFETCH(QStringList, calls);
        TimerWindowHarness h;
        h.writeIni(ini);
        h.start();
        startAndTickToTheAlarm(h);
        QCOMPARE(h.sound.calls, calls);
        QVERIFY(!h.timer()->isActive());
        QCOMPARE(h.app.terminations, 1);
    }

    void aSoundFileThatCannotBeOpened()
    {
        TimerWindowHarness h;
        h.writeIni("[Alarm]\nArt=Klang\n");
        h.sound.fileError = u"Couldn't open ''"_qs;
        bool windowOpenDuringBox = false;
        QStringList callsBeforeBox;
        // The hook runs while the box is open. Copying the calls there proves that the tones came
        // before the box, which the list at the end alone could not show.
        h.boxes.whileOpen = [&] {
            windowOpenDuringBox = h.window->isVisible();
            callsBeforeBox = h.sound.calls;
        };
        h.start();
        startAndTickToTheAlarm(h);
        // The tones ring in the file's place (four by default), then the box.
        const QStringList expected = QStringList{u"file "_qs} << defaultTones();
        QCOMPARE(callsBeforeBox, expected);
        // Nothing was added after the box: this path has no "still 2000".
        QCOMPARE(h.sound.calls, expected);
        QCOMPARE(h.boxes.shown.size(), 1);
        QCOMPARE(h.boxes.shown[0].kind, u"error"_qs);
        QCOMPARE(h.boxes.shown[0].caption, u"Zieh  (0:00)"_qs);
        QCOMPARE(h.boxes.shown[0].text, u"Couldn't open ''"_qs);
        // After the box the alarm ends as any other: timer off, then the quit step.
        QVERIFY(windowOpenDuringBox);
        QVERIFY(!h.timer()->isActive());
        QCOMPARE(h.title(), u"Zieh  (0:00)"_qs);
        QCOMPARE(h.app.terminations, 1);
    }

    void ticksDuringTheAlarmChangeNothing()
    {
        TimerWindowHarness h;
        // Beenden=0 keeps the window open, so a countdown wrongly set going again would show in
        // the title and the timer.
        h.writeIni("[Piep]\nPause=1500\n[Grundeinstellungen]\nBeenden=0\n");
        h.start();
        // Waits over a second let events through, the countdown's ticks among them.
        h.sound.duringWait = [&] { h.tick(); };
        startAndTickToTheAlarm(h);
        QCOMPARE(h.title(), u"Zieh  (0:00)"_qs);
        QVERIFY(!h.timer()->isActive());
        // Had a tick in one of the waits set off a second alarm, there would be more than four
        // tones and more than one closing call.
        QCOMPARE(h.sound.calls.count(u"tone 800 250"_qs), 4);
        QCOMPARE(h.sound.calls.count(u"still 2000"_qs), 1);
    }

    void anAlarmWhileMinimizedRestoresTheWindowFirst()
    {
        TimerWindowHarness h;
        h.writeIni("[Grundeinstellungen]\nBeenden=0\n");
        h.start();
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        h.window->showMinimized();
        QVERIFY(h.window->isMinimized());
        // Starts as true, so the test also fails if no tone ever sounds.
        bool minimizedAtFirstTone = true;
        QString headingAtFirstTone;
        h.sound.beforeTone = [&] {
            // The heading is null only until the first tone has been noted; later tones leave both
            // values alone.
            if (headingAtFirstTone.isNull()) {
                minimizedAtFirstTone = h.window->isMinimized();
                headingAtFirstTone = h.heading();
            }
        };
        tickToTheAlarm(h);
        QVERIFY(!minimizedAtFirstTone);
        QCOMPARE(headingAtFirstTone, u"Der Tee ist fertig!"_qs);
    }

    void aCountdownStartedDuringTheAlarmRunsOn()
    {
        TimerWindowHarness h;
        // One tone means one pause, so the hook clicks the preset just once.
        h.writeIni("[Grundeinstellungen]\nBeenden=0\n[Piep]\nAnzahl=1\nPause=3000\n");
        h.start();
        // A preset clicked in the alarm's long pause, where events come through.
        h.sound.duringWait = [&] { QTest::mouseClick(h.preset(2), Qt::LeftButton); };
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        // The default countdown is 3:00, that is 180 ticks. The last one returns only after the
        // whole alarm, with the preset clicked in its midst.
        h.tick(180); // the last of them brings the alarm
        QCOMPARE(h.sound.calls, (QStringList{u"tone 800 250"_qs, u"wait 3000"_qs, u"still 2000"_qs}));
        QCOMPARE(h.title(), u"Zieh  (2:30)"_qs);
        // The first alarm has finished, closing call included, and must not have stopped the timer
        // that now belongs to the new countdown.
        QVERIFY(h.timer()->isActive());
        QVERIFY(!h.startButton()->isEnabled()); // a preset's countdown, as any other
        h.tick();
        QCOMPARE(h.title(), u"Zieh  (2:29)"_qs);
        QCOMPARE(h.panel(1), u" Restzeit: 2:29"_qs);
        QCOMPARE(h.sliderPanel()->cursor().shape(), Qt::WaitCursor);
        // It ends with an alarm of its own.
        h.sound.duringWait = {};
        // The hook had to be cleared first; otherwise this alarm's pause would click the preset
        // again and start a third countdown.
        tickToTheAlarm(h);
        QVERIFY(!h.timer()->isActive());
        QVERIFY(h.startButton()->isEnabled());
        // One closing call for each of the two alarms.
        QCOMPARE(h.sound.calls.count(u"still 2000"_qs), 2);
    }

    void anAlarmThatCannotBeHeardSaysSo_data()
    {
        QTest::addColumn<QByteArray>("driver");
        QTest::addColumn<QString>("module");
        // Each row breaks one thing only: here the module is the real one and the driver does not
        // exist, in the next the driver is fine and the module path leads nowhere.
        QTest::newRow("no audio device")
            << QByteArray("nonexistent") << QStringLiteral(ZIEHWART_SOUND_MODULE);
        QTest::newRow("no sound module")
            << QByteArray("dummy") << QStringLiteral("/nirgends/zieh-sound-sdl.so");
    }

    void anAlarmThatCannotBeHeardSaysSo()
    {
        QFETCH(QByteArray, driver);
        QFETCH(QString, module);
        // The real sound, with an audio driver that cannot open or without its module.
        qputenv("SDL_AUDIODRIVER", driver);
        Application wait(u"Zieh"_qs);
        // Declared before the harness, which keeps a pointer to it: locals are destroyed in
        // reverse order, so the sound outlives its user.
        AlarmSound realSound(wait, {module});
        TimerWindowHarness h;
        h.alarmSound = &realSound;
        h.writeIni("[Piep]\nAnzahl=1\nL\xE4nge=50\nPause=50\n");
        h.start();
        startAndTickToTheAlarm(h);
        // The environment belongs to the whole process, so the dummy driver is put back for
        // whatever runs next. This stands before the checks, as a failing one would leave the
        // test.
        qputenv("SDL_AUDIODRIVER", "dummy");
        QCOMPARE(h.heading(), u"Der Tee ist fertig!"_qs);
        QCOMPARE(h.panel(1), u" Kein Ton: Der Alarm konnte nicht abgespielt werden."_qs);
        // The failure is told in the panel alone; a box would hold up the end of the program until
        // someone closed it.
        QVERIFY(h.boxes.shown.isEmpty());
        QCOMPARE(h.app.terminations, 1); // and the program ends as usual
    }

    // A modal dialog runs an event loop of its own, so the window can go only once the alarm has
    // ended that dialog too.
    void anAlarmWithTheQuitOptionClosesAnOpenDialog()
    {
        TimerWindowHarness h;
        h.start();
        h.window->move(7, 8);
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        QDialog dialog(h.window.get());
        dialog.setModal(true);
        // The ticks are delivered by the dialog's own event loop.
        QTimer::singleShot(0, &dialog, [&] { tickToTheAlarm(h); });
        // Nothing in the test itself closes the dialog, so exec() comes back only through the
        // alarm.
        const int result = dialog.exec();
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(!h.window->isVisible());
        QCOMPARE(h.app.terminations, 1);
        // The stored position shows that the window went through its usual closing step, even with
        // a dialog open.
        QCOMPARE(h.storedInteger("Grundeinstellungen", "Links"), 7);
    }
};

ZIEH_GUI_TEST_MAIN(TestAlarm)
#include "test_alarm.moc"
