/*
 * Checks that playSoundFile gives a player the file name, opens it and starts it in that order,
 * and that an error from opening reaches the caller without play being called. A recording player
 * takes the place of a real one and keeps the calls as text for comparison.
 */
#include "base/AppError.h"
#include "sound/SoundFilePlayback.h"

#include <QTest>

namespace {

// Notes each call; open() raises when told to.
class RecordingPlayer : public IMediaPlayer {
public:
    void setFileName(const QString &path) override { calls << QStringLiteral("name ") + path; }
    void open() override
    {
        // Noted before raising, so a failed open still shows in the list.
        calls << QStringLiteral("open");
        if (!openError.isEmpty())
            throw AppError(openError);
    }
    void play() override { calls << QStringLiteral("play"); }

    QStringList calls;
    QString openError;
};

} // namespace

class TestSoundFilePlayback : public QObject {
    Q_OBJECT

private slots:
    void namesOpensAndPlaysInThatOrder()
    {
        RecordingPlayer player;
        playSoundFile(player, QStringLiteral("/tmp/gong.wav"));
        QCOMPARE(player.calls, (QStringList{u"name /tmp/gong.wav"_qs, u"open"_qs, u"play"_qs}));
    }

    void aFailedOpenRaisesItsErrorAndDoesNotPlay()
    {
        // The media layer's own messages are checked with the real player.
        RecordingPlayer player;
        player.openError = u"Fehler beim \u00d6ffnen"_qs;
        QString raised;
        try {
            playSoundFile(player, u"/tmp/gong.wav"_qs);
        } catch (const AppError &e) {
            raised = e.message();
        }
        QCOMPARE(raised, player.openError);
        // The list ends at open: the exception left playSoundFile before it came to play.
        QCOMPARE(player.calls, (QStringList{u"name /tmp/gong.wav"_qs, u"open"_qs}));
    }
};

QTEST_GUILESS_MAIN(TestSoundFilePlayback)
#include "test_sound_file_playback.moc"
