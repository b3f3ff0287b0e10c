#include "base/AppError.h"
#include "settings/SettingsFile.h"
#include "settings/TimerSettings.h"
#include "TestFiles.h"
#include "timer/SettingsEditing.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

class RecordingView : public SettingsView {
public:
    QStringList headings;
    QList<TimerSettings> presets;
    void showHeading(const QString &text) override { headings << text; }
    void showPresets(const TimerSettings &settings) override { presets << settings; }
    int sliderPosition() const override { return 17; }
};

// The dialog as the user leaves it: with userForm when saved.
class FakeDialog : public ISettingsDialog {
public:
    SettingsForm shown;
    SettingsForm userForm;
    bool saves = true;
    std::function<void()> whileOpen;
    SettingsForm form() const override { return m_form; }
    void setForm(const SettingsForm &form) override { m_form = form; }
    bool runModal() override
    {
        shown = m_form;
        if (whileOpen)
            whileOpen();
        if (saves)
            m_form = userForm;
        return saves;
    }

private:
    SettingsForm m_form;
};

// Everything changed, all of it valid.
SettingsForm newValues()
{
    SettingsForm f;
    f.beepFrequency = u"1000"_qs;
    f.beepLength = u"$64"_qs;
    f.beepCount = u" 3"_qs;
    f.beepPause = u"-50"_qs;
    f.soundFile = u"/tee/gong.wav"_qs;
    f.headingText = u"Mein Tee"_qs;
    f.alarmMessage = u"Fertig"_qs;
    f.presetLabels = {u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs, u"E"_qs, u"F"_qs};
    f.presetSeconds = {u"10"_qs, u"20"_qs, u"30"_qs, u"40"_qs, u"0"_qs, u"3700"_qs};
    f.showTime = false;
    f.soundFileChosen = true;
    f.minimize = false;
    f.quit = true;
    return f;
}

// The integer edits in the order they are read.
QString &integerText(SettingsForm &f, int k)
{
    QString *const texts[] = {&f.beepFrequency, &f.beepLength, &f.beepCount, &f.beepPause};
    return k < 4 ? *texts[k] : f.presetSeconds[std::size_t(k - 4)];
}

std::int32_t &integerValue(TimerSettings &s, int k)
{
    std::int32_t *const values[] = {&s.beepFrequency, &s.beepLength, &s.beepCount, &s.beepPause};
    return k < 4 ? *values[k] : s.presetSeconds[std::size_t(k - 4)];
}

const std::int32_t kNewIntegers[] = {1000, 100, 3, -50, 10, 20, 30, 40, 0, 3700};

} // namespace

