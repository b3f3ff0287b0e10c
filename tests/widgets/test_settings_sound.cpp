/*
 * Fills the settings dialog with a beep of known values, presses its test button and measures the
 * samples that were recorded. The output is set up before the sound and the dialog that use it,
 * and the tones are read only after the click has returned.
 */
#include "desktop/AlarmWait.h"
#include "DiskAudio.h"
#include "GuiTestMain.h"
#include "sound/AlarmSound.h"
#include "widgets/SettingsDialog.h"

#include <QElapsedTimer>
#include <QRadioButton>
#include <QToolButton>

namespace {

constexpr int kRate = MixerDevice::kSampleRate;

} // namespace

// The dialog's test button on the real sound path, its samples caught by
// SDL's disk driver.
class TestSettingsSound : public QObject {
    Q_OBJECT

private slots:
    void theTestButtonSoundsTheDialogsTones()
    {
        DiskAudio output;
        AlarmWait wait;
        AlarmSound sound(wait, {QStringLiteral(ZIEHWART_SOUND_MODULE)});
        SettingsDialog dialog(sound);
        SettingsForm form = dialog.form();
        form.beepChosen = true;
        form.beepFrequency = u"1000"_qs;
        form.beepCount = u"2"_qs;
        form.beepLength = u"100"_qs;
        form.beepPause = u"100"_qs;
        dialog.setForm(form);
        dialog.show();

        QElapsedTimer wall;
        wall.start();
        QTest::mouseClick(dialog.findChild<QToolButton *>(u"testButton"_qs), Qt::LeftButton);
        // The lower bound holds only if the click returns after the sound is done: two tones and
        // the pause between them already take 100 + 100 + 100 = 300 ms.
        const qint64 wallMs = wall.elapsed();
        qInfo("the test took %lld ms", wallMs);
        // A sanity bound only: the timing itself is checked on the samples.
        QVERIFY2(wallMs >= 350 && wallMs < 10000, qPrintable(QString::number(wallMs)));

        const auto tones = output.tones();
        // Comes first because tones[1] is read below; a failed QCOMPARE leaves the function.
        QCOMPARE(tones.size(), std::size_t(2));
        for (const auto &tone : tones) {
            const QString what = u"at %1 ms, %2 ms, %3 Hz"_qs.arg(tone.startMs(kRate))
                                     .arg(tone.lengthMs(kRate))
                                     .arg(tone.frequencyHz);
            qInfo("%s", qPrintable(what));
            QVERIFY2(std::abs(tone.frequencyHz - 1000) <= 5, qPrintable(what));
            QVERIFY2(std::abs(tone.lengthMs(kRate) - 100) <= 2, qPrintable(what));
        }
        // From start to start, so one tone and one pause: 100 + 100 = 200 ms.
        const double gap = tones[1].startMs(kRate) - tones[0].startMs(kRate);
        QVERIFY2(std::abs(gap - 200) <= 0.1, qPrintable(QString::number(gap)));
    }
};

ZIEH_GUI_TEST_MAIN(TestSettingsSound)
#include "test_settings_sound.moc"
