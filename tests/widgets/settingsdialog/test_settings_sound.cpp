/*
 * Clicks the settings dialog's test button against the real sound module and judges the outcome by
 * the samples that came out or by the message reported. Both tests set up the disk output first,
 * then the application, the alarm sound and the dialog, so that the output is in place before
 * anything can play. The form is read, altered and set back before the click. The sound plays
 * inside the click itself, so the checks can follow directly after it.
 */
#include "base/HandlerGuard.h"
#include "desktop/Application.h"
#include "DiskAudio.h"
#include "GuiTestMain.h"
#include "sound/AlarmSound.h"
#include "TestSignals.h"
#include "widgets/settingsdialog/SettingsDialog.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

constexpr int kRate = MixerFormat::kSampleRate;

} // namespace

// The dialog's test button on the real sound path, its samples caught by
// SDL's disk driver.
class TestSettingsSound : public QObject {
    Q_OBJECT

private slots:
    void theTestButtonSoundsTheDialogsTones()
    {
        DiskAudio output;
        Application wait(u"Zieh"_qs);
        AlarmSound sound(wait, {QStringLiteral(ZIEHWART_SOUND_MODULE)});
        SettingsDialog dialog(sound);
        SettingsForm form = dialog.form();
        form.beepChosen = true;
        form.beepFrequency = u"1000"_qs;
        form.beepCount = u"2"_qs;
        // Two tones of 100 ms with pauses of 100 ms: the starts lie 200 ms apart, which the gap
        // check below relies on.
        form.beepLength = u"100"_qs;
        form.beepPause = u"100"_qs;
        dialog.setForm(form);
        dialog.show();

        QElapsedTimer wall;
        wall.start();
        QTest::mouseClick(dialog.findChild<QToolButton *>(u"testButton"_qs), Qt::LeftButton);
        // Two rounds of tone and pause make 2 x (100 + 100) = 400 ms; a click that returned before
        // the sound had played would fall short of 350.
        const qint64 wallMs = wall.elapsed();
        qInfo("the test took %lld ms", wallMs);
        // A sanity bound only: the timing itself is checked on the samples.
        QVERIFY2(wallMs >= 350 && wallMs < 10000, qPrintable(QString::number(wallMs)));

        const auto tones = output.tones();
        // Must stand before the indexing below: a failed QCOMPARE leaves the test, so tones[1] is
        // read only when there are two.
        QCOMPARE(tones.size(), std::size_t(2));
        for (const auto &tone : tones) {
            const QString what = u"at %1 ms, %2 ms, %3 Hz"_qs.arg(tone.startMs(kRate))
                                     .arg(tone.lengthMs(kRate))
                                     .arg(tone.frequencyHz);
            qInfo("%s", qPrintable(what));
            QVERIFY2(std::abs(tone.frequencyHz - 1000) <= 5, qPrintable(what));
            QVERIFY2(std::abs(tone.lengthMs(kRate) - 100) <= 2, qPrintable(what));
        }
        // Measured from start to start, hence tone plus pause.
        const double gap = tones[1].startMs(kRate) - tones[0].startMs(kRate);
        QVERIFY2(std::abs(gap - 200) <= 0.1, qPrintable(QString::number(gap)));
    }

    // A wav file whose channel count is 0 (the mixer's decoder divides by it)
    // takes the dialog's test down no more than the alarm: the box says the
    // file is damaged, and the dialog goes on.
    void theTestButtonSaysADamagedFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"gong.wav"_qs);
        QVERIFY(TestSignals::writeWav(path.toStdString(), TestSignals::square(441, 500, 22050), 22050, 1));
        {
            // The block closes the file, so the changed bytes are on disk before the dialog reads
            // it.
            QFile file(path);
            // WriteOnly alone would truncate the file and lose the rest of the header.
            QVERIFY(file.open(QIODevice::ReadWrite));
            // In a plain WAV header the 16-bit channel count follows 12 bytes of RIFF header, 8 of
            // chunk header and 2 of format tag: 12 + 8 + 2 = 22.
            QVERIFY(file.seek(22));
            QCOMPARE(file.write(QByteArray(2, '\0')), qint64(2));
        }
        QStringList reported;
        HandlerGuard::setReporter([&](const QString &message) { reported << message; });
        DiskAudio output;
        Application wait(u"Zieh"_qs);
        AlarmSound sound(wait, {QStringLiteral(ZIEHWART_SOUND_MODULE)});
        SettingsDialog dialog(sound);
        SettingsForm form = dialog.form();
        form.soundFileChosen = true;
        form.beepChosen = false;
        form.soundFile = path;
        form.beepFrequency = form.beepCount = form.beepLength = form.beepPause = u"1"_qs;
        dialog.setForm(form);
        dialog.show();
        QTest::mouseClick(dialog.findChild<QToolButton *>(u"testButton"_qs), Qt::LeftButton);
        // The reporter holds a reference to the local list, so it is taken out before the first
        // check that could leave the test.
        HandlerGuard::setReporter({});
        QCOMPARE(reported,
                 QStringList{
                     u"Die Klangdatei „%1“ ist beschädigt: Ihr Decoder ist an ihr gescheitert"_qs.arg(path)});
        QVERIFY(dialog.isVisible());
    }
};

ZIEH_GUI_TEST_MAIN(TestSettingsSound)
#include "test_settings_sound.moc"
