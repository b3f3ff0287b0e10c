#include "platform/AppError.h"
#include "sound/SoundFilePlayback.h"

#include <QTest>

namespace {

// Notes each call; open() raises when told to.
class RecordingPlayer : public IMediaPlayer {
public:
    void setFileName(const QString &path) override { calls << QStringLiteral("name ") + path; }
    void open() override
    {
        calls << QStringLiteral("open");
        if (!openError.isEmpty())
            throw AppError(openError);
    }
    void play() override { calls << QStringLiteral("play"); }

    QStringList calls;
    QString openError;
};

} // namespace

class TestSoundFile : public QObject {
    Q_OBJECT

private slots:
    void namesOpensAndPlaysInThatOrder()
    {
        RecordingPlayer player;
        playSoundFile(player, QStringLiteral("/tmp/gong.wav"));
        QCOMPARE(player.calls, (QStringList{u"name /tmp/gong.wav"_qs, u"open"_qs, u"play"_qs}));
    }

    void failedOpenRaisesAndDoesNotPlay_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty path") << QString() << QStringLiteral("Couldn't open ''");
        QTest::newRow("unknown format") << QStringLiteral("a.wav") << QStringLiteral("Unknown WAVE format");
    }

    void failedOpenRaisesAndDoesNotPlay()
    {
        QFETCH(QString, path);
        QFETCH(QString, error);

        RecordingPlayer player;
        player.openError = error;
        QString raised;
        try {
            playSoundFile(player, path);
        } catch (const AppError &e) {
            raised = e.message();
        }
        QCOMPARE(raised, error);
        QCOMPARE(player.calls, (QStringList{QStringLiteral("name ") + path, u"open"_qs}));
    }
};

QTEST_GUILESS_MAIN(TestSoundFile)
#include "test_sound_file_playback.moc"
