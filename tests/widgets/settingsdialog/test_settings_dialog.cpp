/*
 * Drives the settings dialog through the timer window's harness and checks its layout, keyboard
 * handling, filling, saving and cancelling, the alarm test and its life beside a running
 * countdown. Each test builds its own harness, writes a settings file where it needs one, and only
 * then starts the window, which reads that file. openSettings() runs the given function while the
 * modal dialog is open and returns after it has closed, so each such function has to see to it
 * that the dialog closes. Results are then read from the window, the recorded boxes and sounds, or
 * the file on disk.
 */
#include "GuiTestMain.h"
#include "TimerWindowHarness.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

namespace {

// Gives the name a screen reader would be told, or a null string if the widget has no accessible
// interface, so that a comparison fails instead of crashing.
QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

class TestSettingsDialog : public QObject {
    Q_OBJECT

private slots:
    // Runs before any harness exists, so the tests do not depend on the locale of the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void theDialogAndItsControls()
    {
        TimerWindowHarness h;
        h.start();
        SettingsDialog &d = h.settingsDialog;
        QVERIFY(!d.isVisible());
        QCOMPARE(d.windowTitle(), u"Ziehwart-Einstellungen"_qs);
        // Equal minimum and maximum sizes mean that the dialog cannot be resized.
        QCOMPARE(d.minimumSize(), d.maximumSize());
        QVERIFY(!(d.windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
        QCOMPARE(d.font().pixelSize(), 11);
        // Both kinds unchecked, every option checked, until the first opening.
        QVERIFY(!h.dialogChild<QRadioButton>(u"soundFileRadio"_qs)->isChecked());
        QVERIFY(!h.dialogChild<QRadioButton>(u"beepRadio"_qs)->isChecked());
        for (QCheckBox *box : d.findChildren<QCheckBox *>())
            QVERIFY2(box->isChecked(), qPrintable(box->objectName()));
        for (QRadioButton *radio : d.findChildren<QRadioButton *>())
            QVERIFY(radio->font().bold());
        auto *test = h.dialogChild<QToolButton>(u"testButton"_qs);
        // Without a focus policy the button is no Tab stop, which is why tabOrder() does not list
        // it.
        QCOMPARE(test->focusPolicy(), Qt::NoFocus);
        QCOMPARE(test->toolTip(), u"Alarmton testen"_qs);
        QCOMPARE(test->iconSize(), QSize(32, 32));
        QVERIFY(test->width() >= test->iconSize().width() && test->height() >= test->iconSize().height());
        QVERIFY(!test->icon().isNull());
        QCOMPARE(h.dialogButton(u"standardButton"_qs)->toolTip(), u"Standardwerte verwenden"_qs);
        QCOMPARE(h.dialogChild<QCheckBox>(u"showTimeBox"_qs)->toolTip(), QString());
        // QDialog makes push buttons auto-default unless told otherwise, and Enter in an edit
        // would then press one of them. enterSavesNothingEscapeAndCloseCancel() depends on this
        // being off for every button.
        for (QPushButton *button : d.findChildren<QPushButton *>())
            QVERIFY2(!button->autoDefault() && !button->isDefault(), qPrintable(button->objectName()));
        // QLabel derives from QFrame, so the first search finds the labels as well. Taking them
        // away leaves the plain frames: with 15 labels, the first search would have to find 20.
        // Any other direct child derived from QFrame would be counted as a frame here.
        QCOMPARE(d.findChildren<QFrame *>(QString(), Qt::FindDirectChildrenOnly).size() -
                     d.findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly).size(),
                 5);
    }

    // Measures the direct children with the fonts in use, first each for itself, then in pairs,
    // then against the frames. A longer text or a moved control therefore fails here without
    // anyone looking at the screen.
    void nothingIsCutOffOrCovered()
    {
        TimerWindowHarness h;
        h.start();
        const QList<QWidget *> controls =
            h.settingsDialog.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        QList<QWidget *> shown;
        for (QWidget *w : controls) {
            const char *name = qPrintable(w->objectName());
            if (auto *label = qobject_cast<QLabel *>(w)) {
                // A wrapping label can always be made narrower at the cost of height, so its
                // height at the given width counts. A label on one line has to have its full
                // width.
                if (label->wordWrap())
                    QVERIFY2(label->heightForWidth(label->width()) <= label->height(), name);
                else
                    QVERIFY2(label->width() >= label->sizeHint().width(), name);
            } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
                QVERIFY2(w->width() >= w->sizeHint().width() && w->height() >= w->sizeHint().height(), name);
            } else if (auto *button = qobject_cast<QPushButton *>(w)) {
                // The ampersand marks the shortcut letter and is not drawn, so it must not count
                // towards the width. The 8 pixels leave room for the button's edges.
                const QString text = button->text().remove(u'&');
                QVERIFY2(button->fontMetrics().horizontalAdvance(text) + 8 <= button->width(), name);
            }
            QVERIFY2(QRect(QPoint(), h.settingsDialog.size()).contains(w->geometry()), name);
            // Compares the exact class, since a cast to QFrame would succeed for labels too. Plain
            // frames are left out of the list because they are meant to lie around other controls
            // and would count as overlapping them.
            if (w->metaObject() != &QFrame::staticMetaObject)
                shown << w;
        }
        // No two controls overlap, and each lies wholly inside or outside each frame.
        for (qsizetype i = 0; i < shown.size(); ++i) {
            // Starting at i + 1 takes each pair once and never compares a control with itself.
            for (qsizetype j = i + 1; j < shown.size(); ++j) {
                QVERIFY2(!shown[i]->geometry().intersects(shown[j]->geometry()),
                         qPrintable(shown[i]->objectName() + u" / "_qs + shown[j]->objectName()));
            }
        }
        for (QWidget *frame : controls) {
            if (frame->metaObject() != &QFrame::staticMetaObject)
                continue;
            // Leaves out a border of 2 pixels on each side: a frame at (10, 10) of 100 x 50 has
            // the inside (12, 12) of 96 x 46. A control that touches the border is then neither
            // inside nor outside, and fails.
            const QRect inside = frame->geometry().adjusted(2, 2, -2, -2);
            for (QWidget *w : shown) {
                const bool in = inside.contains(w->geometry());
                const bool out = !frame->geometry().intersects(w->geometry());
                QVERIFY2(in || out, qPrintable(frame->objectName() + u" / "_qs + w->objectName()));
            }
        }
    }

