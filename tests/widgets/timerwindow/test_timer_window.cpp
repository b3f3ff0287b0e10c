/*
 * Drives the whole timer window through a TimerWindowHarness and compares what the user would see
 * with what reaches the settings file. A test first prepares its surroundings (settings file,
 * per-user folder, refused writes), then calls start(), then clicks, types or ticks. The order
 * matters, since the settings have to be in place when start() runs. Results are read back from
 * the title, the status panels, the slider, the recorded message boxes and the stored integers.
 * Where only the count matters the countdown is moved by h.tick(), while the rhythm and lock tests
 * wait in real time.
 */
#include "GuiTestMain.h"
#include "LockHolder.h"
#include "TimerWindowHarness.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>

class TestTimerWindow : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function, also after a failed one. A QCOMPARE that fails
    // returns from the test at once, so a locale changed inside a test can be put back reliably
    // only here.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    // cleanup() runs after a test, not before it, so the first test needs the German locale set
    // once up front.
    void initTestCase() { cleanup(); }

    void controlsAndTheirFixedProperties()
    {
        TimerWindowHarness h;
        h.start();
        // Equal minimum and maximum sizes are what keeps the user from resizing the window.
        QCOMPARE(h.window->minimumSize(), h.window->maximumSize());
        QVERIFY(!(h.window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(h.slider()->minimum(), 0);
        // One position is worth 15 seconds, so 40 positions reach 40 × 15 = 600 s, which is 10:00,
        // and a page step of 2 moves the time by 30 seconds.
        QCOMPARE(h.slider()->maximum(), 40);
        QCOMPARE(h.slider()->pageStep(), 2);
        QCOMPARE(h.slider()->singleStep(), 1);
        QCOMPARE(h.slider()->toolTip(), QStringLiteral("1 Teilstrich = 15 Sekunden"));
        QCOMPARE(h.startButton()->text(), QStringLiteral("Start"));
        QCOMPARE(h.window->focusWidget(), h.startButton());
        QCOMPARE(h.timer()->interval(), 1000);
        QCOMPARE(h.timer()->timerType(), Qt::PreciseTimer);
        QCOMPARE(h.child<QAction>(u"settingsAction"_qs)->text(), QStringLiteral("&Einstellungen"));
        QCOMPARE(h.child<QAction>(u"aboutAction"_qs)->text(), QStringLiteral("&?"));
        // Nothing the user reads is cut off: the controls lie inside the
        // window (the heading, whose box starts above it, is checked below,
        // and the alarm's announcement for screen readers shares its box),
        // the status bar along its bottom, and each text fits its control.
        const QWidget *client = h.window->centralWidget();
        // Only direct children are taken, because geometry() is relative to the parent: the
        // rectangle of a label deeper inside a panel could not be compared with the client area.
        for (const QWidget *control :
             client->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (control->objectName() != QStringLiteral("headingLabel") &&
                control->objectName() != QStringLiteral("alarmAnnouncement"))
                QVERIFY2(client->rect().contains(control->geometry()), qPrintable(control->objectName()));
        }
        const QWidget *statusBar = h.child<QWidget>(u"statusBar"_qs);
        QCOMPARE(statusBar->geometry().bottom(), client->rect().bottom());
        QCOMPARE(statusBar->width(), client->width());
        // Its two panels: the start value's 168 px wide with the gap, the
        // remaining time's from there to the right edge.
        const auto panels = statusBar->findChildren<QLabel *>();
        QCOMPARE(panels.size(), 2);
        QCOMPARE(panels[0]->objectName(), u"panel0"_qs);
        QVERIFY(panels[0]->geometry().right() < 168);
        QCOMPARE(panels[1]->geometry().left(), 168);
        // The panels' geometry is in the status bar's own coordinates, hence rect(), which starts
        // at 0, and not the bar's geometry().
        QCOMPARE(panels[1]->geometry().right(), statusBar->rect().right());
        const QPushButton *start = h.startButton();
        // horizontalAdvance() measures the bare text, so 8 px are added to keep the caption from
        // filling the button right up to its edges.
        QVERIFY(start->fontMetrics().horizontalAdvance(start->text()) + 8 <= start->width());
        for (const QLabel *label : h.window->findChildren<QLabel *>()) {
            // The heading is left out here because it is measured at the end of this test by its
            // text width alone, not by its size hint.
            if (label->objectName() == QStringLiteral("headingLabel"))
                continue;
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        }
        for (int n = 1; n <= 6; ++n) {
            QVERIFY2(h.preset(n)->width() >= h.preset(n)->sizeHint().width(),
                     qPrintable(h.preset(n)->text()));
            // Compared with the parent's rect() because a preset's geometry is relative to the
            // panel that holds it; a button reaching over that panel's edge would be clipped.
            QVERIFY2(h.preset(n)->parentWidget()->rect().contains(h.preset(n)->geometry()),
                     qPrintable(h.preset(n)->text()));
        }
        // The slider panel's labels are sized by the window's 11 px font.
        for (const QLabel *label : h.child<QWidget>(u"sliderPanel"_qs)->findChildren<QLabel *>()) {
            QCOMPARE(label->font().pixelSize(), 11);
            QCOMPARE(label->size(), label->sizeHint());
        }
        const QLabel *heading = h.child<QLabel>(u"headingLabel"_qs);
        QVERIFY(heading->fontMetrics().horizontalAdvance(heading->text()) <= heading->width());
        QCOMPARE(heading->toolTip(),
                 u"Ziehwart – der Kurzzeitwecker für Teetrinker, von den Ziehwart-Entwicklern"_qs);
    }

    void startUpWithoutASettingsFile()
    {
        TimerWindowHarness h;
        h.start();
        // Without a file the slider stands at 12, and 12 × 15 = 180 s gives the 3:00 that title,
        // panel and label show.
        QCOMPARE(h.slider()->value(), 12);
        QCOMPARE(h.title(), QStringLiteral("Zieh  (3:00)"));
        QCOMPARE(h.panel(0), QStringLiteral(" Startwert: 3:00"));
        QCOMPARE(h.panel(1), QString());
        QCOMPARE(h.sliderLabel(), QStringLiteral("Laufzeit einstellen: (3:00)"));
        QCOMPARE(h.heading(), QStringLiteral("Zieh-Wart"));
        const QStringList captions = {
            QStringLiteral("grüner Tee - 1:30"),  QStringLiteral("Chinatee - 2:30"),
            QStringLiteral("Darjeeling - 3:00"),  QStringLiteral("Ostfriesentee - 4:00"),
            QStringLiteral("Roibuschtee - 5:00"), QStringLiteral("Kräutertee - 10:00"),
        };
        // Presets are counted from 1 and the list from 0, hence captions[n - 1].
        for (int n = 1; n <= 6; ++n) {
            QCOMPARE(h.preset(n)->text(), captions[n - 1]);
            QVERIFY(h.preset(n)->isVisible());
        }
        // The outer frame centred on the first screen (once its size is known).
        const QRect screen = QGuiApplication::screens().first()->geometry();
        // A lambda and not a stored rectangle: the QTRY macros evaluate their expression again and
        // again while events are processed, and each try has to see the frame as it is by then.
        const auto frame = [&] { return h.window->frameGeometry(); };
        // One pixel of tolerance, since halving an odd width or height drops half a pixel.
        QTRY_VERIFY2(qAbs(frame().center().x() - screen.center().x()) <= 1,
                     qPrintable(QString::number(frame().x())));
        QTRY_VERIFY2(qAbs(frame().center().y() - screen.center().y()) <= 1,
                     qPrintable(QString::number(frame().y())));
        QVERIFY(!h.timer()->isActive());
        QVERIFY(!QFile::exists(h.iniPath())); // reading writes nothing
    }

    void startUpWithAStoredFile()
    {
        TimerWindowHarness h;
        // The bytes are Latin-1, so \xE4 is the ä in the key's name. With that key at 0 the
        // captions lose their time: preset 1 reads "grüner Tee" without " - 1:30".
        h.writeIni("[Grundeinstellungen]\nLinks=-3000\nOben=40\nZeit anh\xE4ngen=0\nTitel=Mein Tee\n"
                   "[Laufzeit]\nVoreinstellung=0\n"
                   "[Voreinstellungen]\nTaste2Zeit=-5\nTaste3Zeit=0\nTaste4Text=\n");
        h.start();
        QCOMPARE(h.window->pos(), QPoint(-3000, 40)); // applied unchanged, even off the screen
        QCOMPARE(h.heading(), QStringLiteral("Mein Tee"));
        // Position 0 is the slider's own: no change, so no notification.
        QCOMPARE(h.slider()->value(), 0);
        QCOMPARE(h.panel(0), QString());
        QCOMPARE(h.sliderLabel(), QStringLiteral("Laufzeit einstellen:"));
        QCOMPARE(h.title(), QStringLiteral("Zieh  (0:00)"));
        QCOMPARE(h.preset(1)->text(), QStringLiteral("grüner Tee"));
        QCOMPARE(h.preset(4)->text(), QString());
        // A time of zero or below (-5 and 0 here) hides the button. An empty text does not: preset
        // 4 stays visible with an empty caption.
        QVERIFY(!h.preset(2)->isVisible());
        QVERIFY(!h.preset(3)->isVisible());
        QVERIFY(h.preset(4)->isVisible());
        // Start at position 0 runs one second.
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        QCOMPARE(h.title(), u"Zieh  (0:01)"_qs);
        // The one second goes into the countdown alone; what is stored is still the slider's
        // position, 0.
        QCOMPARE(h.storedInteger("Laufzeit", "Voreinstellung"), 0);
        // This tick uses up that single second, so the alarm sounds at once and its tone is the
        // first call recorded.
        h.tick();
        QCOMPARE(h.sound.calls.first(), QStringLiteral("tone 800 250"));
    }

    void startUpWithAFileFromWindows_data()
    {
        // What a file brought from Windows, or edited there, shows: the
        // values as Windows' profile service reads them.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("runTime"); // at the slider
        QTest::addColumn<QString>("preset1");
        // The three values are in quotes, which are taken off on reading. Voreinstellung 20
        // becomes 20 × 15 = 300 s, or 5:00. The blanks inside the quotes of " Tee " survive, which
        // is why two blanks precede the dash in the expected caption.
        const QString text =
            u"[Grundeinstellungen]\r\nTitel=\"Zitat\"\r\n[Laufzeit]\r\nVoreinstellung=\"20\"\r\n"
            u"[Voreinstellungen]\r\nTaste1Text=\" Tee \"\r\n"_qs;
        QTest::newRow("quotes") << text.toLatin1() << u"Zitat"_qs << u"5:00"_qs << u" Tee  - 1:30"_qs;
        // An empty value in quotes counts as a value: the heading is empty and does not fall back
        // to its default, while the keys missing from this file do.
        QTest::newRow("empty quotes") << QByteArray("[Grundeinstellungen]\r\nTitel=\"\"\r\n") << QString()
                                      << u"3:00"_qs << u"grüner Tee - 1:30"_qs;
        // A quote without a partner belongs to the value and is shown in the heading.
        QTest::newRow("unpaired quote") << QByteArray("[Grundeinstellungen]\r\nTitel=\"Zitat\r\n")
                                        << u"\"Zitat"_qs << u"3:00"_qs << u"grüner Tee - 1:30"_qs;
        // replace() changes the string it is called on, so it works on a copy and leaves text as
        // it is for the row below.
        QTest::newRow("CR alone") << QString(text).replace(u"\r\n"_qs, u"\r"_qs).toLatin1() << u"Zitat"_qs
                                  << u"5:00"_qs << u" Tee  - 1:30"_qs;
        // FF FE is the byte order mark of little-endian UTF-16, and it has to come before the
        // first character.
        QByteArray utf16("\xFF\xFE");
        const QString unicode = QString(text).replace(u"Tee"_qs, u"Grüntee ☕"_qs);
        // Each UTF-16 unit is written low byte first: ☕ is U+2615 and becomes 15 26, ü is U+00FC
        // and becomes FC 00. As ☕ does not exist in Latin-1, the row cannot pass if the file is
        // read byte by byte.
        for (const QChar c : unicode)
            utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        QTest::newRow("UTF-16LE") << utf16 << u"Zitat"_qs << u"5:00"_qs << u" Grüntee ☕  - 1:30"_qs;
    }

    void startUpWithAFileFromWindows()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, heading);
        QFETCH(QString, runTime);
        QFETCH(QString, preset1);
        TimerWindowHarness h;
        h.writeIni(file);
        h.start();
        QCOMPARE(h.heading(), heading);
        QCOMPARE(h.sliderLabel(), u"Laufzeit einstellen: (%1)"_qs.arg(runTime));
        QCOMPARE(h.preset(1)->text(), preset1);
    }

    void oneClickStart_data()
    {
        QTest::addColumn<QString>("argument"); // null: none
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("running");
        // An argument is in seconds and is turned into a position: 210 / 15 = 14, and 14 × 15 s is
        // 3:30.
        QTest::newRow("210") << QString(u"210"_qs) << 14 << u"Zieh  (3:30)"_qs << true;
        // 200 / 15 is 13.3, which is cut to 13, so the run lasts 195 s and not the 200 asked for.
        QTest::newRow("200 rounds down") << QString(u"200"_qs) << 13 << u"Zieh  (3:15)"_qs << true;
        // 1000 / 15 gives 66, beyond the end of the scale, so the position is 40 and the time
        // 10:00.
        QTest::newRow("1000 clamps") << QString(u"1000"_qs) << 40 << u"Zieh  (10:00)"_qs << true;
        // A leading $ marks hexadecimal digits: D2 is 13 × 16 + 2 = 210, the same result as in the
        // first row.
        QTest::newRow("hex") << QString(u"$D2"_qs) << 14 << u"Zieh  (3:30)"_qs << true;
        // 5 / 15 is 0 in whole steps, but a one-click start does not go below position 1; the
        // negative number ends there too.
        QTest::newRow("5 becomes 0:15") << QString(u"5"_qs) << 1 << u"Zieh  (0:15)"_qs << true;
        QTest::newRow("negative") << QString(u"-90"_qs) << 1 << u"Zieh  (0:15)"_qs << true;
        // Without an argument the stored position 20 stays and nothing runs.
        QTest::newRow("none") << QString() << 20 << u"Zieh  (5:00)"_qs << false;
    }

    void oneClickStart()
    {
        QFETCH(QString, argument);
        QFETCH(int, position);
        QFETCH(QString, title);
        QFETCH(bool, running);
        TimerWindowHarness h;
        h.writeIni("[Laufzeit]\nVoreinstellung=20\n[Grundeinstellungen]\nMinimieren=1\n");
        // The table's column holds a QString, so a null string stands for "no argument" and is
        // translated to nullopt here. An empty but non-null string would be passed on as an
        // argument.
        h.start(argument.isNull() ? std::nullopt : std::optional<QString>(argument));
        QCOMPARE(h.slider()->value(), position);
        QCOMPARE(h.title(), title);
        QCOMPARE(h.timer()->isActive(), running);
        // Minimieren=1 alone does not minimize the window; the request comes with a run that
        // starts.
        QCOMPARE(h.app.laterMinimizings, running ? 1 : 0);
        // A started run replaces the stored 20 with its own position, whereas the row without an
        // argument finds the 20 still there.
        QCOMPARE(h.storedInteger("Laufzeit", "Voreinstellung"), position);
        if (running)
            QCOMPARE(h.panel(0), u" Startwert: "_qs + title.mid(7, title.size() - 8));
        QVERIFY(h.boxes.shown.isEmpty());
    }

    // An argument that is no number costs the automatic start but not the program: one error box
    // appears, then the window stands there with the stored 20 (5:00, also in the box's caption)
    // as after a plain start.
    void oneClickStartWithoutAnInteger()
    {
        TimerWindowHarness h;
        h.writeIni("[Laufzeit]\nVoreinstellung=20\n");
        h.start(u"abc"_qs);
        QCOMPARE(h.boxes.shown.size(), 1);
        QCOMPARE(h.boxes.shown[0].kind, u"error"_qs);
        QCOMPARE(h.boxes.shown[0].caption, u"Zieh  (5:00)"_qs);
        QCOMPARE(h.boxes.shown[0].text, u"'abc' ist kein gültiger Integerwert."_qs);
        QVERIFY(h.window->isVisible());
        QCOMPARE(h.slider()->value(), 20);
        QVERIFY(!h.timer()->isActive());
    }

    void theSliderNotifiesAsTheProgramExpects()
    {
        TimerWindowHarness h;
        h.start();
        QSignalSpy changes(h.slider(), &StepSlider::changed);
        // An assignment by the program notifies only when it changes the position.
        h.slider()->setValue(12);
        QCOMPARE(changes.count(), 0);
        h.slider()->setValue(13);
        QCOMPARE(changes.count(), 1);
        // Dragging to 0 leaves 1 (0:15).
        changes.clear();
        h.slider()->setFocus();
        // Home asks for the scale's minimum, 0. The move to 0 and the correction to 1 each notify,
        // hence at least two notifications below.
        QTest::keyClick(h.slider(), Qt::Key_Home);
        QCOMPARE(h.slider()->value(), 1);
        QCOMPARE(h.title(), u"Zieh  (0:15)"_qs);
        QCOMPARE(h.panel(0), u" Startwert: 0:15"_qs);
        QCOMPARE(h.sliderLabel(), u"Laufzeit einstellen: (0:15)"_qs);
        QVERIFY(changes.count() >= 2);
        // An arrow key at the end of the scale notifies although nothing moves.
        h.slider()->setValue(40);
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        // Three ticks bring 600 s down to 597, so the title has moved away from the slider's time
        // and a reset can be seen.
        h.tick(3);
        QCOMPARE(h.title(), u"Zieh  (9:57)"_qs);
        changes.clear();
        QTest::keyClick(h.slider(), Qt::Key_Right);
        QCOMPARE(h.slider()->value(), 40);
        QVERIFY(changes.count() >= 1);
        // The notification alone put the full time back, with the position unchanged at 40. If the
        // slider kept silent when nothing moves, the title would still read 9:57.
        QCOMPARE(h.title(), u"Zieh  (10:00)"_qs);
    }

    void aClickOnTheKnobDuringARunResetsTheRemainingTime()
    {
        TimerWindowHarness h;
        h.start();
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        h.tick(5);
        QCOMPARE(h.title(), u"Zieh  (2:55)"_qs);
        // QSlider::initStyleOption() is protected, so the option is filled by hand with what the
        // style needs to find the handle: size, orientation, range, position and tick marks.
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
        const QRect knob = h.slider()->style()->subControlRect(QStyle::CC_Slider, &option,
                                                               QStyle::SC_SliderHandle, h.slider());
        // The click has to hit the handle itself. One on the groove beside it could move the
        // slider by a page, and the position must still be 12 afterwards.
        QTest::mouseClick(h.slider(), Qt::LeftButton, {}, knob.center());
        QCOMPARE(h.slider()->value(), 12);
        QCOMPARE(h.title(), u"Zieh  (3:00)"_qs);
        // The reset sets only the remaining time; the countdown goes on, so the next tick leads
        // from 3:00 to 2:59.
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
        // After its own start the button stays usable, so a second click can restart the run. A
        // run started from a preset disables it instead.
        QVERIFY(h.startButton()->isEnabled());
        // The file has no Minimieren entry and the window is still asked to minimize, so that is
        // the default.
        QCOMPARE(h.app.laterMinimizings, 1);
        QCOMPARE(h.storedInteger("Laufzeit", "Voreinstellung"), 12);
        QCOMPARE(h.panel(1), QString()); // until the first tick
        h.tick();
        QCOMPARE(h.title(), u"Zieh  (2:59)"_qs);
        QCOMPARE(h.panel(1), u" Restzeit: 2:59"_qs);
        QCOMPARE(h.sliderPanel()->cursor().shape(), Qt::WaitCursor);
        // With the tick above this makes 171 of 180, leaving 9 s. The next 7 make 178 and leave
        // the 0:02 from which the last two steps are checked one by one.
        h.tick(170);
        QCOMPARE(h.panel(1), u" Restzeit: 0:09"_qs);
        h.tick(7);
        QCOMPARE(h.title(), u"Zieh  (0:02)"_qs);
        QCOMPARE(h.panel(1), u" Restzeit: 0:02"_qs);
        h.tick();
        QCOMPARE(h.title(), u"Zieh  (0:01)"_qs);
        QCOMPARE(h.panel(1), u" Restzeit: 0:02"_qs); // the 0:01 tick leaves the panel alone
        // One tick before the end nothing may have sounded yet; the alarm belongs to the tick that
        // reaches 0:00.
        QVERIFY(h.sound.calls.isEmpty());
        h.tick(); // the 180th
        QCOMPARE(h.title(), u"Zieh  (0:00)"_qs);
        QVERIFY(!h.sound.calls.isEmpty());
        // The alarm has stopped the timer, so the click below has to start it again and not merely
        // reset the seconds.
        QVERIFY(!h.timer()->isActive());
        // Start right after the alarm: the slider's time again.
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        QCOMPARE(h.title(), u"Zieh  (3:00)"_qs);
        QVERIFY(h.timer()->isActive());
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter with
        // KeypadModifier, so both have to be tried.
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }

    void enterPressesTheFocusedButton()
    {
        QFETCH(int, key);
        const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        TimerWindowHarness h;
        h.writeIni("[Voreinstellungen]\nTaste2Zeit=100\n");
        h.start();
        // Start holds the focus after start-up: Enter starts the slider's time.
        QVERIFY(!h.timer()->isActive());
        QTest::keyClick(h.startButton(), Qt::Key(key), modifiers);
        QVERIFY(h.timer()->isActive());
        QCOMPARE(h.title(), u"Zieh  (3:00)"_qs);
        // On a preset button it starts that preset.
        QTest::keyClick(h.preset(2), Qt::Key(key), modifiers);
        // 100 s is 1:40. The countdown from Start was still running, so the preset takes over a
        // run in progress and then disables Start.
        QCOMPARE(h.title(), u"Zieh  (1:40)"_qs);
        QVERIFY(!h.startButton()->isEnabled());
    }

    void presets_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::newRow("90") << 90 << u"grüner Tee"_qs << 6 << u"grüner Tee - 1:30"_qs << u"Zieh  (1:30)"_qs;
        // 100 / 15 is 6.7 and gives 7: a preset rounds to the nearest position, while a one-click
        // argument is cut down. The countdown keeps the exact 100 s, so the title shows 1:40 and
        // not the slider's 1:45.
        QTest::newRow("100 rounds") << 100 << u"Sencha"_qs << 7 << u"Sencha - 1:40"_qs << u"Zieh  (1:40)"_qs;
        QTest::newRow("600") << 600 << u"Kräuter"_qs << 40 << u"Kräuter - 10:00"_qs << u"Zieh  (10:00)"_qs;
        // 3700 s is 1 h 1 min 40 s. The caption leaves the hour out and shows 1:40, the title
        // counts all minutes and shows 61:40, and the slider stops at 40, the end of its scale.
        QTest::newRow("3700: minutes within the hour")
            << 3700 << u"Pu Erh"_qs << 40 << u"Pu Erh - 1:40"_qs << u"Zieh  (61:40)"_qs;
        // With no label the " - " goes too, leaving the time by itself.
        QTest::newRow("empty label") << 90 << QString() << 6 << u"1:30"_qs << u"Zieh  (1:30)"_qs;
        // 5 / 15 rounds to 0, but the slider is put at 1, while the countdown still runs the exact
        // 5 seconds.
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
        h.writeIni("[Voreinstellungen]\nTaste3Zeit=" + QByteArray::number(tag) +
                   "\nTaste3Text=" + label.toLatin1() + "\n");
        h.start();
        QCOMPARE(h.preset(3)->text(), caption);
        QTest::mouseClick(h.preset(3), Qt::LeftButton);
        QCOMPARE(h.slider()->value(), position);
        QCOMPARE(h.title(), title);
        QVERIFY(!h.startButton()->isEnabled());
        // Only Start is disabled by a preset's run; the other presets can still be chosen.
        QVERIFY(h.preset(1)->isEnabled());
        QVERIFY(h.timer()->isActive());
        // Stored is the slider's position and not the preset's seconds: after the 100 s preset the
        // file holds 7, which a later start-up would show as 7 × 15 = 105 s, or 1:45.
        QCOMPARE(h.storedInteger("Laufzeit", "Voreinstellung"), position);
    }

    void presetCaptionsUseTheRegionalTimeSeparator()
    {
        // Has to be set before the window starts, because the captions take their separator from
        // the default locale. Title and panel keep the colon whatever the region.
        QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland)); // "H.mm"
        TimerWindowHarness h;
        h.start();
        QCOMPARE(h.preset(1)->text(), u"grüner Tee - 1.30"_qs);
        QTest::mouseClick(h.preset(1), Qt::LeftButton);
        QCOMPARE(h.title(), u"Zieh  (1:30)"_qs);
        QCOMPARE(h.panel(0), u" Startwert: 1:30"_qs);
    }

    void aRefusedWriteStopsTheStart()
    {
        TimerWindowHarness h;
        h.makeProgramDirUnwritable();
        h.start();
        h.slider()->setValue(4);
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        QCOMPARE(h.boxes.shown.size(), 1);
        // 4 × 15 = 60 s. The box bears the window's title, so the caption already shows the time
        // chosen.
        QCOMPARE(h.boxes.shown[0].caption, u"Zieh  (1:00)"_qs);
        QCOMPARE(h.boxes.shown[0].text,
                 u"In %1 kann nicht geschrieben werden: Ein Teil des Pfades ist kein Ordner."_qs.arg(
                     h.programDir + u"/Zieh.ini"_qs));
        QVERIFY(!h.timer()->isActive());
        // A preset: the slider has moved and the seconds are set, but no countdown starts.
        QTest::mouseClick(h.preset(2), Qt::LeftButton);
        // 150 / 15 = 10, so the slider follows the preset although the write is refused.
        QCOMPARE(h.slider()->value(), 10);
        QCOMPARE(h.title(), u"Zieh  (2:30)"_qs);
        QVERIFY(!h.timer()->isActive());
        // Start is disabled only once a preset's run has really begun; after a refused write it
        // must stay usable, or the user would have no way to try again.
        QVERIFY(h.startButton()->isEnabled());
        QCOMPARE(h.app.laterMinimizings, 0);
    }

    // A restart while the countdown runs leaves the timer as it is: the next
    // tick comes when it was due, not a whole interval after the restart.
    void restartKeepsTheTimersRhythm()
    {
        TimerWindowHarness h;
        h.writeIni("[Grundeinstellungen]\nMinimieren=0\n");
        h.start();
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        QVERIFY(h.timer()->isActive());
        const int interval = h.timer()->interval();
        // Well into the second, so that a timer started anew would be due later.
        QTRY_VERIFY_WITH_TIMEOUT(h.timer()->remainingTime() < interval / 2, 10 * interval);
        const int dueBefore = h.timer()->remainingTime();
        QTest::mouseClick(h.startButton(), Qt::LeftButton); // restart from 3:00
        const int dueAfter = h.timer()->remainingTime();
        QVERIFY(h.timer()->isActive());
        // A timer left alone can only come closer to its next tick, so the second reading may not
        // be larger. One started anew would jump from below half the interval to nearly all of it.
        QVERIFY2(dueAfter <= dueBefore,
                 qPrintable(u"due in %1 ms before the restart, %2 ms after"_qs.arg(dueBefore).arg(dueAfter)));
        QCOMPARE(h.title(), u"Zieh  (3:00)"_qs);
        // The tick that was due takes a second off the new run.
        QTRY_COMPARE_WITH_TIMEOUT(h.title(), u"Zieh  (2:59)"_qs, 5 * interval);
    }

    void closingWritesTheWindowPosition()
    {
        TimerWindowHarness h;
        h.start();
        h.window->move(123, 45);
        // close() returns true when the window accepts being closed, so the position has been
        // written by the time the next lines read it.
        QVERIFY(h.window->close());
        QCOMPARE(h.storedInteger("Grundeinstellungen", "Links"), 123);
        QCOMPARE(h.storedInteger("Grundeinstellungen", "Oben"), 45);
        QCOMPARE(h.app.terminations, 1);
    }

    void aRefusedWriteOnClosingIsShownAndTheProgramEnds()
    {
        TimerWindowHarness h;
        h.makeProgramDirUnwritable();
        h.start();
        bool visibleWhileShown = false;
        // Starts at -1 so that the test fails if the box never opens and the callback never runs:
        // 0 is expected below.
        int terminationsWhileShown = -1;
        h.boxes.whileOpen = [&] {
            visibleWhileShown = h.window->isVisible();
            terminationsWhileShown = h.app.terminations;
        };
        QVERIFY(h.window->close());
        QVERIFY(!h.window->isVisible());
        QCOMPARE(h.boxes.shown.size(), 1);
        QCOMPARE(h.boxes.shown[0].text,
                 u"In %1 kann nicht geschrieben werden: Ein Teil des Pfades ist kein Ordner."_qs.arg(
                     h.programDir + u"/Zieh.ini"_qs));
        // First the message, then the window closes and the program ends.
        QVERIFY(visibleWhileShown);
        QCOMPARE(terminationsWhileShown, 0);
        QCOMPARE(h.app.terminations, 1);
    }

    void perUserSettingsStartFromThePresetBesideTheProgram()
    {
        TimerWindowHarness h;
        const QByteArray preset = "[Grundeinstellungen]\r\nTitel=Teestube\r\n; vom System\r\n"
                                  "[Laufzeit]\r\nVoreinstellung=4\r\n";
        h.writeIni(preset);
        // With a per-user folder set, the file beside the program is read as a preset, and what is
        // saved goes to the folder instead.
        h.userDir = h.dir.filePath(u"home/.config/Ziehwart"_qs);
        h.start();
        QCOMPARE(h.heading(), u"Teestube"_qs);
        QCOMPARE(h.slider()->value(), 4);
        // Reading the preset does not copy it; the per-user file comes into being with the first
        // save, here on closing.
        QVERIFY(!QFile::exists(SettingsFile::pathIn(*h.userDir)));
        h.window->move(12, 34);
        QVERIFY(h.window->close());
        QVERIFY(h.boxes.shown.isEmpty());
        // The first save carries the whole preset over, including the comment line and the CRLF
        // line ends, and adds the two new keys at the end of their section. Comparing all bytes
        // would show a lost comment or a changed line end.
        QCOMPARE(
            TestFiles::readAll(SettingsFile::pathIn(*h.userDir)),
            QByteArray("[Grundeinstellungen]\r\nTitel=Teestube\r\n; vom System\r\nLinks=12\r\nOben=34\r\n"
                       "[Laufzeit]\r\nVoreinstellung=4\r\n"));
        QCOMPARE(TestFiles::readAll(h.iniPath()), preset); // the preset stays as it was
    }

    void aRefusedPerUserWriteNamesThePerUserFile()
    {
        TimerWindowHarness h;
        // Where the per-user folder should be, a regular file: refused also for root.
        h.userDir = h.dir.filePath(u"config"_qs);
        QFile blocker(*h.userDir);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The one-click start has to store its position (180 / 15 = 12), so the refused write
        // shows right at start-up without a click.
        h.start(u"180"_qs);
        QCOMPARE(h.boxes.shown.size(), 1);
        QCOMPARE(h.boxes.shown[0].text,
                 u"In %1 kann nicht geschrieben werden: Ein Teil des Pfades ist kein Ordner."_qs.arg(
                     *h.userDir + u"/Zieh.ini"_qs));
        QVERIFY(!h.timer()->isActive());
        // A write refused in the per-user folder must not fall back to the file beside the
        // program.
        QVERIFY(!QFile::exists(h.iniPath()));
    }

    void aSettingsFileBeyondTheLimitIsToldAndLeftAlone()
    {
        // Larger than 16 MB: the program says so, runs on its defaults (a
        // one-click start too) and never writes over the file.
        TimerWindowHarness h;
        // These values differ from the defaults on purpose: a heading "Groß" would give away that
        // the file had been read after all. The final semicolon opens a comment line, so that the
        // padding after it would not spoil the entries.
        const QByteArray head =
            "[Grundeinstellungen]\nTitel=Gro\xDF\nMinimieren=0\n[Laufzeit]\nVoreinstellung=4\n;";
        h.writeIni(head);
        // 16 × 1,048,576 = 16,777,216 bytes, and one more is the smallest size over the limit.
        const qint64 size = (qint64(16) << 20) + 1;
        // truncate() also lengthens a file: the head stays and the rest reads as zero bytes,
        // without 16 MB having to be written.
        QVERIFY(::truncate(QFile::encodeName(h.iniPath()).constData(), size) == 0);
        h.start(u"75"_qs);
        QCOMPARE(h.boxes.shown.size(), 1);
        QCOMPARE(
            h.boxes.shown[0].text,
            u"Die Einstellungsdatei %1 ist größer als 16 MB und bleibt ungelesen. Ziehwart läuft mit den "
            u"Standardeinstellungen und speichert in dieser Sitzung nichts."_qs.arg(h.iniPath()));
        QCOMPARE(h.heading(), u"Zieh-Wart"_qs);
        QCOMPARE(h.preset(1)->text(), u"grüner Tee - 1:30"_qs);
        QVERIFY(h.timer()->isActive());
        // 75 / 15 = 5, which is 1:15. The run starts although its position is not stored, unlike
        // after a refused write.
        QCOMPARE(h.title(), u"Zieh  (1:15)"_qs);
        h.openSettings([&] {
            h.type(u"headingEdit"_qs, u"Neu"_qs);
            QTest::mouseClick(h.dialogButton(u"saveButton"_qs), Qt::LeftButton);
        });
        // The new heading holds for this session in spite of nothing being saved.
        QCOMPARE(h.heading(), u"Neu"_qs);
        QVERIFY(h.window->close());
        // Still the one box from start-up: neither saving in the dialog nor closing reports the
        // unwritten settings again.
        QCOMPARE(h.boxes.shown.size(), 1);
        QCOMPARE(h.app.terminations, 1);
        QCOMPARE(QFileInfo(h.iniPath()).size(), size);
        QFile f(h.iniPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(head.size()), head);
        // Hidden files are listed too, since a lock left behind, such as .Zieh.ini.lock, begins
        // with a dot.
        QCOMPARE(QDir(h.programDir).entryList(QDir::Files | QDir::Hidden), QStringList{u"Zieh.ini"_qs});
    }

    void aHeldLockKeepsTheWindowAnswering()
    {
        // Another program holds the settings file's lock: Start waits for
        // it, and the window goes on answering meanwhile; once the lock is
        // free the start goes through.
        TimerWindowHarness h;
        h.writeIni("[Grundeinstellungen]\nMinimieren=0\n");
        h.start();
        // Code that blocks would wait for the holder's end.
        LockHolder holder(h.programDir + u"/.Zieh.ini.lock"_qs, 15);
        // The click must not come before the other process has the lock, or Start would go through
        // without waiting and prove nothing.
        QVERIFY(holder.waitUntilHeld());
        bool answered = false;
        QString titleMeanwhile;
        // The callback needs a running event loop, and nothing between the click and the check
        // below runs one. So it can fire only if Start itself processes events while it waits, and
        // it is also what frees the lock.
        QTimer::singleShot(300, h.window.get(), [&] {
            answered = true;
            titleMeanwhile = h.title();
            h.window->repaint();
            holder.release();
        });
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        QVERIFY(answered);
        QCOMPARE(titleMeanwhile, u"Zieh  (3:00)"_qs);
        QVERIFY(h.boxes.shown.isEmpty());
        QVERIFY(h.timer()->isActive());
        QCOMPARE(h.storedInteger("Laufzeit", "Voreinstellung"), 12);
    }

    void aLockHeldTooLongIsToldAndTheStartStops()
    {
        // A holder that does not let go: after a few seconds of waiting, with
        // the window answering, the German message, and the start goes on as
        // after a refused write. Closing says it again and ends the program.
        TimerWindowHarness h;
        h.writeIni("[Grundeinstellungen]\nMinimieren=0\n");
        h.start();
        h.slider()->setValue(4);
        // Taken after start(), so that it is the click on Start that meets the lock.
        LockHolder holder(h.programDir + u"/.Zieh.ini.lock"_qs, 60);
        QVERIFY(holder.waitUntilHeld());
        int ticksMeanwhile = 0;
        QTimer meanwhile;
        // Counts how often the event loop gets its turn during the wait. At 100 ms a wait of 3 s
        // allows about 30 ticks, and asking for 5 leaves room for a slow machine.
        QObject::connect(&meanwhile, &QTimer::timeout, [&] { ++ticksMeanwhile; });
        meanwhile.start(100);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        const qint64 waited = clock.elapsed();
        // The lower bound shows that Start does not give up at once, the upper one that it does
        // give up in the end.
        QVERIFY2(waited >= 3000 && waited < 30000, qPrintable(QString::number(waited)));
        QVERIFY2(ticksMeanwhile >= 5, qPrintable(QString::number(ticksMeanwhile)));
        const QString busy =
            u"In %1 kann nicht geschrieben werden: Die Einstellungen werden gerade von einem "
            u"anderen Programm geschrieben."_qs.arg(h.iniPath());
        QCOMPARE(h.boxes.shown.size(), 1);
        QCOMPARE(h.boxes.shown[0].text, busy);
        QVERIFY(!h.timer()->isActive());
        QCOMPARE(h.title(), u"Zieh  (1:00)"_qs);

        QVERIFY(h.window->close());
        QCOMPARE(h.boxes.shown.size(), 2);
        QCOMPARE(h.boxes.shown[1].text, busy);
        QCOMPARE(h.app.terminations, 1);
        // Neither the position 4 nor the window's place got into the file, as both writes gave up
        // without the lock.
        QCOMPARE(TestFiles::readAll(h.iniPath()), QByteArray("[Grundeinstellungen]\nMinimieren=0\n"));
    }

    void informationBoxes()
    {
        TimerWindowHarness h;
        h.start();
        h.child<QAction>(u"aboutAction"_qs)->trigger();
        // The context-menu request, as a right click or the menu key sends it.
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                                  h.startButton()->mapToGlobal(QPoint(5, 5)));
        // sendEvent() delivers the request before it returns, so the second box is already
        // recorded when the boxes are counted.
        QApplication::sendEvent(h.startButton(), &request);
        QCOMPARE(h.boxes.shown.size(), 2);
        QCOMPARE(h.boxes.shown[0].kind, u"information"_qs);
        QCOMPARE(h.boxes.shown[0].caption, u"Zieh  (3:00)"_qs);
        const QStringList about = h.boxes.shown[0].text.split(u'\n');
        QCOMPARE(about.size(), 11);
        QCOMPARE(about[0], u"Ziehwart für Linux"_qs);
        QCOMPARE(about[3], u"Freeware"_qs);
        QCOMPARE(about[5], u"Homepage:"_qs);
        QCOMPARE(about[8], u"Version 2.2 vom 26.04.2012"_qs);
        QVERIFY(about[10].startsWith(u"Mein besonderer Dank gilt "_qs));
        QVERIFY(about[10].endsWith(u". "_qs));
        const QStringList shortAbout = h.boxes.shown[1].text.split(u'\n');
        QCOMPARE(shortAbout, (QStringList{about[0], about[1], QString(), about[8], QString(), about[10]}));
    }
};

ZIEH_GUI_TEST_MAIN(TestTimerWindow)
#include "test_timer_window.moc"
