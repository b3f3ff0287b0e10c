/*
 * Drives the timer window through TimerWindowHarness and checks what the user would see and what
 * the ini file holds. A test prepares the ini file or the directory first, because settings are
 * read by start(), then clicks, types or ticks, and reads back the title, the status panels, the
 * slider and the recorded boxes and calls. h.tick(n) takes n seconds off a running countdown. The
 * slider counts in steps of 15 seconds, 0 to 40, while RemainingSeconds counts in seconds, so many
 * expected values are a position times 15.
 */
#include "GuiTestMain.h"
#include "QtMessageBoxes.h"
#include "TimerWindowHarness.h"
#include "Zieh.h"

#include <QAction>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>

class TestTimerWindow : public QObject {
    Q_OBJECT

private slots:
    // Called by Qt Test after every test function, so the Finnish locale set in one test is undone
    // even when that test fails half-way.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    // Runs once before the first test, so the captions do not depend on the locale of the machine.
    void initTestCase() { cleanup(); }

    void controlsAndTheirFixedProperties()
    {
        TimerWindowHarness h;
        h.start();
        QCOMPARE(h.form->centralWidget()->size(), QSize(514, 258));
        QCOMPARE(h.form->minimumSize(), h.form->maximumSize());
        QVERIFY(!(h.form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(h.slider()->minimum(), 0);
        // 40 steps of 15 seconds are 600 seconds, the 10:00 at the end of the scale.
        QCOMPARE(h.slider()->maximum(), 40);
        QCOMPARE(h.slider()->pageStep(), 2);
        QCOMPARE(h.slider()->singleStep(), 1);
        QCOMPARE(h.slider()->toolTip(), QStringLiteral("1 Teilstrich = 15 Sekunden"));
        QCOMPARE(h.startButton()->geometry(), QRect(393, 197, 80, 26));
        QCOMPARE(h.startButton()->text(), QStringLiteral("Start"));
        // On a platform where no window becomes active there is no focus widget at all, so that
        // case is let through.
        QVERIFY(h.startButton()->hasFocus() || QApplication::focusWidget() == nullptr);
        QCOMPARE(h.child<StatusBar>("StatusBar2")->geometry(), QRect(0, 239, 514, 19));
        QCOMPARE(h.preset(6)->geometry(), QRect(8, 151, 141, 22));
        QCOMPARE(h.timer()->interval(), 1000);
        // A coarse timer may be off by 5 percent, 50 ms at this interval; the countdown asks for
        // the precise one.
        QCOMPARE(h.timer()->timerType(), Qt::PreciseTimer);
        QCOMPARE(h.child<QAction>("Einstellungen1")->text(), QStringLiteral("&Einstellungen"));
        QCOMPARE(h.child<QAction>("N1")->text(), QStringLiteral("&?"));
        // Nothing the user reads is cut off.
        for (const QLabel *label : h.form->findChildren<QLabel *>()) {
            if (label->objectName() == QStringLiteral("lbMeldung"))
                continue;
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        }
        for (int n = 1; n <= 6; ++n)
            QVERIFY2(h.preset(n)->width() >= h.preset(n)->sizeHint().width(), qPrintable(h.preset(n)->text()));
        const QLabel *heading = h.child<QLabel>("lbMeldung");
        QVERIFY(heading->fontMetrics().horizontalAdvance(heading->text()) <= heading->width());
    }

    void startUpWithoutASettingsFile()
    {
        TimerWindowHarness h;
        h.start();
        // Position 12 is 12 * 15 = 180 seconds, which the title, the panel and the label then show
        // as 3:00.
        QCOMPARE(h.slider()->value(), 12);
        QCOMPARE(h.form->RemainingSeconds, 180u);
        QCOMPARE(h.title(), QStringLiteral("Zieh  (3:00)"));
        QCOMPARE(h.panel(0), QStringLiteral(" Startwert: 3:00"));
        QCOMPARE(h.panel(1), QString());
        QCOMPARE(h.sliderLabel(), QStringLiteral("Laufzeit einstellen: (3:00)"));
        QCOMPARE(h.heading(), QStringLiteral("Zieh-Wart"));
        const QStringList captions = {
            QStringLiteral("grüner Tee - 1:30"),    QStringLiteral("Chinatee - 2:30"),
            QStringLiteral("Darjeeling - 3:00"),    QStringLiteral("Ostfriesentee - 4:00"),
            QStringLiteral("Roibuschtee - 5:00"),   QStringLiteral("Kräutertee - 10:00"),
        };
        for (int n = 1; n <= 6; ++n) {
            QCOMPARE(h.preset(n)->text(), captions[n - 1]);
            QVERIFY(h.preset(n)->isVisible());
        }
        const QSize screen = QGuiApplication::screens().first()->geometry().size();
        QCOMPARE(h.form->pos(), QPoint(SettingsFile::defaultLeft(screen, h.form->frameGeometry().size()),
                                       SettingsFile::defaultTop(screen, h.form->frameGeometry().size())));
        QVERIFY(!h.timer()->isActive());
        QVERIFY(!QFile::exists(h.iniPath())); // reading writes nothing
    }

    void startUpWithAStoredFile()
    {
        TimerWindowHarness h;
        // \xE4 is one Latin-1 byte, the ä of the key. A hex escape swallows the hex digits that
        // follow it, and it ends here because n is none; before a letter such as e the literal
        // would have to be split.
        h.writeIni("[Grundeinstellungen]\nLinks=-3000\nOben=40\nZeit anh\xE4ngen=0\nTitel=Mein Tee\n"
                   "[Laufzeit]\nVoreinstellung=0\n"
                   "[Voreinstellungen]\nTaste2Zeit=-5\nTaste3Zeit=0\nTaste4Text=\n");
        h.start();
        QCOMPARE(h.form->pos(), QPoint(-3000, 40)); // applied unchanged, even off the screen
        QCOMPARE(h.heading(), QStringLiteral("Mein Tee"));
        // Position 0 is the slider's own: no change, so no notification.
        QCOMPARE(h.slider()->value(), 0);
        // The panel and the label get their time from the slider's notification, so without one
        // they keep their bare text.
        QCOMPARE(h.panel(0), QString());
        QCOMPARE(h.sliderLabel(), QStringLiteral("Laufzeit einstellen:"));
        QCOMPARE(h.title(), QStringLiteral("Zieh  (0:00)"));
        QCOMPARE(h.preset(1)->text(), QStringLiteral("grüner Tee"));
        QCOMPARE(h.preset(4)->text(), QString());
        // A time of zero or less hides the button: -5 for the second, 0 for the third. The fourth
        // has only its text emptied and stays.
        QVERIFY(!h.preset(2)->isVisible());
        QVERIFY(!h.preset(3)->isVisible());
        QVERIFY(h.preset(4)->isVisible());
        // Start at position 0 runs one second.
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        // Only the seconds are raised; the ini file stores position 0 itself. The single tick
        // below is then already the alarm.
        QCOMPARE(h.form->RemainingSeconds, 1u);
        QCOMPARE(h.ini().readInteger(u"Laufzeit"_qs, u"Voreinstellung"_qs, -1), 0);
        h.tick();
        QCOMPARE(h.sound.calls.first(), QStringLiteral("tone 800 250"));
    }

    // An argument in seconds is divided by 15 and limited to the scale: 210 / 15 = 14, 200 / 15 =
    // 13.3 becomes 13 and so 195 seconds, 1000 / 15 = 66 is held at 40. A result below 1 becomes
    // 1, so 5 and -90 both run 15 seconds. The rows with two arguments or none start nothing and
    // show the stored position 20, which is 20 * 15 = 300 seconds.
    void oneClickStart_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("position");
        QTest::addColumn<uint>("seconds");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("running");
        QTest::newRow("210") << QStringList{u"210"_qs} << 14 << 210u << u"Zieh  (3:30)"_qs << true;
        QTest::newRow("200 rounds down") << QStringList{u"200"_qs} << 13 << 195u << u"Zieh  (3:15)"_qs << true;
        QTest::newRow("1000 clamps") << QStringList{u"1000"_qs} << 40 << 600u << u"Zieh  (10:00)"_qs << true;
        // $D2 is 13 * 16 + 2 = 210, so this row must match the first.
        QTest::newRow("hex") << QStringList{u"$D2"_qs} << 14 << 210u << u"Zieh  (3:30)"_qs << true;
        QTest::newRow("5 becomes 0:15") << QStringList{u"5"_qs} << 1 << 15u << u"Zieh  (0:15)"_qs << true;
        QTest::newRow("negative") << QStringList{u"-90"_qs} << 1 << 15u << u"Zieh  (0:15)"_qs << true;
        QTest::newRow("two arguments") << QStringList{u"210"_qs, u"x"_qs} << 20 << 300u << u"Zieh  (5:00)"_qs
                                       << false;
        QTest::newRow("none") << QStringList{} << 20 << 300u << u"Zieh  (5:00)"_qs << false;
    }

    void oneClickStart()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, position);
        QFETCH(uint, seconds);
        QFETCH(QString, title);
        QFETCH(bool, running);
        TimerWindowHarness h;
        h.writeIni("[Laufzeit]\nVoreinstellung=20\n[Grundeinstellungen]\nMinimieren=1\n");
        h.start(arguments);
        QCOMPARE(h.slider()->value(), position);
        QCOMPARE(h.form->RemainingSeconds, seconds);
        QCOMPARE(h.title(), title);
        QCOMPARE(h.timer()->isActive(), running);
        QCOMPARE(h.minimizeCalls, running ? 1 : 0);
        QCOMPARE(h.ini().readInteger(u"Laufzeit"_qs, u"Voreinstellung"_qs, -1), position);
        // Cuts the time out of the title: 7 characters stand before it and 1 after it, so "Zieh
        // (3:30)" with its 12 gives the 4 characters 3:30.
        if (running)
            QCOMPARE(h.panel(0), u" Startwert: "_qs + title.mid(7, title.size() - 8));
        QVERIFY(h.boxes.shown.isEmpty());
    }

    void oneClickStartWithoutAnInteger()
    {
        TimerWindowHarness h;
        h.writeIni("[Laufzeit]\nVoreinstellung=20\n");
        h.start({u"abc"_qs});
        QCOMPARE(h.boxes.shown.size(), 1);
        QCOMPARE(h.boxes.shown[0].kind, u"error"_qs);
        // The box is captioned with the title at that moment, which already shows the stored 20 *
        // 15 = 300 seconds.
        QCOMPARE(h.boxes.shown[0].caption, u"Zieh  (5:00)"_qs);
        QCOMPARE(h.boxes.shown[0].text, u"'abc' ist kein gültiger Integerwert."_qs);
        QVERIFY(h.form->isVisible());
        QCOMPARE(h.slider()->value(), 20);
        QVERIFY(!h.timer()->isActive());
    }

    // A full stop is added after a final letter, digit, colon or slash. It is not added after a
    // full stop, exclamation mark, closing parenthesis, quotation mark or blank, and an empty
    // message stays empty.
    void errorBoxFullStopRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("letter") << u"abc"_qs << u"abc."_qs;
        QTest::newRow("digit") << u"Fehler 5"_qs << u"Fehler 5."_qs;
        QTest::newRow("colon") << u"Datei:"_qs << u"Datei:."_qs;
        QTest::newRow("umlaut") << u"Fehler in Länge"_qs << u"Fehler in Länge."_qs;
        QTest::newRow("full stop") << u"Fertig."_qs << u"Fertig."_qs;
        QTest::newRow("exclamation") << u"Achtung!"_qs << u"Achtung!"_qs;
        QTest::newRow("parenthesis") << u"(Datei)"_qs << u"(Datei)"_qs;
        QTest::newRow("quotation mark") << u"'x' \"y\""_qs << u"'x' \"y\""_qs;
        QTest::newRow("blank") << u"Fehler "_qs << u"Fehler "_qs;
        QTest::newRow("slash") << u"a/"_qs << u"a/."_qs;
        QTest::newRow("empty") << QString() << QString();
    }

    void errorBoxFullStopRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, text);
        QCOMPARE(ErrorBox::textFor(message), text);
    }

    void theStandardErrorBoxIsARealMessageBox()
    {
        RecordingApplication app;
        app.setTitle(u"Zieh  (2:59)"_qs);
        QtMessageBoxes boxes;
        ErrorBox errorBox(boxes, app);
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // show() blocks until the box is closed, so the reading and the closing key press are
        // queued before it.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            QTest::keyClick(box, Qt::Key_Return);
        });
        errorBox.show(u"In /x/Zieh.ini kann nicht geschrieben werden"_qs);
        QCOMPARE(caption, u"Zieh  (2:59)"_qs);
        QCOMPARE(text, u"In /x/Zieh.ini kann nicht geschrieben werden."_qs);
        QCOMPARE(icon, QMessageBox::Critical);
    }

    void theSliderNotifiesAsTheProgramExpects()
    {
        TimerWindowHarness h;
        h.start();
        QSignalSpy changes(h.slider(), &TrackBar::change);
        // An assignment by the program notifies only when it changes the position.
        h.slider()->setValue(12);
        QCOMPARE(changes.count(), 0);
        h.slider()->setValue(13);
        QCOMPARE(changes.count(), 1);
        // Dragging to 0 leaves 1 (0:15).
        changes.clear();
        h.slider()->setFocus();
        // Home asks for position 0 and the program then sets 1, which makes at least two
        // notifications.
        QTest::keyClick(h.slider(), Qt::Key_Home);
        QCOMPARE(h.slider()->value(), 1);
        QCOMPARE(h.form->RemainingSeconds, 15u);
        QCOMPARE(h.panel(0), u" Startwert: 0:15"_qs);
        QCOMPARE(h.sliderLabel(), u"Laufzeit einstellen: (0:15)"_qs);
        QVERIFY(changes.count() >= 2);
        // An arrow key at the end of the scale notifies although nothing moves.
        h.slider()->setValue(40);
        // At position 40 the seconds are already 600. The odd 7 makes the handler's work visible:
        // only a notification turns it back into 40 * 15.
        h.form->RemainingSeconds = 7;
        changes.clear();
        QTest::keyClick(h.slider(), Qt::Key_Right);
        QCOMPARE(h.slider()->value(), 40);
        QVERIFY(changes.count() >= 1);
        QCOMPARE(h.form->RemainingSeconds, 600u);
    }

    void aClickOnTheKnobDuringARunResetsTheRemainingTime()
    {
        TimerWindowHarness h;
        h.start();
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        h.tick(5);
        QCOMPARE(h.form->RemainingSeconds, 175u);
        // QSlider::initStyleOption is protected, so the option is filled by hand. Range, position
        // and tick position are what the style needs to place the handle; a wrong one could send
        // the click beside it.
        const QStyleOptionSlider option = [&] {
            QStyleOptionSlider o;
            o.initFrom(h.slider());
            o.orientation = Qt::Horizontal;
            o.minimum = h.slider()->minimum();
            o.maximum = h.slider()->maximum();
            o.sliderPosition = h.slider()->value();
            o.sliderValue = h.slider()->value();
            o.tickPosition = h.slider()->tickPosition();
            return o;
        }();
        const QRect knob =
            h.slider()->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, h.slider());
        // The click does not change the position, so only the notification can set 175 back to 12
        // * 15 = 180.
        QTest::mouseClick(h.slider(), Qt::LeftButton, {}, knob.center());
        QCOMPARE(h.slider()->value(), 12);
        QCOMPARE(h.form->RemainingSeconds, 180u);
        QVERIFY(h.timer()->isActive());
        h.tick();
        QCOMPARE(h.title(), u"Zieh  (2:59)"_qs);
    }

    void startAndTicks()
    {
        TimerWindowHarness h;
        h.writeIni("[Grundeinstellungen]\nBeenden=0\n");
        h.start();
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        QCOMPARE(h.panel(0), u" Startwert: 3:00"_qs);
        QCOMPARE(h.title(), u"Zieh  (3:00)"_qs);
        QVERIFY(h.timer()->isActive());
        QVERIFY(h.startButton()->isEnabled());
        QCOMPARE(h.minimizeCalls, 1);
        QCOMPARE(h.ini().readInteger(u"Laufzeit"_qs, u"Voreinstellung"_qs, -1), 12);
        QCOMPARE(h.panel(1), QString()); // until the first tick
        h.tick();
        QCOMPARE(h.title(), u"Zieh  (2:59)"_qs);
        QCOMPARE(h.panel(1), u" Restzeit: 2:59"_qs);
        QCOMPARE(h.child<QFrame>("Panel1")->cursor().shape(), Qt::WaitCursor);
        // Counted from 180: 1 tick so far, then 170 leave 9, 7 more leave 2, one leaves 1 and the
        // next is the 180th, which sounds the alarm and stops the timer.
        h.tick(170);
        QCOMPARE(h.panel(1), u" Restzeit: 0:09"_qs);
        h.tick(7);
        QCOMPARE(h.title(), u"Zieh  (0:02)"_qs);
        QCOMPARE(h.panel(1), u" Restzeit: 0:02"_qs);
        h.tick();
        QCOMPARE(h.title(), u"Zieh  (0:01)"_qs);
        QCOMPARE(h.panel(1), u" Restzeit: 0:02"_qs); // the 0:01 tick leaves the panel alone
        QVERIFY(h.sound.calls.isEmpty());
        h.tick(); // the 180th
        QCOMPARE(h.title(), u"Zieh  (0:00)"_qs);
        QVERIFY(!h.sound.calls.isEmpty());
        QVERIFY(!h.timer()->isActive());
        // Start right after the alarm: the slider's time again.
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        QCOMPARE(h.form->RemainingSeconds, 180u);
        QVERIFY(h.timer()->isActive());
    }

    // tag is the time in seconds written to Taste3Zeit. The position only approximates it: 90 / 15
    // = 6 fits, 100 / 15 = 6.7 becomes 7, 3700 is held at 40, and 5 gives 1.
    void presets_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::newRow("90") << 90 << u"grüner Tee"_qs << 6 << u"grüner Tee - 1:30"_qs << u"Zieh  (1:30)"_qs;
        QTest::newRow("100 rounds") << 100 << u"Sencha"_qs << 7 << u"Sencha - 1:40"_qs << u"Zieh  (1:40)"_qs;
        QTest::newRow("600") << 600 << u"Kräuter"_qs << 40 << u"Kräuter - 10:00"_qs << u"Zieh  (10:00)"_qs;
        // 3700 seconds are 1 hour, 1 minute and 40 seconds. The caption leaves the hour out, 1:40,
        // while the title counts all minutes, 61:40.
        QTest::newRow("3700: minutes within the hour")
            << 3700 << u"Pu Erh"_qs << 40 << u"Pu Erh - 1:40"_qs << u"Zieh  (61:40)"_qs;
        QTest::newRow("empty label") << 90 << QString() << 6 << u"1:30"_qs << u"Zieh  (1:30)"_qs;
        QTest::newRow("5 seconds") << 5 << u"kurz"_qs << 1 << u"kurz - 0:05"_qs << u"Zieh  (0:05)"_qs;
    }

    void presets()
    {
        QFETCH(int, tag);
        QFETCH(QString, label);
        QFETCH(int, position);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        TimerWindowHarness h;
        // toLatin1 writes one byte per character, as the ini file is read; in UTF-8 the ü would
        // take two bytes and come back as two characters.
        h.writeIni("[Voreinstellungen]\nTaste3Zeit=" + QByteArray::number(tag) + "\nTaste3Text=" +
                   label.toLatin1() + "\n");
        h.start();
        QCOMPARE(h.preset(3)->text(), caption);
        QTest::mouseClick(h.preset(3), Qt::LeftButton);
        QCOMPARE(h.slider()->value(), position);
        // The exact seconds have to be set after the slider has moved, because its notification
        // sets position * 15: 105 instead of 100 in the second row.
        QCOMPARE(h.form->RemainingSeconds, static_cast<uint>(tag));
        QCOMPARE(h.title(), title);
        // A preset disables Start, but the other presets remain usable during the run.
        QVERIFY(!h.startButton()->isEnabled());
        QVERIFY(h.preset(1)->isEnabled());
        QVERIFY(h.timer()->isActive());
        QCOMPARE(h.ini().readInteger(u"Laufzeit"_qs, u"Voreinstellung"_qs, -1), position);
    }

    void presetCaptionsUseTheRegionalTimeSeparator()
    {
        QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland)); // "H.mm"
        TimerWindowHarness h;
        h.start();
        QCOMPARE(h.preset(1)->text(), u"grüner Tee - 1.30"_qs);
        QTest::mouseClick(h.preset(1), Qt::LeftButton);
        // Only the caption follows the locale; title and panel keep the colon.
        QCOMPARE(h.title(), u"Zieh  (1:30)"_qs);
        QCOMPARE(h.panel(0), u" Startwert: 1:30"_qs);
    }

    void aRefusedWriteStopsTheStart()
    {
        TimerWindowHarness h;
        // Done before start(), which still succeeds: reading needs no write access, and the first
        // refused write is the one at Start.
        h.makeProgramDirUnwritable();
        h.start();
        h.slider()->setValue(4);
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        // The position is written before the countdown starts, so a refused write ends the start
        // here, with 4 * 15 = 60 seconds already in the title.
        QCOMPARE(h.boxes.shown.size(), 1);
        QCOMPARE(h.boxes.shown[0].caption, u"Zieh  (1:00)"_qs);
        QCOMPARE(h.boxes.shown[0].text,
                 u"In %1 kann nicht geschrieben werden."_qs.arg(h.programDir + u"/Zieh.ini"_qs));
        QVERIFY(!h.timer()->isActive());
        // A preset: the slider has moved and the seconds are set, but no countdown starts.
        QTest::mouseClick(h.preset(2), Qt::LeftButton);
        QCOMPARE(h.slider()->value(), 10);
        QCOMPARE(h.form->RemainingSeconds, 150u);
        QVERIFY(!h.timer()->isActive());
        // Disabling Start and minimizing come after the write as well and are not reached.
        QVERIFY(h.startButton()->isEnabled());
        QCOMPARE(h.minimizeCalls, 0);
    }

    void restartKeepsTheTimersRhythm()
    {
        TimerWindowHarness h;
        h.writeIni("[Grundeinstellungen]\nMinimieren=0\n");
        h.start();
        QElapsedTimer clock;
        QSignalSpy ticks(h.timer(), &QTimer::timeout);
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        clock.start();
        // Uses real time. The restart comes 600 ms after the first Start. A timer left running
        // ticks at about 1000 ms, one started anew at about 1600 ms, and the limits below tell the
        // two apart; the wait of 1500 ms covers both.
        QTest::qWait(600);
        QTest::mouseClick(h.startButton(), Qt::LeftButton); // restart from 3:00
        QVERIFY(ticks.wait(1500));
        const qint64 firstTick = clock.elapsed();
        QVERIFY2(firstTick >= 950 && firstTick < 1150, qPrintable(QString::number(firstTick)));
        // The restart set 180 seconds, and the first tick takes a whole one off although only
        // about 400 ms have passed since.
        QCOMPARE(h.form->RemainingSeconds, 179u);
    }

    void closingWritesTheWindowPosition()
    {
        TimerWindowHarness h;
        h.start();
        h.form->move(123, 45);
        QVERIFY(h.form->close());
        QCOMPARE(h.ini().readInteger(u"Grundeinstellungen"_qs, u"Links"_qs, -1), 123);
        QCOMPARE(h.ini().readInteger(u"Grundeinstellungen"_qs, u"Oben"_qs, -1), 45);
        QCOMPARE(h.app.terminations, 1);
    }

    void aRefusedWriteOnClosingKeepsTheWindowOpen()
    {
        TimerWindowHarness h;
        h.makeProgramDirUnwritable();
        h.start();
        // The place cannot be saved, so the window refuses to close and the program is not ended;
        // the box tells the reason.
        QVERIFY(!h.form->close());
        QVERIFY(h.form->isVisible());
        QCOMPARE(h.boxes.shown.size(), 1);
        QVERIFY(h.boxes.shown[0].text.startsWith(u"In "_qs));
        QCOMPARE(h.app.terminations, 0);
    }

    void informationBoxes()
    {
        TimerWindowHarness h;
        h.start();
        h.child<QAction>("N1")->trigger();
        QTest::mouseClick(h.startButton(), Qt::RightButton);
        // The box hangs on the context menu signal, which is sent by hand here. The count of two
        // shows that the right click alone opens none.
        emit h.startButton()->customContextMenuRequested(QPoint(5, 5));
        QCOMPARE(h.boxes.shown.size(), 2);
        QCOMPARE(h.boxes.shown[0].kind, u"information"_qs);
        QCOMPARE(h.boxes.shown[0].caption, u"Zieh  (3:00)"_qs);
        const QStringList about = h.boxes.shown[0].text.split(u'\n');
        QCOMPARE(about.size(), 11);
        QCOMPARE(about[0], u"Ziehwart für Windows"_qs);
        QCOMPARE(about[3], u"Freeware"_qs);
        QCOMPARE(about[5], u"Homepage:"_qs);
        QCOMPARE(about[8], u"Version 2.2 vom 26.04.2012"_qs);
        QVERIFY(about[10].startsWith(u"Mein besonderer Dank gilt "_qs));
        QVERIFY(about[10].endsWith(u". "_qs));
        const QStringList shortAbout = h.boxes.shown[1].text.split(u'\n');
        QCOMPARE(shortAbout, (QStringList{about[0], about[1], QString(), about[8], QString(), about[10]}));
    }

    void aRefusedTrayIconStopsTheProgram()
    {
        FakeMessageBoxes boxes;
        FakeAlarmSound sound;
        bool loopRan = false;
        QWidget *created = nullptr;
        const int exitCode = Zieh::run({
            boxes,
            sound,
            [&](QMainWindow &window, IApplication &) -> std::unique_ptr<ITrayIcon> {
                // The window already exists when the tray icon is made. The pointer is later only
                // compared with null, not followed, as the window may be gone by then.
                created = &window;
                // An AppError at this point is fatal: run shows it, skips the event loop and
                // returns 1.
                throw AppError(u"Error adding tray icon"_qs);
            },
            QDir::tempPath(),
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

ZIEH_GUI_TEST_MAIN(TestTimerWindow)
#include "test_timer_window.moc"
