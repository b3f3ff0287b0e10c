/*
 * Checks SettingsForm, which holds the dialog's edits as text, and the trial alarm that is played
 * from it. fillFrom() turns a settings record into texts and marks, useStandardTones() replaces
 * the four tone texts, and AlarmSequence::trial() turns those texts back into numbers before it
 * makes a sound. Filling takes odd numbers as they are; it is the trial that can refuse a text.
 * The sound is a fake and the busy sign a callback, so the order of reading, showing busy and
 * playing can be read from plain lists.
 */
#include "base/AppError.h"
#include "FakeAlarmSound.h"
#include "settings/TimerSettings.h"
#include "timer/AlarmSequence.h"
#include "timer/SettingsForm.h"

#include <QTest>

// Lets whole forms be a column of the test data. The macro has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(SettingsForm)

namespace {

// A form whose every field differs from what any record fills in.
SettingsForm untouchedForm(bool beepChosen, bool soundFileChosen, bool optionsChecked)
{
    // No record or standard tone in these tests contains "vorher", so an edit that was skipped by
    // mistake stands out in the comparison.
    SettingsForm form;
    form.headingText = form.alarmMessage = form.soundFile = u"vorher"_qs;
    form.presetLabels.fill(u"vorher"_qs);
    form.presetSeconds.fill(u"vorher"_qs);
    form.beepCount = form.beepFrequency = form.beepLength = form.beepPause = u"vorher"_qs;
    // The marks are arguments because the outcome of fillFrom() depends on how they stood before.
    form.beepChosen = beepChosen;
    form.soundFileChosen = soundFileChosen;
    form.minimize = form.quit = form.showTime = optionsChecked;
    return form;
}

} // namespace

class TestSettingsForm : public QObject {
    Q_OBJECT

private slots:
    void theEditsTakeTheRecordsValues()
    {
        TimerSettings s;
        // Numbers go into the edits whole: 66336 is kept here, although the trial sounds only its
        // low 16 bits, and negative values are kept too.
        s.beepFrequency = 66336;
        s.beepLength = -1;
        s.beepCount = 0;
        s.beepPause = 1500;
        s.soundFile = u"/tee/gong.wav"_qs;
        // An empty text has to overwrite as well; the edit must not keep its "vorher".
        s.headingText = QString();
        s.alarmMessage = u"Trinken & genießen"_qs;
        s.presetLabels = {u"A"_qs, u""_qs, u"C"_qs, u"D"_qs, u"E"_qs, u"Fünf"_qs};
        // The last two are the largest and the smallest 32-bit value. The smallest is written as a
        // difference because 2147483648 alone does not fit an int, and the minus sign is applied
        // only afterwards.
        s.presetSeconds = {1, -5, 0, 3700, 2147483647, -2147483647 - 1};
        SettingsForm form = untouchedForm(false, false, true);
        form.fillFrom(s);
        QCOMPARE(form.beepFrequency, u"66336"_qs);
        QCOMPARE(form.beepLength, u"-1"_qs);
        QCOMPARE(form.beepCount, u"0"_qs);
        QCOMPARE(form.beepPause, u"1500"_qs);
        QCOMPARE(form.soundFile, s.soundFile);
        QCOMPARE(form.headingText, QString());
        QCOMPARE(form.alarmMessage, s.alarmMessage);
        QCOMPARE(form.presetLabels, s.presetLabels);
        const std::array<QString, 6> seconds = {u"1"_qs,    u"-5"_qs,         u"0"_qs,
                                                u"3700"_qs, u"2147483647"_qs, u"-2147483648"_qs};
        QCOMPARE(form.presetSeconds, seconds);
    }