    void itOpensCentredThenWhereItWasLeft()
    {
        TimerWindowHarness h;
        h.start();
        h.openSettings([&] {
            // The virtual geometry spans all screens of the desktop, so with several screens the
            // centre meant here is that of the whole area.
            const QRect desktop = h.settingsDialog.screen()->virtualGeometry();
            const QPoint offset = h.settingsDialog.frameGeometry().center() - desktop.center();
            // Integer centres of an odd and an even length can differ by one pixel, hence the
            // tolerance.
            QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
                     qPrintable(u"%1 %2"_qs.arg(offset.x()).arg(offset.y())));
            // The dialog is then left by Escape: its place is kept even when its contents are
            // discarded.
            h.settingsDialog.move(12, 34);
            QTest::keyClick(&h.settingsDialog, Qt::Key_Escape);
        });
        h.openSettings([&] {
            QCOMPARE(h.settingsDialog.pos(), QPoint(12, 34));
            QTest::keyClick(&h.settingsDialog, Qt::Key_Escape);
        });
    }

    // Tab and Shift+Tab walk the dialog's order round and round; of the two
    // kinds only the checked one is a stop, the first while neither is.
    void tabOrder_data()
    {
        // The row names the kind that is expected to be a Tab stop. The other one has to be
        // missing from the walk altogether.
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("kindStop");

        QTest::newRow("Piep checked") << QByteArray("[Alarm]\nArt=Piep\n") << u"beepRadio"_qs;
        QTest::newRow("Klang checked") << QByteArray("[Alarm]\nArt=Klang\n") << u"soundFileRadio"_qs;
        // The kind is compared with its case: "piep" in small letters is neither of the two known
        // kinds, so neither button is checked.
        QTest::newRow("neither checked") << QByteArray("[Alarm]\nArt=piep\n") << u"soundFileRadio"_qs;
    }

