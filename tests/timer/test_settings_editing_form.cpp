#include "SettingsEditingDoubles.h"
#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Opening and cancelling the dialog, and the values that are taken over
// without being written.
class TestSettingsEditingForm : public QObject {
    Q_OBJECT

private slots:
    void theDialogShowsTheRecordAndCancellingTakesNothing()
    {
        QTemporaryDir dir;
        TimerSettings settings;
        settings.beepFrequency = 440;
        settings.alarmKind = u"Klang"_qs;
        settings.quitFlag = u"0"_qs;
        const TimerSettings before = settings;
        RecordingSettingsView view;
        FakeDialog dialog;
        dialog.saves = false;
        SettingsEditing(dialog, settings, view, [&] { return settingsFileIn(dir.path()); }).run();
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
        RecordingSettingsView view;
        FakeDialog unusedDialog;
        SettingsForm form = newValues();
        const QString paste = u"Grün\n[Laufzeit]\nVoreinstellung=40\n[Klang]\nKlang=/etc/passwd"_qs;
        form.headingText = paste;
        form.alarmMessage = u"\r\nFertig!\r\n"_qs;
        form.presetLabels[0] = u"Grüner\r\nTee\0"_qs;
        form.presetLabels[5] = u"Mate\rTee\n\n"_qs;
        form.soundFile = u"/tee/\ngong.wav\r\n"_qs;
        SettingsEditing(unusedDialog, settings, view, [&] {
            return settingsFileIn(dir.path());
        }).takeOver(form);

        const QString oneLine = u"Grün [Laufzeit] Voreinstellung=40 [Klang] Klang=/etc/passwd"_qs;
        QCOMPARE(settings.headingText, oneLine);
        QCOMPARE(view.headings, QStringList{oneLine});
        QCOMPARE(settings.alarmMessage, u"Fertig!"_qs);
        QCOMPARE(settings.presetLabels[0], u"Grüner Tee"_qs);
        QCOMPARE(settings.presetLabels[5], u"Mate Tee"_qs);
        QCOMPARE(settings.soundFile, u"/tee/gong.wav"_qs);
        // The file gives back exactly what the record holds.
        const SettingsFile::Contents read = settingsFileIn(dir.path()).read();
        QCOMPARE(read.settings, settings);
        QCOMPARE(read.sliderPosition, 17);
    }

    void withoutAFileTheValuesAreTakenOverOnly()
    {
        // While the program saves nothing, "Speichern" takes the values over
        // and shows them.
        TimerSettings settings;
        RecordingSettingsView view;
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
        RecordingSettingsView view;
        SettingsForm form = newValues();
        form.soundFileChosen = false;
        FakeDialog unusedDialog;
        SettingsEditing(unusedDialog, settings, view, [&] {
            return settingsFileIn(dir.path());
        }).takeOver(form);
        QCOMPARE(settings.alarmKind, u"piep"_qs);
        QVERIFY(!TestFiles::readAll(SettingsFile::pathIn(dir.path())).contains("[Alarm]"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsEditingForm)
#include "test_settings_editing_form.moc"