    // The exact words "Piep" and "Klang" choose their kind and clear the other; a different case
    // or a trailing blank leaves both marks as they were. A flag of exactly "0" unchecks its
    // option, while the other texts tried here leave it alone. So "1" keeps a checked option
    // checked (first row) but does not check an unchecked one (Klang after Piep).
    void kindsAndOptions_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("flag"); // all three flags
        QTest::addColumn<SettingsForm>("before");
        QTest::addColumn<bool>("beep");
        QTest::addColumn<bool>("soundFile");
        QTest::addColumn<bool>("options");
        // Starts with neither kind chosen and all options checked. The two forms below are named
        // after the mark that a valid kind of the other sort has to clear, and their options start
        // unchecked.
        const SettingsForm fresh = untouchedForm(false, false, true);
        const SettingsForm soundFileCleared = untouchedForm(false, true, false);
        const SettingsForm beepCleared = untouchedForm(true, false, false);
        QTest::newRow("Piep, flags 1") << u"Piep"_qs << u"1"_qs << fresh << true << false << true;
        QTest::newRow("Klang, flags 0") << u"Klang"_qs << u"0"_qs << fresh << false << true << false;
        QTest::newRow("Piep after Klang")
            << u"Piep"_qs << u"0"_qs << soundFileCleared << true << false << false;
        QTest::newRow("Klang after Piep") << u"Klang"_qs << u"1"_qs << beepCleared << false << true << false;
        QTest::newRow("piep is no kind") << u"piep"_qs << u"0"_qs << fresh << false << false << false;
        // The sound file is still chosen because it was so before, not because "KLANG" was
        // understood.
        QTest::newRow("KLANG is no kind")
            << u"KLANG"_qs << u"1"_qs << soundFileCleared << false << true << false;
        QTest::newRow("blank after Piep") << u"Piep "_qs << u"1"_qs << beepCleared << true << false << false;
        QTest::newRow("empty kind, flags empty") << QString() << QString() << fresh << false << false << true;
        // Flags are compared as text, not as numbers: "00" here and " 0" in the next row would
        // both read as zero.
        QTest::newRow("flags 00 are not 0") << u"x"_qs << u"00"_qs << fresh << false << false << true;
        QTest::newRow("flags blank 0 are not 0") << u"x"_qs << u" 0"_qs << fresh << false << false << true;
    }

    void kindsAndOptions()
    {
        QFETCH(QString, kind);
        QFETCH(QString, flag);
        QFETCH(SettingsForm, before);
        QFETCH(bool, beep);
        QFETCH(bool, soundFile);
        QFETCH(bool, options);
        TimerSettings s;
        s.alarmKind = kind;
        // One text serves all three flags, so this test cannot tell them apart;
        // eachOptionFollowsItsOwnFlag() does that.
        s.minimizeFlag = s.quitFlag = s.showTimeFlag = flag;
        SettingsForm form = before;
        form.fillFrom(s);
        QCOMPARE(form.beepChosen, beep);
        QCOMPARE(form.soundFileChosen, soundFile);
        QCOMPARE(form.minimize, options);
        QCOMPARE(form.quit, options);
        QCOMPARE(form.showTime, options);
    }

    void eachOptionFollowsItsOwnFlag()
    {
        TimerSettings s;
        s.quitFlag = u"0"_qs;
        // A new form starts with its options checked. fillFrom() depends on this, since it takes
        // checks away but does not set them for a flag of "1".
        SettingsForm form;
        form.fillFrom(s);
        QVERIFY(form.minimize);
        QVERIFY(!form.quit);
        QVERIFY(form.showTime);
    }

    void standardTonesChangeNothingElse()
    {
        SettingsForm form = untouchedForm(false, true, false);
        // Copied from the whole form, so the comparison also catches a change to the heading, the
        // presets, the kind or the options.
        SettingsForm expected = form;
        expected.beepFrequency = u"800"_qs;
        expected.beepCount = u"4"_qs;
        expected.beepLength = u"250"_qs;
        expected.beepPause = u"250"_qs;
        form.useStandardTones();
        QCOMPARE(form, expected);
    }

    void alarmTest_data()
    {
        QTest::addColumn<QString>("kind");       // "beep", "file", "missing file" or "none"
        QTest::addColumn<QStringList>("values"); // count, frequency, length, pause
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("busy");
        const QStringList on_off = {u"on"_qs, u"off"_qs};
        // The pause follows the last tone too, so two tones give two waits.
        QTest::newRow("two tones, a pause after each")
            << u"beep"_qs << QStringList{u"2"_qs, u"1000"_qs, u"100"_qs, u"100"_qs}
            << QStringList{u"tone 1000 100"_qs, u"wait 100"_qs, u"tone 1000 100"_qs, u"wait 100"_qs}
            << QString() << on_off;
        // 66336 - 65536 = 800, and $64 is hexadecimal for 100. A blank before the number is
        // accepted, and the negative pause is passed on unchanged.
        QTest::newRow("low 16 bits, hex and blanks")
            << u"beep"_qs << QStringList{u" 1"_qs, u"66336"_qs, u"$64"_qs, u"-5"_qs}
            << QStringList{u"tone 800 100"_qs, u"wait -5"_qs} << QString() << on_off;
        // With nothing to play, the busy sign still goes on and off again.
        QTest::newRow("count 0") << u"beep"_qs << QStringList{u"0"_qs, u"800"_qs, u"250"_qs, u"250"_qs}
                                 << QStringList{} << QString() << on_off;
        QTest::newRow("count negative")
            << u"beep"_qs << QStringList{u"-3"_qs, u"800"_qs, u"250"_qs, u"250"_qs} << QStringList{}
            << QString() << on_off;
        QTest::newRow("sound file") << u"file"_qs << QStringList{u"4"_qs, u"800"_qs, u"250"_qs, u"250"_qs}
                                    << QStringList{u"file /tee/gong.wav"_qs} << QString() << on_off;
        QTest::newRow("neither kind") << u"none"_qs << QStringList{u"4"_qs, u"800"_qs, u"250"_qs, u"250"_qs}
                                      << QStringList{} << QString() << on_off;
        // The tone values are read first, whichever kind is chosen, the
        // length before the frequency, the count and the pause.
        QTest::newRow("abc as the frequency, with the sound file")
            << u"file"_qs << QStringList{u"4"_qs, u"abc"_qs, u"250"_qs, u"250"_qs} << QStringList{}
            << u"'abc' ist kein gültiger Integerwert"_qs << QStringList{};
        // From here each row makes one more value valid in the reading order, so the error moves
        // on: n3, n2, n1, then the pause. The busy list stays empty because the sign goes on only
        // after all four have been read.
        QTest::newRow("the length is read first")
            << u"beep"_qs << QStringList{u"n1"_qs, u"n2"_qs, u"n3"_qs, u"n4"_qs} << QStringList{}
            << u"'n3' ist kein gültiger Integerwert"_qs << QStringList{};
        QTest::newRow("then the frequency")
            << u"beep"_qs << QStringList{u"n1"_qs, u"n2"_qs, u"1"_qs, u"n4"_qs} << QStringList{}
            << u"'n2' ist kein gültiger Integerwert"_qs << QStringList{};
        QTest::newRow("then the count")
            << u"beep"_qs << QStringList{u"n1"_qs, u"1"_qs, u"1"_qs, u"n4"_qs} << QStringList{}
            << u"'n1' ist kein gültiger Integerwert"_qs << QStringList{};
        // A blank after the number is refused, unlike the one before it in " 1" above.
        QTest::newRow("then the pause")
            << u"beep"_qs << QStringList{u"1"_qs, u"1"_qs, u"1"_qs, u"1 "_qs} << QStringList{}
            << u"'1 ' ist kein gültiger Integerwert"_qs << QStringList{};
        // A file that cannot be opened leaves the busy sign on.
        QTest::newRow("sound file missing")
            << u"missing file"_qs << QStringList{u"4"_qs, u"800"_qs, u"250"_qs, u"250"_qs}
            << QStringList{u"file /tee/gong.wav"_qs} << u"Couldn't open '/tee/gong.wav'"_qs
            << QStringList{u"on"_qs};
    }

    void alarmTest()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, values);
        QFETCH(QStringList, calls);
        QFETCH(QString, error);
        QFETCH(QStringList, busy);
        SettingsForm form;
        form.beepChosen = kind == u"beep"_qs;
        // True for "file" and "missing file" alike; with "none" both marks stay false.
        form.soundFileChosen = kind.endsWith(u"file"_qs);
        form.beepCount = values[0];
        form.beepFrequency = values[1];
        form.beepLength = values[2];
        form.beepPause = values[3];
        form.soundFile = u"/tee/gong.wav"_qs;
        FakeAlarmSound sound;
        // Makes the fake fail on the file. The attempt is recorded all the same, so this row
        // expects a call as well as an error.
        if (kind == u"missing file"_qs)
            sound.fileError = u"Couldn't open '/tee/gong.wav'"_qs;
        QStringList shownBusy;
        QString raised;
        try {
            // Busy changes are collected as they come, so if trial() throws, those from before the
            // exception are still in the list. That is how the missing file shows a lone "on".
            AlarmSequence::trial(form, sound, [&](bool on) { shownBusy << (on ? u"on"_qs : u"off"_qs); });
        } catch (const AppError &e) {
            raised = e.message();
        }
        QCOMPARE(raised, error);
        QCOMPARE(sound.calls, calls);
        QCOMPARE(shownBusy, busy);
    }

    // The return value tells whether the test could be heard. Unlike a bad number or a missing
    // file, a sound that fails in this way raises no exception.
    void aTestThatCannotBeHeardSaysSo()
    {
        SettingsForm form;
        form.beepChosen = true;
        form.beepCount = u"1"_qs;
        form.beepFrequency = u"800"_qs;
        form.beepLength = u"250"_qs;
        form.beepPause = u"250"_qs;
        FakeAlarmSound sound;
        const auto busy = [](bool) {};
        QVERIFY(AlarmSequence::trial(form, sound, busy));
        // The same fake goes into the second trial, so its prepared count carries on from the
        // first.
        sound.soundFails = true;
        QVERIFY(!AlarmSequence::trial(form, sound, busy));
        QCOMPARE(sound.prepared, 2); // the sound was made ready each time
    }
};

QTEST_GUILESS_MAIN(TestSettingsForm)
#include "test_settings_form.moc"
