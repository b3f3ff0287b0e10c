/*
 * Checks how the values of the settings dialog reach the record, the view and the file. takeOver()
 * works on a given form, while run() gets its form from the dialog first. Tone numbers, then texts
 * and heading, then preset times go into memory; only after that does the writing begin, and the
 * alarm kind, the buttons and the flags follow. An exception leaves the earlier steps done and the
 * later ones undone, and the two failure tests pin down where that border lies.
 */
#include "base/AppError.h"
#include "SettingsEditingDoubles.h"
#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSettingsEditing : public QObject {
    Q_OBJECT

private slots:
    void savingTakesEverythingOverAndWritesInOrder()
    {
        QTemporaryDir dir;
        FakeDialog unusedDialog;
        TimerSettings settings;
        RecordingSettingsView view;
        SettingsEditing editing(unusedDialog, settings, view, [&] { return settingsFileIn(dir.path()); });
        editing.takeOver(newValues());

        TimerSettings expected;
        // The ten numbers in the order in which they are read: four tone values, then six preset
        // times.
        for (int k = 0; k < 10; ++k)
            integerValue(expected, k) = kNewIntegers[k];
        expected.alarmKind = u"Klang"_qs;
        expected.soundFile = u"/tee/gong.wav"_qs;
        expected.headingText = u"Mein Tee"_qs;
        expected.alarmMessage = u"Fertig"_qs;
        expected.presetLabels = newValues().presetLabels;
        expected.minimizeFlag = u"0"_qs;
        expected.quitFlag = u"1"_qs;
        expected.showTimeFlag = u"0"_qs;
        QCOMPARE(settings, expected);
        QCOMPARE(view.headings, QStringList{u"Mein Tee"_qs});
        // The buttons are shown once, with the new values and the box's
        // option, before the flags are written and set.
        TimerSettings shown = expected;
        // The record ends with "0", but the buttons still see the default "1", as this flag is set
        // after they are shown. The time flag is already the new "0" by then.
        shown.minimizeFlag = u"1"_qs;
        QCOMPARE(view.presets.size(), 1);
        QCOMPARE(view.presets[0], shown);

        // Every key in the order of the save: a new file lists them so.
        QList<QByteArray> lines;
        // Trimming drops line-end characters and blank lines are left out, so only the text and
        // the order of the lines count.
        for (const QByteArray &line : TestFiles::readAll(SettingsFile::pathIn(dir.path())).split('\n')) {
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        }
        // Compared as bytes, since each umlaut is the single byte 0xE4 in the file. The hex escape
        // ends at the n after it; before a digit or a letter from a to f the literal would have to
        // be split.
        const QList<QByteArray> expectedLines = {
            "[Laufzeit]",
            "Voreinstellung=17",
            "[Alarm]",
            "Art=Klang",
            "[Piep]",
            "Frequenz=1000",
            "L\xe4nge=100",
            "Anzahl=3",
            "Pause=-50",
            "[Klang]",
            "Klang=/tee/gong.wav",
            "[Grundeinstellungen]",
            "Titel=Mein Tee",
            "Meldung=Fertig",
            "Minimieren=0",
            "Beenden=1",
            "Zeit anh\xe4ngen=0",
            "[Voreinstellungen]",
            "Taste1Text=A",
            "Taste2Text=B",
            "Taste3Text=C",
            "Taste4Text=D",
            "Taste5Text=E",
            "Taste6Text=F",
            "Taste1Zeit=10",
            "Taste2Zeit=20",
            "Taste3Zeit=30",
            "Taste4Zeit=40",
            "Taste5Zeit=0",
            "Taste6Zeit=3700",
        };
        QCOMPARE(lines, expectedLines);
    }

    void aTextThatIsNoIntegerStopsTheTakingOver_data()
    {
        QTest::addColumn<int>("failing"); // index into the reading order
        const char *const names[] = {"frequency", "length",   "count",    "pause",    "preset 1",
                                     "preset 2",  "preset 3", "preset 4", "preset 5", "preset 6"};
        for (int k = 0; k < 10; ++k)
            QTest::newRow(names[k]) << k;
    }

    void aTextThatIsNoIntegerStopsTheTakingOver()
    {
        QFETCH(int, failing);
        QTemporaryDir dir;
        const QString path = SettingsFile::pathIn(dir.path());
        {
            // The block closes the file, so its content is on disk before it is read back. It
            // holds a key and a foreign section, but none of the new values, so a write would
            // change the bytes compared at the end.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Piep]\nFrequenz=440\n[Fremd]\nx=y\n");
        }
        const QByteArray before = TestFiles::readAll(path);
        TimerSettings settings;
        settings.alarmKind = u"Piep"_qs;
        RecordingSettingsView view;
        FakeDialog dialog;
        dialog.userForm = newValues();
        // The other edits are valid, so the exception can only come from this one.
        integerText(dialog.userForm, failing) = u"abc"_qs;
        SettingsEditing editing(dialog, settings, view, [&] { return settingsFileIn(dir.path()); });

        QString raised;
        try {
            editing.run();
        } catch (const AppError &e) {
            raised = e.message();
        }
        QCOMPARE(raised, u"'abc' ist kein gültiger Integerwert"_qs);

        // What came before the failing edit is taken over, nothing after it.
        TimerSettings expected;
        for (int k = 0; k < failing; ++k)
            integerValue(expected, k) = kNewIntegers[k];
        // The texts are taken between the pause (index 3) and the first preset time (index 4).
        // With failing = 3, three numbers and no text are in the record; with failing = 4, four
        // numbers and all the texts.
        const bool textsTaken = failing >= 4;
        if (textsTaken) {
            expected.soundFile = u"/tee/gong.wav"_qs;
            expected.headingText = u"Mein Tee"_qs;
            expected.alarmMessage = u"Fertig"_qs;
            expected.presetLabels = newValues().presetLabels;
        }
        QCOMPARE(settings, expected);
        QCOMPARE(view.headings, textsTaken ? QStringList{u"Mein Tee"_qs} : QStringList{});
        // Showing the buttons and writing the file both wait until all ten numbers have been read.
        QVERIFY(view.presets.isEmpty());
        QCOMPARE(TestFiles::readAll(path), before);
    }

    void aRefusedWriteEndsTheSaving()
    {
        QTemporaryDir dir;
        // A plain file stands where the folder should be, so the settings path leads through it
        // and cannot be opened for writing, whatever rights the user has.
        const QString notAFolder = dir.filePath(u"datei"_qs);
        {
            QFile f(notAFolder);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        TimerSettings settings;
        RecordingSettingsView view;
        FakeDialog unusedDialog;
        SettingsEditing editing(unusedDialog, settings, view, [&] { return settingsFileIn(notAFolder); });
        QString raised;
        try {
            editing.takeOver(newValues());
        } catch (const AppError &e) {
            raised = e.message();
        }
        QCOMPARE(raised, u"In %1 kann nicht geschrieben werden: Ein Teil des Pfades ist kein Ordner"_qs.arg(
                             SettingsFile::pathIn(notAFolder)));
        // The values are in memory; the first write failed, so the kind, the
        // buttons and the flags stay as they were.
        QCOMPARE(settings.beepFrequency, 1000);
        QCOMPARE(settings.presetSeconds[5], 3700);
        QCOMPARE(settings.headingText, u"Mein Tee"_qs);
        // newValues() chooses the sound file, which would make this "Klang"; the kind is still the
        // default because it is set only after the failed write.
        QCOMPARE(settings.alarmKind, u"Piep"_qs);
        QCOMPARE(settings.minimizeFlag, u"1"_qs);
        QCOMPARE(view.headings, QStringList{u"Mein Tee"_qs});
        QVERIFY(view.presets.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSettingsEditing)
#include "test_settings_editing.moc"
