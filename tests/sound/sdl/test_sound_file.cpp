#include "sound/sdl/MixerFormat.h"
#include "sound/sdl/SoundFile.h"
#include "TestFiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The bounds on the decoder's process, with stand-ins for the decoder: one
// that hangs, one that faults, one that never stops writing, one missing.
class TestSoundFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString script(const QString &name, const QByteArray &body)
    {
        const QString path = m_dir.filePath(name);
        TestFiles::writeAll(path, "#!/bin/sh\n" + body + '\n');
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    QString soundFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("gong.wav"));
        TestFiles::writeAll(path, "RIFF....WAVE");
        return path;
    }

private slots:
    void theDecodersEndIsBounded_data()
    {
        QTest::addColumn<QByteArray>("decoder");
        QTest::addColumn<QString>("message");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("leastMs");
        const qint64 most =
            qint64(SoundFile::kMaxSeconds) * MixerFormat::kSampleRate * MixerFormat::kFrameBytes;
        QTest::newRow("hangs") << QByteArray("exec sleep 60")
                               << u"Die Klangdatei „%1“ ließ sich nicht in 10 Sekunden lesen"_qs << qint64(0)
                               << int(std::chrono::milliseconds(SoundFile::kTimeLimit).count());
        QTest::newRow("faults")
            << QByteArray("kill -SEGV $$")
            << u"Die Klangdatei „%1“ ist beschädigt: Ihr Decoder ist an ihr gescheitert"_qs << qint64(0) << 0;
        QTest::newRow("refuses") << QByteArray("exit 2")
                                 << u"Die Klangdatei „%1“ hat ein unbekanntes Format oder ist beschädigt"_qs
                                 << qint64(0) << 0;
        // The sound is cut at its most, and the decoder ended there.
        QTest::newRow("never stops") << QByteArray("exec yes") << QString() << most << 0;
    }

    void theDecodersEndIsBounded()
    {
        QFETCH(QByteArray, decoder);
        QFETCH(QString, message);
        QFETCH(qint64, bytes);
        QFETCH(int, leastMs);
        const QString path = soundFile();
        const SoundFile source(path);
        QVERIFY(source.isOpen());
        // Events are delivered while the decoder runs: the window answers.
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
        ticker.start(100);
        QElapsedTimer waited;
        waited.start();
        const SoundFile::Decoded result = source.decode(script(QStringLiteral("decoder"), decoder));
        QCOMPARE(result.error, message.isEmpty() ? message : message.arg(path));
        QCOMPARE(result.samples.size(), bytes);
        // The limit's timer is a coarse one: up to 5 % early.
        QVERIFY(waited.elapsed() >= leastMs * 95 / 100);
        QVERIFY(waited.elapsed() < leastMs + 8000);
        if (leastMs > 0)
            QVERIFY(ticks >= leastMs / 100 / 2);
    }

    void aMissingDecoderIsSaid()
    {
        const QString path = soundFile();
        const SoundFile::Decoded result = SoundFile(path).decode(m_dir.filePath(QStringLiteral("none")));
        QVERIFY(result.samples.isEmpty());
        QVERIFY2(result.error.startsWith(u"Die Klangdatei „%1“ kann nicht geöffnet werden ("_qs.arg(path)),
                 qPrintable(result.error));
    }

    // The decoder reads the file that was checked, through its descriptor,
    // even where the name has been given to another file meanwhile.
    void theDecoderReadsTheCheckedFile()
    {
        const QString path = soundFile();
        const SoundFile source(path);
        QVERIFY(QFile::remove(path));
        TestFiles::writeAll(path, "another file");
        const SoundFile::Decoded result = source.decode(script(QStringLiteral("echo"), "exec cat"));
        QCOMPARE(result.error, QString());
        QCOMPARE(result.samples, QByteArray("RIFF....WAVE"));
    }
};

QTEST_GUILESS_MAIN(TestSoundFile)
#include "test_sound_file.moc"