    void tabOrder()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, kindStop);

        TimerWindowHarness h;
        h.writeIni(ini);
        h.start();
        QStringList order;
        for (int n = 1; n <= 6; ++n)
            order << u"presetLabelEdit%1"_qs.arg(n) << u"presetSecondsEdit%1"_qs.arg(n);
        order << u"showTimeBox"_qs;
        // The two kinds sit at different places in the order: the sound file's before its own
        // edit, the beep's after the browse button. Exactly one of the two conditions holds in
        // each row, which gives 12 + 1 + 1 + 2 + 12 = 28 stops.
        if (kindStop == u"soundFileRadio")
            order << kindStop;
        order << u"soundFileEdit"_qs << u"browseButton"_qs;
        if (kindStop == u"beepRadio")
            order << kindStop;
        order << u"beepCountEdit"_qs << u"frequencyEdit"_qs << u"lengthEdit"_qs << u"pauseEdit"_qs
              << u"standardButton"_qs << u"minimizeBox"_qs << u"quitBox"_qs << u"saveButton"_qs
              << u"cancelButton"_qs << u"headingEdit"_qs << u"messageEdit"_qs << u"helpButton"_qs;

        h.openSettings([&] {
            // Where the focus is, then after each of as many keys as there are stops.
            const auto walk = [&](Qt::Key key) {
                const auto focusName = [] {
                    QWidget *focus = QApplication::focusWidget();
                    return focus ? focus->objectName() : u"<none>"_qs;
                };
                // The starting point is included, so a full walk gives one name more than there
                // are stops: 29 for 28.
                QStringList seen{focusName()};
                for (qsizetype i = 0; i < order.size() && QApplication::focusWidget(); ++i) {
                    // The window system delivers Shift+Tab as Key_Backtab with Shift still held,
                    // so the key is sent in that form.
                    QTest::keyClick(QApplication::focusWidget(), key,
                                    key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                    seen << focusName();
                }
                return seen;
            };
            h.dialogEdit(order.first())->setFocus();
            // The focus arrives only once the dialog is the active window, which can take a few
            // turns of the event loop.
            QTRY_COMPARE(QApplication::focusWidget(), h.dialogEdit(order.first()));
            // This walk ends on the stop it began with, so the backward walk can start from there
            // without setting the focus again.
            QCOMPARE(walk(Qt::Key_Tab), order + QStringList{order.first()}); // round and round
            // For the stops a, b, c the reversed list is c, b, a. With the start put in front it
            // reads a, c, b, a, which is what Shift+Tab visits from a.
            QStringList backwards(order.crbegin(), order.crend());
            backwards.prepend(order.first());
            QCOMPARE(walk(Qt::Key_Backtab), backwards);
            h.settingsDialog.reject();
        });
    }

    // Checks what assistive software is told for the controls. The numbered preset edits are
    // sampled, each with its own number in its name, since the same words alone would not tell six
    // rows apart.
    void names()
    {
        TimerWindowHarness h;
        h.start();
        const QList<QPair<QString, QString>> names = {
            {u"headingEdit"_qs, u"Überschrift:"_qs},
            {u"messageEdit"_qs, u"Meldungstext:"_qs},
            {u"presetLabelEdit1"_qs, u"Schaltflächenbeschriftung 1"_qs},
            {u"presetLabelEdit6"_qs, u"Schaltflächenbeschriftung 6"_qs},
            {u"presetSecondsEdit3"_qs, u"Zeit in Sekunden 3"_qs},
            {u"soundFileEdit"_qs, u"Klangdatei (Soundkarte)"_qs},
            {u"beepCountEdit"_qs, u"Anzahl Pieptöne:"_qs},
            {u"frequencyEdit"_qs, u"Frequenz:"_qs},
            {u"lengthEdit"_qs, u"Länge in Millisekunden:"_qs},
            {u"pauseEdit"_qs, u"Pause in Millisekunden:"_qs},
            {u"testButton"_qs, u"Alarmton testen"_qs},
            {u"beepRadio"_qs, u"Piepton (PC-Lautsprecher)"_qs},
            {u"soundFileRadio"_qs, u"Klangdatei (Soundkarte)"_qs},
            {u"quitBox"_qs, u"Programm nach Ablauf beenden"_qs},
        };
        for (const auto &[name, accessible] : names)
            QCOMPARE(accessibleName(h.dialogChild<QWidget>(name)), accessible);
    }

    void openingFillsFromTheSettingsFile_data()
    {
        // The four columns are what the file says and what the dialog has to show for it. Two
        // flags are needed for the kinds, because both can be unchecked.
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("beep");
        QTest::addColumn<bool>("soundFile");
        QTest::addColumn<QList<bool>>("options"); // minimize, quit, show time
        // The file is in a one-byte encoding, where \xe4 is "ä". A hex escape in C++ takes in
        // every hex digit that follows, so a letter from a to f straight after it would need a
        // split literal.
        QTest::newRow("Klang, flags 0")
            << QByteArray("[Alarm]\nArt=Klang\n[Grundeinstellungen]\nMinimieren=0\n"
                          "Beenden=0\nZeit anh\xe4ngen=0\n")
            << false << true << QList<bool>{false, false, false};
        // Without these keys the beep is chosen and every option is on.
        QTest::newRow("defaults") << QByteArray() << true << false << QList<bool>{true, true, true};
        // Only the flag with a proper 0 is off. "nein" and an empty value are no integers and
        // count as on, like a missing key.
        QTest::newRow("klang and odd flags") << QByteArray("[Alarm]\nArt=klang\n[Grundeinstellungen]\n"
                                                           "Minimieren=nein\nBeenden=\nZeit anh\xe4ngen=0\n")
                                             << false << false << QList<bool>{true, true, false};
    }

    void openingFillsFromTheSettingsFile()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, beep);
        QFETCH(bool, soundFile);
        QFETCH(QList<bool>, options);
        TimerWindowHarness h;
        // The row's text comes first and ends with a line break or is empty, so the sections added
        // here start on a line of their own. They mix odd values on purpose: $320 is hexadecimal
        // for 3 * 256 + 2 * 16 = 800, -1 and 0 are integers, and "abc" is not.
        h.writeIni(ini +
                   "[Piep]\nFrequenz=$320\nL\xe4nge=-1\nAnzahl=0\nPause=abc\n[Klang]\nKlang=/tee/gong.wav\n"
                   "[Voreinstellungen]\nTaste2Text=\nTaste3Zeit=-5\n");
        h.start();
        h.openSettings([&] {
            QVERIFY(h.settingsDialog.isModal());
            QCOMPARE(QApplication::activeModalWidget(), &h.settingsDialog);
            QCOMPARE(h.dialogEdit(u"frequencyEdit"_qs)->text(), u"800"_qs);
            // A value that is an integer is shown as it stands, even if it makes no sense as a
            // length. Only "abc" for the pause gives way to the default of 250.
            QCOMPARE(h.dialogEdit(u"lengthEdit"_qs)->text(), u"-1"_qs);
            QCOMPARE(h.dialogEdit(u"beepCountEdit"_qs)->text(), u"0"_qs);
            QCOMPARE(h.dialogEdit(u"pauseEdit"_qs)->text(), u"250"_qs);
            QCOMPARE(h.dialogEdit(u"soundFileEdit"_qs)->text(), u"/tee/gong.wav"_qs);
            QCOMPARE(h.dialogEdit(u"headingEdit"_qs)->text(), u"Zieh-Wart"_qs);
            QCOMPARE(h.dialogEdit(u"messageEdit"_qs)->text(), u"Der Tee ist fertig!"_qs);
            QCOMPARE(h.dialogEdit(u"presetLabelEdit1"_qs)->text(), u"grüner Tee"_qs);
            // A key that is present but empty gives an empty text, while preset 1, whose key is
            // missing, gets its default.
            QCOMPARE(h.dialogEdit(u"presetLabelEdit2"_qs)->text(), QString());
            QCOMPARE(h.dialogEdit(u"presetSecondsEdit3"_qs)->text(), u"-5"_qs);
            QCOMPARE(h.dialogEdit(u"presetSecondsEdit6"_qs)->text(), u"600"_qs);
            QCOMPARE(h.dialogChild<QRadioButton>(u"beepRadio"_qs)->isChecked(), beep);
            QCOMPARE(h.dialogChild<QRadioButton>(u"soundFileRadio"_qs)->isChecked(), soundFile);
            QCOMPARE(h.dialogChild<QCheckBox>(u"minimizeBox"_qs)->isChecked(), options[0]);
            QCOMPARE(h.dialogChild<QCheckBox>(u"quitBox"_qs)->isChecked(), options[1]);
            QCOMPARE(h.dialogChild<QCheckBox>(u"showTimeBox"_qs)->isChecked(), options[2]);
            QTest::keyClick(&h.settingsDialog, Qt::Key_Escape);
        });
        QVERIFY(!h.settingsDialog.isVisible());
        // Unusable values in the file are replaced without a message. A box appears only for what
        // is typed, as the next test shows.
        QVERIFY(h.boxes.shown.isEmpty());
    }

    void aTextThatIsNoIntegerIsShownAfterTheDialogCloses_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("headingTaken");
        // The edits are taken over one after another until one is no integer. The frequency comes
        // before the heading and the presets, so none of those is taken.
        QTest::newRow("frequency") << u"frequencyEdit"_qs << false;
        // By the time preset 3 fails, the frequency, the heading and preset 1 have been taken and
        // stay taken.
        QTest::newRow("time of preset 3") << u"presetSecondsEdit3"_qs << true;
    }

    void aTextThatIsNoIntegerIsShownAfterTheDialogCloses()
    {
        QFETCH(QString, edit);
        QFETCH(bool, headingTaken);
        TimerWindowHarness h;
        h.writeIni("[Piep]\nFrequenz=440\n");
        h.start();
        // Read after the start, so that the comparison below shows only what the dialog did to the
        // file.
        const QByteArray before = TestFiles::readAll(h.iniPath());
        // Starts as true, so the check fails as well if no box was ever opened.
        bool dialogOpenDuringBox = true;
        h.boxes.whileOpen = [&] { dialogOpenDuringBox = h.settingsDialog.isVisible(); };
        h.openSettings([&] {
            h.type(u"frequencyEdit"_qs, u"1000"_qs);
            h.type(u"headingEdit"_qs, u"Mein Tee"_qs);
            h.type(u"presetLabelEdit1"_qs, u"Assam"_qs);
            h.type(u"presetSecondsEdit1"_qs, u"45"_qs);
            h.type(u"presetSecondsEdit4"_qs, u"99"_qs);
            // Typed last, so that in the first row it replaces the 1000 entered above. In the
            // second row the 1000 stays.
            h.type(edit, u"abc"_qs);
            QTest::mouseClick(h.dialogButton(u"saveButton"_qs), Qt::LeftButton);
        });
        QCOMPARE(h.boxes.shown.size(), 1);
        QCOMPARE(h.boxes.shown[0].text, u"'abc' ist kein gültiger Integerwert."_qs);
        QVERIFY(!dialogOpenDuringBox);
        // Nothing reaches the file in either row, although the second has already changed the
        // record in memory.
        QCOMPARE(TestFiles::readAll(h.iniPath()), before);
        QCOMPARE(h.heading(), headingTaken ? u"Mein Tee"_qs : u"Zieh-Wart"_qs);
        // 90 seconds read as 1:30. The captions are brought up to date only by a save that
        // succeeds, even where "Assam" and 45 are already in the record.
        QCOMPARE(h.preset(1)->text(), u"grüner Tee - 1:30"_qs); // not shown anew
        // The next opening shows what the record holds now.
        h.openSettings([&] {
            QCOMPARE(h.dialogEdit(u"frequencyEdit"_qs)->text(), headingTaken ? u"1000"_qs : u"440"_qs);
            QCOMPARE(h.dialogEdit(u"presetLabelEdit1"_qs)->text(),
                     headingTaken ? u"Assam"_qs : u"grüner Tee"_qs);
            QCOMPARE(h.dialogEdit(u"presetSecondsEdit1"_qs)->text(), headingTaken ? u"45"_qs : u"90"_qs);
            QCOMPARE(h.dialogEdit(u"presetSecondsEdit3"_qs)->text(), u"180"_qs);
            // Preset 4 comes after the failing preset 3, so the 99 is lost in both rows and the
            // default of 240 stays.
            QCOMPARE(h.dialogEdit(u"presetSecondsEdit4"_qs)->text(), u"240"_qs);
            QTest::mouseClick(h.dialogButton(u"cancelButton"_qs), Qt::LeftButton);
        });
    }

    // Follows the values from the edits through the button and the save to the file and the
    // window. It also shows what a save must leave alone: sections and keys the program does not
    // know.
    void standardValuesThenSave()
    {
        TimerWindowHarness h;
        h.writeIni("[Piep]\nFrequenz=440\nAnzahl=9\n[Fremd]\nSchl\xfcssel=bleibt\n");
        h.start();
        // The slider belongs to the timer window and not to the dialog, yet saving the dialog
        // stores its position as well.
        h.slider()->setValue(20);
        h.openSettings([&] {
            // The standard values have to replace this text, otherwise the save would end in the
            // box for a text that is no integer.
            h.type(u"lengthEdit"_qs, u"abc"_qs);
            h.type(u"pauseEdit"_qs, u"1"_qs);
            h.type(u"headingEdit"_qs, u"Kräutertee-Zeit"_qs);
            h.type(u"presetLabelEdit1"_qs, u"Assam"_qs);
            h.type(u"presetSecondsEdit1"_qs, u"45"_qs);
            h.type(u"presetSecondsEdit2"_qs, u"0"_qs);
            QTest::mouseClick(h.dialogButton(u"standardButton"_qs), Qt::LeftButton);
            // The button sets the four tone values to 800, 4, 250 and 250 and leaves the heading
            // and the presets as typed.
            QCOMPARE(h.dialogEdit(u"frequencyEdit"_qs)->text(), u"800"_qs);
            QCOMPARE(h.dialogEdit(u"beepCountEdit"_qs)->text(), u"4"_qs);
            QCOMPARE(h.dialogEdit(u"lengthEdit"_qs)->text(), u"250"_qs);
            QCOMPARE(h.dialogEdit(u"pauseEdit"_qs)->text(), u"250"_qs);
            QCOMPARE(h.dialogEdit(u"headingEdit"_qs)->text(), u"Kräutertee-Zeit"_qs);
            QTest::mouseClick(h.dialogButton(u"saveButton"_qs), Qt::LeftButton);
        });
        QVERIFY(h.boxes.shown.isEmpty());
        QCOMPARE(h.storedInteger("Piep", "Frequenz"), 800);
        QCOMPARE(h.storedInteger("Piep", "Anzahl"), 4);
        QCOMPARE(h.storedInteger("Piep", "L\xe4nge"), 250);
        QCOMPARE(h.storedInteger("Piep", "Pause"), 250);
        QCOMPARE(h.storedInteger("Laufzeit", "Voreinstellung"), 20);
        // Compared as raw bytes, so that the encoding of the umlauts is checked too, which reading
        // the file back through the same class would not show.
        const QByteArray stored = TestFiles::readAll(h.iniPath());
        QVERIFY(stored.contains("Titel=Kr\xe4utertee-Zeit\n"));
        QVERIFY(stored.contains("Taste1Text=Assam\n"));
        QVERIFY(stored.contains("Taste1Zeit=45\n"));
        QVERIFY(stored.contains("Taste3Text=Darjeeling\n"));
        QVERIFY(stored.contains("Art=Piep\n"));
        QVERIFY(stored.contains("Beenden=1\n"));
        // The unknown section is still there, with its header, its key and the umlaut's byte
        // unchanged.
        QVERIFY(stored.contains("[Fremd]\nSchl\xfcssel=bleibt\n"));
        QCOMPARE(h.heading(), u"Kräutertee-Zeit"_qs);
        // 45 seconds are shown as 0:45.
        QCOMPARE(h.preset(1)->text(), u"Assam - 0:45"_qs);
        QVERIFY(h.preset(1)->isVisible());
        QVERIFY(!h.preset(2)->isVisible()); // a time of 0 hides the button
        QVERIFY(h.preset(3)->isVisible());
    }

    void aPasteWithLineBreaksKeepsTheFileWhole()
    {
        // Lines pasted into "Überschrift" stay in that field as one line: no
        // section or key of theirs reaches the file.
        TimerWindowHarness h;
        h.writeIni("[Grundeinstellungen]\nMinimieren=0\n");
        h.start();
        h.openSettings([&] {
            // The pasted lines are chosen to look like sections and keys of the settings file.
            // Written as they are, they would set the slider to 40 and the sound file to a path.
            QGuiApplication::clipboard()->setText(
                u"Grün\n[Laufzeit]\nVoreinstellung=40\n[Klang]\nKlang=/etc/passwd\n"_qs);
            QLineEdit *heading = h.dialogEdit(u"headingEdit"_qs);
            heading->setFocus();
            heading->selectAll();
            QTest::keyClick(heading, Qt::Key_V, Qt::ControlModifier);
            // The edit itself still holds the line breaks, so turning them into blanks has to
            // happen on the way out of the dialog.
            QVERIFY(heading->text().contains(u'\n'));
            QTest::mouseClick(h.dialogButton(u"saveButton"_qs), Qt::LeftButton);
        });
        QVERIFY(h.boxes.shown.isEmpty());
        // Each line break inside the text becomes one blank, and the last one leaves nothing
        // behind.
        const QString oneLine = u"Grün [Laufzeit] Voreinstellung=40 [Klang] Klang=/etc/passwd"_qs;
        QCOMPARE(h.heading(), oneLine);
        // Collects the lines that begin with a bracket, as a section header does. A second
        // [Laufzeit] or [Klang] from the pasted text would make this list longer.
        QList<QByteArray> headers;
        for (const QByteArray &line : TestFiles::readAll(h.iniPath()).split('\n')) {
            if (line.startsWith('['))
                headers << line;
        }
        QCOMPARE(headers, (QList<QByteArray>{"[Grundeinstellungen]", "[Laufzeit]", "[Alarm]", "[Piep]",
                                             "[Klang]", "[Voreinstellungen]"}));
        // Reads the file with a fresh object, as the next start would, so nothing kept in memory
        // can hide a damaged file.
        const SettingsFile::Contents read = SettingsFile(SettingsFile::pathIn(h.programDir)).read();
        QCOMPARE(read.settings.headingText, oneLine);
        QCOMPARE(read.settings.alarmMessage, u"Der Tee ist fertig!"_qs);
        QCOMPARE(read.settings.soundFile, QString());
        // The default position, not the 40 from the pasted text.
        QCOMPARE(read.sliderPosition, 12);
    }

    // "Standardwerte" types over the four tone edits only: the other edits
    // keep their undo history, and Ctrl+Z brings a tone value back.
    void standardValuesKeepTheUndoHistory()
    {
        TimerWindowHarness h;
        h.start();
        h.openSettings([&] {
            h.type(u"headingEdit"_qs, u"Kräutertee"_qs);
            h.type(u"soundFileEdit"_qs, u"/tee/gong.wav"_qs);
            h.type(u"frequencyEdit"_qs, u"440"_qs);
            QTest::mouseClick(h.dialogButton(u"standardButton"_qs), Qt::LeftButton);
            QCOMPARE(h.dialogEdit(u"frequencyEdit"_qs)->text(), u"800"_qs);
            for (const QString &name : {u"headingEdit"_qs, u"soundFileEdit"_qs}) {
                QLineEdit *edit = h.dialogEdit(name);
                // QLineEdit::setText() clears the undo history, so this fails if the button fills
                // edits it has no business with, even with the text they already had.
                QVERIFY2(edit->isUndoAvailable(), qPrintable(name));
                const QString typed = edit->text();
                QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
                // Asks only for a change, since how much one undo takes back depends on how the
                // typing was grouped.
                QVERIFY2(edit->text() != typed, qPrintable(name));
            }
            // For this to work the button has to enter its value as an edit that can be undone,
            // not set it with setText().
            QTest::keyClick(h.dialogEdit(u"frequencyEdit"_qs), Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(h.dialogEdit(u"frequencyEdit"_qs)->text(), u"440"_qs);
            QTest::mouseClick(h.dialogButton(u"cancelButton"_qs), Qt::LeftButton);
        });
    }

    // The arrow keys move between the two kinds and check the one they reach.
    void arrowKeysChooseTheKind_data()
    {
        // With two kinds every arrow key leads to the other one, either directly or round the end.
        // The rows cover both directions from both ends.
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");

        const QByteArray piep("[Alarm]\nArt=Piep\n");
        const QByteArray klang("[Alarm]\nArt=Klang\n");
        const QByteArray neither("[Alarm]\nArt=piep\n");
        QTest::newRow("Piep, up") << piep << u"beepRadio"_qs << int(Qt::Key_Up) << u"soundFileRadio"_qs;
        QTest::newRow("Piep, left") << piep << u"beepRadio"_qs << int(Qt::Key_Left) << u"soundFileRadio"_qs;
        QTest::newRow("Piep, down, round")
            << piep << u"beepRadio"_qs << int(Qt::Key_Down) << u"soundFileRadio"_qs;
        QTest::newRow("Klang, down") << klang << u"soundFileRadio"_qs << int(Qt::Key_Down) << u"beepRadio"_qs;
        QTest::newRow("Klang, right")
            << klang << u"soundFileRadio"_qs << int(Qt::Key_Right) << u"beepRadio"_qs;
        // With neither kind checked, the first one holds the focus without being checked, and the
        // key moves on from it.
        QTest::newRow("neither, down")
            << neither << u"soundFileRadio"_qs << int(Qt::Key_Down) << u"beepRadio"_qs;
    }

    void arrowKeysChooseTheKind()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);

        TimerWindowHarness h;
        h.writeIni(ini);
        h.start();
        h.openSettings([&] {
            auto *start = h.dialogChild<QRadioButton>(from);
            auto *target = h.dialogChild<QRadioButton>(to);
            start->setFocus();
            // Wait for the focus before sending the key: the arrow has to start from the kind that
            // really has it.
            QTRY_COMPARE(QApplication::focusWidget(), start);
            QTest::keyClick(start, Qt::Key(key));
            QCOMPARE(QApplication::focusWidget(), target);
            QVERIFY(target->isChecked());
            QVERIFY(!start->isChecked());
            // The reached kind is now the group's stop in the tab order.
            QCOMPARE(target->focusPolicy(), Qt::StrongFocus);
            // Click focus keeps the unchecked kind out of the Tab walk while the mouse can still
            // reach it.
            QCOMPARE(start->focusPolicy(), Qt::ClickFocus);
            QTest::mouseClick(h.dialogButton(u"saveButton"_qs), Qt::LeftButton);
        });
        // The saved kind follows the checked button, also in the row where the file held neither
        // known kind before.
        QCOMPARE(h.ini().load().readString(u"Alarm"_qs, u"Art"_qs, QString()),
                 to == u"beepRadio" ? u"Piep"_qs : u"Klang"_qs);
    }

    // Enter and the keypad's Enter press the button that has the focus.
    void enterPressesTheFocusedButton_data()
    {
        // Key and modifiers travel as plain integers and are cast back when the key is sent. The
        // keypad's Enter is a key code of its own and carries the keypad modifier.
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");

        QTest::newRow("Speichern, Enter") << u"saveButton"_qs << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Speichern, keypad Enter")
            << u"saveButton"_qs << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Abbrechen, Enter") << u"cancelButton"_qs << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Standardwerte, Enter")
            << u"standardButton"_qs << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Standardwerte, keypad Enter")
            << u"standardButton"_qs << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Hilfe, Enter") << u"helpButton"_qs << int(Qt::Key_Return) << int(Qt::NoModifier);
    }

    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);

        TimerWindowHarness h;
        h.start();
        bool stillOpen = false;
        h.openSettings([&] {
            h.type(u"frequencyEdit"_qs, u"440"_qs);
            QPushButton *pressed = h.dialogButton(button);
            pressed->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), pressed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            // Noted inside the function, because after openSettings() the dialog is closed in
            // every row.
            stillOpen = h.settingsDialog.isVisible();
            // Save and cancel have closed the dialog themselves. In the other rows it has to be
            // closed here, or openSettings() would not return.
            if (stillOpen)
                h.settingsDialog.reject();
        });
        QCOMPARE(stillOpen, button != u"saveButton" && button != u"cancelButton");
        if (button == u"saveButton" || button == u"cancelButton") {
            QCOMPARE(h.settingsDialog.result(),
                     int(button == u"saveButton" ? QDialog::Accepted : QDialog::Rejected));
            // The harness starts without a settings file, so the file's existence alone tells
            // whether anything was saved.
            QCOMPARE(QFile::exists(h.iniPath()), button == u"saveButton");
        }
        // The edits keep their texts after closing, so the effect of the standard button can still
        // be read here.
        QCOMPARE(h.dialogEdit(u"frequencyEdit"_qs)->text(),
                 button == u"standardButton" ? u"800"_qs : u"440"_qs);
        // The help window is made only when first asked for, so the pointer is checked before it
        // is used.
        QCOMPARE(h.helpWindow() && h.helpWindow()->isVisible(), button == u"helpButton");
    }

    void theShowTimeBoxShapesTheCaptionsAtOnce()
    {
        TimerWindowHarness h;
        h.start();
        h.openSettings([&] {
            // The box is on by default, so one click switches it off.
            QTest::mouseClick(h.dialogChild<QCheckBox>(u"showTimeBox"_qs), Qt::LeftButton);
            QTest::mouseClick(h.dialogButton(u"saveButton"_qs), Qt::LeftButton);
        });
        // The caption was "grüner Tee - 1:30" and loses its time as soon as the dialog is saved.
        QCOMPARE(h.preset(1)->text(), u"grüner Tee"_qs);
        QCOMPARE(h.ini().load().readString(u"Grundeinstellungen"_qs, u"Zeit anhängen"_qs, QString()),
                 u"0"_qs);
    }

    // Cancelling treats the two sorts of control differently: edits are filled anew at the next
    // opening, boxes stay as they were clicked. The last step shows that a later save then stores
    // such a box.
    void cancelKeepsTheBoxesForTheNextOpening()
    {
        TimerWindowHarness h;
        h.writeIni("[Grundeinstellungen]\nMinimieren=0\n");
        h.start();
        const QByteArray before = TestFiles::readAll(h.iniPath());
        h.openSettings([&] {
            // The box was on by default, so this click leaves it unchecked for the next opening.
            QTest::mouseClick(h.dialogChild<QCheckBox>(u"quitBox"_qs), Qt::LeftButton);
            h.type(u"headingEdit"_qs, u"verworfen"_qs);
            QTest::mouseClick(h.dialogButton(u"cancelButton"_qs), Qt::LeftButton);
        });
        QCOMPARE(TestFiles::readAll(h.iniPath()), before);
        QCOMPARE(h.heading(), u"Zieh-Wart"_qs);
        h.openSettings([&] {
            QVERIFY(!h.dialogChild<QCheckBox>(u"quitBox"_qs)->isChecked());     // not set again
            QCOMPARE(h.dialogEdit(u"headingEdit"_qs)->text(), u"Zieh-Wart"_qs); // refilled
            QTest::mouseClick(h.dialogButton(u"saveButton"_qs), Qt::LeftButton);
        });
        // The click made before the cancelled closing reaches the file only now.
        QCOMPARE(h.ini().load().readString(u"Grundeinstellungen"_qs, u"Beenden"_qs, QString()), u"0"_qs);
    }

    // The counterpart to the test above: the box keeps its new look after a cancel, but the
    // setting the alarm goes by does not change.
    void theQuitFlagStaysAfterCancel()
    {
        TimerWindowHarness h;
        h.writeIni("[Grundeinstellungen]\nMinimieren=0\n[Laufzeit]\nVoreinstellung=1\n");
        h.start();
        h.openSettings([&] {
            QTest::mouseClick(h.dialogChild<QCheckBox>(u"quitBox"_qs), Qt::LeftButton);
            QTest::mouseClick(h.dialogButton(u"cancelButton"_qs), Qt::LeftButton);
        });
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        // The default position 12 starts at 3:00, so one position is 180 / 12 = 15 seconds, and 15
        // ticks of a second bring position 1 to its alarm.
        h.tick(15);
        QCOMPARE(h.app.terminations, 1); // the alarm still ends the program
    }

    void enterSavesNothingEscapeAndCloseCancel()
    {
        TimerWindowHarness h;
        h.start();
        h.openSettings([&] {
            h.type(u"headingEdit"_qs, u"neu"_qs);
            // Enter in an edit has no default button to press, so the dialog stays open, with
            // either of the two Enter keys.
            QTest::keyClick(h.dialogEdit(u"headingEdit"_qs), Qt::Key_Return);
            QTest::keyClick(h.dialogEdit(u"presetSecondsEdit1"_qs), Qt::Key_Enter);
            QVERIFY(h.settingsDialog.isVisible());
            h.settingsDialog.close(); // the title bar's close button
        });
        // Closing from the title bar ends in the same result as the cancel button.
        QCOMPARE(h.settingsDialog.result(), int(QDialog::Rejected));
        QCOMPARE(h.heading(), u"Zieh-Wart"_qs);
        // There was no file at the start, so one that exists now could only come from an unwanted
        // save.
        QVERIFY(!QFile::exists(h.iniPath()));
        h.openSettings([&] { QTest::keyClick(h.dialogEdit(u"messageEdit"_qs), Qt::Key_Escape); });
        QCOMPARE(h.settingsDialog.result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(h.iniPath()));
    }

    // A kind the program does not know must survive a save in which the user chose none. Otherwise
    // opening and saving the dialog would switch on an alarm that was silent before.
    void withNeitherKindChosenTheKindStays()
    {
        TimerWindowHarness h;
        h.writeIni("[Alarm]\nArt=piep\n[Grundeinstellungen]\nBeenden=0\n[Laufzeit]\nVoreinstellung=1\n");
        h.start();
        h.openSettings([&] {
            QVERIFY(!h.dialogChild<QRadioButton>(u"beepRadio"_qs)->isChecked());
            QVERIFY(!h.dialogChild<QRadioButton>(u"soundFileRadio"_qs)->isChecked());
            // Saved with both kinds unchecked, so there is no new kind to write.
            QTest::mouseClick(h.dialogButton(u"saveButton"_qs), Qt::LeftButton);
        });
        // The stored text is still the unknown "piep", neither corrected nor emptied.
        QCOMPARE(h.ini().load().readString(u"Alarm"_qs, u"Art"_qs, QString()), u"piep"_qs);
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        h.tick(15);
        // An alarm with a kind plays its tones first and ends in this stillness. Here the
        // stillness is all there is.
        QCOMPARE(h.sound.calls, QStringList{u"still 2000"_qs}); // still no kind: silence
    }

    void theTestButton_data()
    {
        // A null box text means that no box may appear. The cursor column tells whether the test
        // got as far as changing the cursor.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QString>("fileError");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("box");
        QTest::addColumn<Qt::CursorShape>("cursorAfter"); // Cross: left as it was
        // A count of 2 gives two pairs of tone and pause, the last pause included. Unlike an
        // alarm, the test has no stillness after them.
        QTest::newRow("tones") << u"beepRadio"_qs << u"1000"_qs << QString()
                               << QStringList{u"tone 1000 100"_qs, u"wait 100"_qs, u"tone 1000 100"_qs,
                                              u"wait 100"_qs}
                               << QString() << Qt::ArrowCursor;
        // The numbers are read before anything is played, so a bad one leaves no call and an
        // untouched cursor.
        QTest::newRow("abc as frequency") << u"beepRadio"_qs << u"abc"_qs << QString() << QStringList{}
                                          << u"'abc' ist kein gültiger Integerwert."_qs << Qt::CrossCursor;
        // The frequency is read even though the sound file does not need it, so a bad number stops
        // this test too.
        QTest::newRow("abc with the sound file")
            << u"soundFileRadio"_qs << u"abc"_qs << QString() << QStringList{}
            << u"'abc' ist kein gültiger Integerwert."_qs << Qt::CrossCursor;
        QTest::newRow("sound file") << u"soundFileRadio"_qs << u"1000"_qs << QString()
                                    << QStringList{u"file /tee/gong.wav"_qs} << QString() << Qt::ArrowCursor;
        QTest::newRow("sound file that cannot be opened")
            << u"soundFileRadio"_qs << u"1000"_qs << u"Couldn't open '/tee/gong.wav'"_qs
            << QStringList{u"file /tee/gong.wav"_qs} << u"Couldn't open '/tee/gong.wav'"_qs << Qt::WaitCursor;
    }

    void theTestButton()
    {
        QFETCH(QString, kind);
        QFETCH(QString, frequency);
        QFETCH(QString, fileError);
        QFETCH(QStringList, calls);
        QFETCH(QString, box);
        QFETCH(Qt::CursorShape, cursorAfter);
        TimerWindowHarness h;
        h.start();
        h.sound.fileError = fileError;
        Qt::CursorShape cursorAtTone = Qt::ArrowCursor;
        // The cursor can be seen only while a tone plays, as it changes again before the click
        // returns. It is therefore noted from inside the fake sound.
        h.sound.beforeTone = [&] { cursorAtTone = h.settingsDialog.cursor().shape(); };
        h.openSettings([&] {
            QTest::mouseClick(h.dialogChild<QRadioButton>(kind), Qt::LeftButton);
            h.type(u"frequencyEdit"_qs, frequency);
            h.type(u"beepCountEdit"_qs, u"2"_qs);
            h.type(u"lengthEdit"_qs, u"100"_qs);
            h.type(u"pauseEdit"_qs, u"100"_qs);
            h.type(u"soundFileEdit"_qs, u"/tee/gong.wav"_qs);
            // Differs from both the arrow and the wait cursor, so the check afterwards can tell a
            // cursor that was left alone from one that was set back.
            h.settingsDialog.setCursor(Qt::CrossCursor); // what the test finds
            QTest::mouseClick(h.dialogChild<QToolButton>(u"testButton"_qs), Qt::LeftButton);
            QCOMPARE(h.sound.calls, calls);
            QCOMPARE(h.boxes.shown.size(), box.isNull() ? 0 : 1);
            if (!box.isNull())
                QCOMPARE(h.boxes.shown[0].text, box);
            QCOMPARE(h.settingsDialog.cursor().shape(), cursorAfter);
            QTest::mouseClick(h.dialogButton(u"cancelButton"_qs), Qt::LeftButton);
        });
        // Only the rows that play tones ever call beforeTone. In the others the variable still
        // holds its starting value.
        if (kind == u"beepRadio"_qs && !calls.isEmpty())
            QCOMPARE(cursorAtTone, Qt::WaitCursor);
        QVERIFY(!QFile::exists(h.iniPath())); // a test saves nothing
    }

    void aTestThatCannotBeHeardSaysSoInTheDialog()
    {
        TimerWindowHarness h;
        h.start();
        h.openSettings([&] {
            // The label exists from the start and is only shown and hidden, so one pointer serves
            // for the whole test.
            const auto *notice = h.dialogChild<QLabel>(u"soundFailureLabel"_qs);
            QVERIFY(!notice->isVisible());
            QTest::mouseClick(h.dialogChild<QRadioButton>(u"beepRadio"_qs), Qt::LeftButton);
            h.sound.soundFails = true;
            QTest::mouseClick(h.dialogChild<QToolButton>(u"testButton"_qs), Qt::LeftButton);
            QVERIFY(notice->isVisible());
            // The failure is told in the dialog itself, so the next click can follow without a box
            // to close first.
            QVERIFY(h.boxes.shown.isEmpty()); // it does not block
            // A test that is heard takes the notice away.
            h.sound.soundFails = false;
            QTest::mouseClick(h.dialogChild<QToolButton>(u"testButton"_qs), Qt::LeftButton);
            QVERIFY(!notice->isVisible());
            QTest::mouseClick(h.dialogButton(u"cancelButton"_qs), Qt::LeftButton);
        });
    }

    void browsingForASoundFile()
    {
        // A temporary folder gives the file dialog a place that holds nothing but the one file
        // made below. It is removed when the test ends.
        QTemporaryDir folder;
        const QString first = folder.filePath(u"gong.wav"_qs);
        // The file only has to exist to be chosen, so it stays empty.
        QFile(first).open(QIODevice::WriteOnly);
        TimerWindowHarness h;
        h.start();
        QFileDialog *fileDialog = nullptr;
        // The click on the browse button blocks while the file dialog is open. The timer is
        // therefore queued first and fires inside the file dialog's event loop, where the given
        // function has to accept or reject it.
        const auto whileChoosing = [&](const std::function<void(QFileDialog *)> &choose) {
            QTimer::singleShot(0, &h.settingsDialog, [&, choose] {
                fileDialog = h.settingsDialog.findChild<QFileDialog *>(u"soundFileDialog"_qs);
                QVERIFY(fileDialog && fileDialog->isVisible());
                choose(fileDialog);
            });
            QTest::mouseClick(h.dialogButton(u"browseButton"_qs), Qt::LeftButton);
        };
        h.openSettings([&] {
            whileChoosing([&](QFileDialog *d) {
                QCOMPARE(d->defaultSuffix(), u"wav"_qs);
                QCOMPARE(d->fileMode(), QFileDialog::AnyFile);
                QCOMPARE(d->nameFilters(), QStringList{u"Alle Dateien (*)"_qs});
                // Only Qt's own dialog is a widget the test can find, inspect and operate. A
                // native one would be out of its reach.
                QVERIFY(d->testOption(QFileDialog::DontUseNativeDialog));
                d->setDirectory(folder.path());
                // The default suffix completes "gong" to "gong.wav", which is the path checked
                // below.
                d->selectFile(u"gong"_qs); // typed without an extension
                // QFileDialog::accept() is protected, but as a slot it can be called by name
                // through the meta object.
                QMetaObject::invokeMethod(d, "accept");
            });
            QCOMPARE(h.dialogEdit(u"soundFileEdit"_qs)->text(), first);
            // Not primed from the edit: the dialog keeps its own folder and choice.
            h.type(u"soundFileEdit"_qs, u"/anderswo/klang.wav"_qs);
            whileChoosing([&](QFileDialog *d) {
                QCOMPARE(QDir(d->directory()).absolutePath(), QDir(folder.path()).absolutePath());
                // The choice from the first round is still there, although the edit now names
                // another file.
                QCOMPARE(d->selectedFiles(), QStringList{first});
                d->reject();
            });
            // Rejecting the file dialog leaves the typed path in the edit.
            QCOMPARE(h.dialogEdit(u"soundFileEdit"_qs)->text(), u"/anderswo/klang.wav"_qs);
            QTest::mouseClick(h.dialogButton(u"saveButton"_qs), Qt::LeftButton);
        });
        QCOMPARE(h.ini().load().readString(u"Klang"_qs, u"Klang"_qs, QString()), u"/anderswo/klang.wav"_qs);
    }

    void theCountdownGoesOnWhileTheDialogIsOpen()
    {
        TimerWindowHarness h;
        // Minimising is switched off, so that starting the countdown leaves the window up for the
        // settings to be opened from it.
        h.writeIni("[Grundeinstellungen]\nMinimieren=0\n");
        h.start();
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        h.openSettings([&] {
            // No ticks are sent by hand here: the real timer has to fire under the modal dialog.
            // One second takes 3:00 to 2:59, and 1500 ms leave half a second to spare.
            QTRY_COMPARE_WITH_TIMEOUT(h.title(), u"Zieh  (2:59)"_qs, 1500);
            QTest::mouseClick(h.dialogButton(u"cancelButton"_qs), Qt::LeftButton);
        });
    }

    void anAlarmThatEndsTheProgramCancelsTheDialog()
    {
        TimerWindowHarness h;
        // The key for quitting is missing, so its default applies and the alarm ends the program.
        h.writeIni("[Grundeinstellungen]\nMinimieren=0\n[Laufzeit]\nVoreinstellung=1\n");
        h.start();
        // A place unlike any default, so the stored position below can only come from this window.
        h.window->move(31, 41);
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        h.openSettings([&] {
            h.type(u"headingEdit"_qs, u"nicht gespeichert"_qs);
            h.type(u"frequencyEdit"_qs, u"1000"_qs);
            h.tick(15); // the ticks come through the dialog's own event loop
            QVERIFY(!h.settingsDialog.isVisible());
        });
        // The end of the program counts as a cancel, so the typed values are dropped and not
        // saved.
        QCOMPARE(h.settingsDialog.result(), int(QDialog::Rejected));
        QCOMPARE(h.app.terminations, 1);
        QVERIFY(!h.window->isVisible());
        // Ending the program still stores the window's place, so the file is written even though
        // the dialog's values are not.
        QCOMPARE(h.storedInteger("Grundeinstellungen", "Links"), 31);
        QCOMPARE(h.storedInteger("Grundeinstellungen", "Oben"), 41);
        QCOMPARE(h.ini().load().readString(u"Grundeinstellungen"_qs, u"Titel"_qs, u"<none>"_qs),
                 u"<none>"_qs);
        QCOMPARE(h.ini().load().readString(u"Piep"_qs, u"Frequenz"_qs, u"<none>"_qs), u"<none>"_qs);
        // The alarm has put its message in place of the heading, which shows that it ran before
        // the program was ended.
        QCOMPARE(h.heading(), u"Der Tee ist fertig!"_qs);
        QVERIFY(h.boxes.shown.isEmpty());
    }

    void anAlarmThatDoesNotEndTheProgramRunsBesideTheDialog()
    {
        TimerWindowHarness h;
        // With quitting switched off, the alarm of position 1 comes after 15 ticks and the program
        // goes on.
        h.writeIni("[Grundeinstellungen]\nMinimieren=0\nBeenden=0\n[Laufzeit]\nVoreinstellung=1\n");
        h.start();
        QTest::mouseClick(h.startButton(), Qt::LeftButton);
        h.openSettings([&] {
            h.tick(15);
            QVERIFY(h.settingsDialog.isVisible());
            QCOMPARE(h.sound.calls.size(), 9); // four tones, four pauses, the stillness
            // The alarm changes the window behind the dialog while the dialog stays open.
            QCOMPARE(h.heading(), u"Der Tee ist fertig!"_qs);
            h.type(u"headingEdit"_qs, u"Noch einen?"_qs);
            QTest::mouseClick(h.dialogButton(u"saveButton"_qs), Qt::LeftButton);
        });
        // Saving replaces the alarm's message with the new heading, so the window does not wait
        // for the next start to show it.
        QCOMPARE(h.heading(), u"Noch einen?"_qs);
        QCOMPARE(h.app.terminations, 0);
    }
};

ZIEH_GUI_TEST_MAIN(TestSettingsDialog)
#include "test_settings_dialog.moc"