class TestSettingsEditing : public QObject {
    Q_OBJECT

private slots:
    void savingTakesEverythingOverAndWritesInOrder()
    {
        QTemporaryDir dir;
        FakeDialog unusedDialog;
        TimerSettings settings;
        RecordingView view;
        SettingsEditing editing(unusedDialog, settings, view,
                                [&] { return SettingsFile(SettingsFile::pathIn(dir.path())); });
        editing.takeOver(newValues());

        TimerSettings expected;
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
        shown.minimizeFlag = u"1"_qs;
        QCOMPARE(view.presets.size(), 1);
        QCOMPARE(view.presets[0], shown);

        // Every key in the order of the save: a new file lists them so.
        QList<QByteArray> lines;
        for (const QByteArray &line : TestFiles::readAll(SettingsFile::pathIn(dir.path())).split('\n')) {
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        }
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
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Piep]\nFrequenz=440\n[Fremd]\nx=y\n");
        }
        const QByteArray before = TestFiles::readAll(path);
        TimerSettings settings;
        settings.alarmKind = u"Piep"_qs;
        RecordingView view;
        FakeDialog dialog;
        dialog.userForm = newValues();
        integerText(dialog.userForm, failing) = u"abc"_qs;
        SettingsEditing editing(dialog, settings, view,
                                [&] { return SettingsFile(SettingsFile::pathIn(dir.path())); });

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
        const bool textsTaken = failing >= 4;
        if (textsTaken) {
            expected.soundFile = u"/tee/gong.wav"_qs;
            expected.headingText = u"Mein Tee"_qs;
            expected.alarmMessage = u"Fertig"_qs;
            expected.presetLabels = newValues().presetLabels;
        }
        QCOMPARE(settings, expected);
        QCOMPARE(view.headings, textsTaken ? QStringList{u"Mein Tee"_qs} : QStringList{});
        QVERIFY(view.presets.isEmpty());
        QCOMPARE(TestFiles::readAll(path), before);
    }

    void aRefusedWriteEndsTheSaving()
    {
        QTemporaryDir dir;
        const QString notAFolder = dir.filePath(u"datei"_qs);
        {
            QFile f(notAFolder);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        TimerSettings settings;
        RecordingView view;
        FakeDialog unusedDialog;
        SettingsEditing editing(unusedDialog, settings, view,
                                [&] { return SettingsFile(SettingsFile::pathIn(notAFolder)); });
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
        QCOMPARE(settings.alarmKind, u"Piep"_qs);
        QCOMPARE(settings.minimizeFlag, u"1"_qs);
        QCOMPARE(view.headings, QStringList{u"Mein Tee"_qs});
        QVERIFY(view.presets.isEmpty());
    }

    void theDialogShowsTheRecordAndCancellingTakesNothing()
    {
        QTemporaryDir dir;
        TimerSettings settings;
        settings.beepFrequency = 440;
        settings.alarmKind = u"Klang"_qs;
        settings.quitFlag = u"0"_qs;
        const TimerSettings before = settings;
        RecordingView view;
        FakeDialog dialog;
        dialog.saves = false;
        SettingsEditing(dialog, settings, view, [&] {
            return SettingsFile(SettingsFile::pathIn(dir.path()));
        }).run();
        QCOMPARE(dialog.shown.beepFrequency, u"440"_qs);
        QVERIFY(dialog.shown.soundFileChosen);
        QVERIFY(!dialog.shown.quit);
        QVERIFY(dialog.shown.minimize);
        QCOMPARE(settings, before);
        QVERIFY(view.headings.isEmpty());
        QVERIFY(view.presets.isEmpty());
        QVERIFY(!QFile::exists(SettingsFile::pathIn(dir.path())));
    }

    void pastedLineBreaksStayInTheirField()
    {
        // Text pasted with line breaks into the dialog's one-line fields: each
        // field keeps it as one line, so that nothing of it can start a
        // section or a key of its own in the file.
        QTemporaryDir dir;
        TimerSettings settings;
        RecordingView view;
        FakeDialog unusedDialog;
        SettingsForm form = newValues();
        const QString paste = u"Grün\n[Laufzeit]\nVoreinstellung=40\n[Klang]\nKlang=/etc/passwd"_qs;
        form.headingText = paste;
        form.alarmMessage = u"\r\nFertig!\r\n"_qs;
        form.presetLabels[0] = u"Grüner\r\nTee\0"_qs;
        form.presetLabels[5] = u"Mate\rTee\n\n"_qs;
        form.soundFile = u"/tee/\ngong.wav\r\n"_qs;
        SettingsEditing(unusedDialog, settings, view, [&] {
            return SettingsFile(SettingsFile::pathIn(dir.path()));
        }).takeOver(form);

        const QString oneLine = u"Grün [Laufzeit] Voreinstellung=40 [Klang] Klang=/etc/passwd"_qs;
        QCOMPARE(settings.headingText, oneLine);
        QCOMPARE(view.headings, QStringList{oneLine});
        QCOMPARE(settings.alarmMessage, u"Fertig!"_qs);
        QCOMPARE(settings.presetLabels[0], u"Grüner Tee"_qs);
        QCOMPARE(settings.presetLabels[5], u"Mate Tee"_qs);
        QCOMPARE(settings.soundFile, u"/tee/gong.wav"_qs);
        // The file gives back exactly what the record holds.
        const SettingsFile::Contents read = SettingsFile(SettingsFile::pathIn(dir.path())).read();
        QCOMPARE(read.settings, settings);
        QCOMPARE(read.sliderPosition, 17);
    }

    void withoutAFileTheValuesAreTakenOverOnly()
    {
        // While the program saves nothing, "Speichern" takes the values over
        // and shows them.
        TimerSettings settings;
        RecordingView view;
        FakeDialog unusedDialog;
        SettingsEditing(unusedDialog, settings, view, [] {
            return std::optional<SettingsFile>();
        }).takeOver(newValues());
        QCOMPARE(settings.headingText, u"Mein Tee"_qs);
        QCOMPARE(settings.alarmKind, u"Klang"_qs);
        QCOMPARE(settings.minimizeFlag, u"0"_qs);
        QCOMPARE(view.presets.size(), 1);
    }

    void withNeitherKindChosenTheKindStays()
    {
        QTemporaryDir dir;
        TimerSettings settings;
        settings.alarmKind = u"piep"_qs;
        RecordingView view;
        SettingsForm form = newValues();
        form.soundFileChosen = false;
        FakeDialog unusedDialog;
        SettingsEditing(unusedDialog, settings, view, [&] {
            return SettingsFile(SettingsFile::pathIn(dir.path()));
        }).takeOver(form);
        QCOMPARE(settings.alarmKind, u"piep"_qs);
        QVERIFY(!TestFiles::readAll(SettingsFile::pathIn(dir.path())).contains("[Alarm]"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsEditing)
#include "test_settings_editing.moc"
