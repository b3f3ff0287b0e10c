/*
 * Checks tone detection from both ends: sounds are built sample by sample, analysed, and the
 * start, length and frequency found are compared with what was put in. Some tests call the
 * analysis functions directly; others run the report program as a separate process and judge its
 * output and exit code. Qt Test runs a slot ending in _data first and then the slot of the same
 * name once per row, so column names and types must agree between the two.
 */
#include "TestSignals.h"
#include "ToneAnalysis.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

constexpr int kRate = 44100;

struct Tone {
    int startMs;
    int lengthMs;
    double frequency;
};

using Tones = QList<Tone>;

// Tones of the given wave form laid into silence of totalMs, with a faint
// hiss under everything that must not count as sound.
std::vector<std::int16_t> render(const Tones &tones, bool square, int totalMs)
{
    std::vector<std::int16_t> mono = TestSignals::silence(totalMs, kRate);
    // The hiss is a fixed pattern, so each run analyses the same sound: the remainder is 0 to 80,
    // the sample -40 to 40. For n = 0 the unsigned 0 - 40 wraps round, and the cast to 16 bits
    // brings it back to -40.
    for (std::size_t n = 0; n < mono.size(); ++n)
        mono[n] = static_cast<std::int16_t>((n * 7919) % 81 - 40);
    for (const Tone &t : tones) {
        const auto wave = square ? TestSignals::square(t.frequency, t.lengthMs, kRate)
                                 : TestSignals::sine(t.frequency, t.lengthMs, kRate);
        // Multiplying before dividing keeps the start exact: 50 ms gives 50 * 44100 / 1000 =
        // sample 2205. The tone replaces the hiss there and must end within totalMs, since the
        // copy does not look at the end of the buffer.
        std::copy(wave.begin(), wave.end(), mono.begin() + std::ptrdiff_t(t.startMs) * kRate / 1000);
    }
    return mono;
}

} // namespace

// Lets a list of tones be a column of the test data; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Tones)

class TestToneAnalysis : public QObject {
    Q_OBJECT

private slots:
    void findsTonesWithTheirTimesAndFrequency_data()
    {
        QTest::addColumn<Tones>("tones");
        QTest::addColumn<bool>("square");
        QTest::addColumn<int>("totalMs");
        QTest::addColumn<double>("timeTolerance");

        QTest::newRow("one square tone") << Tones{{100, 250, 800}} << true << 500 << 0.05;
        QTest::newRow("one sine tone") << Tones{{50, 300, 440}} << false << 500 << 0.5;
        QTest::newRow("a series") << Tones{{0, 250, 800}, {500, 250, 800}, {1000, 250, 800}, {1500, 250, 800}}
                                  << true << 2000 << 0.05;
        // At 20 Hz the wave passes through zero every 25 ms, which must not split the tone, while
        // the next row demands a split at a gap of 30 ms (110 to 140).
        QTest::newRow("a slow sine stays one tone") << Tones{{100, 500, 20}} << false << 700 << 2.0;
        QTest::newRow("tones 30 ms apart stay apart")
            << Tones{{10, 100, 1000}, {140, 100, 2000}} << false << 300 << 0.5;
        QTest::newRow("a high square tone") << Tones{{20, 50, 5000}} << true << 100 << 0.05;
        QTest::newRow("nothing but hiss") << Tones{} << true << 300 << 0.0;
    }

    void findsTonesWithTheirTimesAndFrequency()
    {
        QFETCH(Tones, tones);
        QFETCH(bool, square);
        QFETCH(int, totalMs);
        QFETCH(double, timeTolerance);

        const auto found = ToneAnalysis::findTones(render(tones, square, totalMs), kRate);
        // A mismatch leaves the test here, so the loop can index found by the position in tones.
        // For the row with hiss alone this is the whole check.
        QCOMPARE(found.size(), std::size_t(tones.size()));
        for (qsizetype i = 0; i < tones.size(); ++i) {
            const auto &segment = found[std::size_t(i)];
            QVERIFY2(std::abs(segment.startMs(kRate) - tones[i].startMs) <= timeTolerance,
                     qPrintable(QString::number(segment.startMs(kRate))));
            // The length gets twice the tolerance because start and end may each be off by one.
            QVERIFY2(std::abs(segment.lengthMs(kRate) - tones[i].lengthMs) <= 2 * timeTolerance,
                     qPrintable(QString::number(segment.lengthMs(kRate))));
            // Frequency may be off by 0.2 percent, which is 1.6 Hz at 800 Hz.
            QVERIFY2(std::abs(segment.frequencyHz - tones[i].frequency) <= tones[i].frequency * 0.002,
                     qPrintable(QString::number(segment.frequencyHz)));
        }
    }

    void readsInterleavedLittleEndianFrames()
    {
        QTemporaryDir dir;
        const std::string path = dir.filePath(QStringLiteral("s.raw")).toStdString();
        // Left and right of the first frame cancel; the second is (300 + 0x1234) / 2.
        QVERIFY(TestSignals::writeRaw(path, {1000, -1000, 300, 0x1234, 77}));
        // Five values make two whole stereo frames; the 77 left over has no partner and is
        // dropped. The second frame gives (300 + 4660) / 2 = 2480.
        const auto mono = ToneAnalysis::readRawS16(path, 2);
        QCOMPARE(mono, (std::vector<std::int16_t>{0, (300 + 0x1234) / 2}));
        QCOMPARE(ToneAnalysis::readRawS16(path, 1).size(), std::size_t(5));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 ToneAnalysis::readRawS16(dir.filePath(u"none"_qs).toStdString(), 1));
    }

    void reportToolListsOneLinePerTone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("series.raw"));
        const auto mono = render(Tones{{100, 250, 800}, {600, 250, 800}, {1100, 120, 1000}}, true, 1400);
        QVERIFY(TestSignals::writeRaw(path.toStdString(), TestSignals::interleave(mono, 2)));

        QProcess tool;
        tool.start(QStringLiteral(TONE_REPORT), {path, QStringLiteral("44100"), QStringLiteral("2")});
        QVERIFY(tool.waitForFinished(10000));
        QCOMPARE(tool.exitCode(), 0);
        const QStringList lines =
            QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        const QList<QList<double>> expected{{100, 250, 800}, {600, 250, 800}, {1100, 120, 1000}};
        QCOMPARE(lines.size(), expected.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QStringList fields = lines[i].split(u' ');
            QCOMPARE(fields.size(), 3);
            for (qsizetype f = 0; f < 3; ++f) {
                // The fields are start and length in milliseconds, then frequency; only the last
                // has a relative tolerance, 2 Hz at 1000 Hz.
                const double tolerance = f == 2 ? expected[i][f] * 0.002 : 0.1;
                // Text that is no number converts to 0, which fails too, as no expected value is
                // below 100.
                QVERIFY2(std::abs(fields[f].toDouble() - expected[i][f]) <= tolerance, qPrintable(lines[i]));
            }
        }
    }

    void reportToolRefusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");

        // Unusable arguments must end with 2, a file that cannot be read with 1, so a caller can
        // tell them apart.
        QTest::newRow("no arguments") << QStringList{} << 2;
        QTest::newRow("rate not a number") << QStringList{u"x.raw"_qs, u"fast"_qs, u"2"_qs} << 2;
        QTest::newRow("no channels") << QStringList{u"x.raw"_qs, u"44100"_qs, u"0"_qs} << 2;
        QTest::newRow("missing file") << QStringList{u"/nonexistent/x.raw"_qs, u"44100"_qs, u"2"_qs} << 1;
    }

    void reportToolRefusesBadArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);

        QProcess tool;
        tool.start(QStringLiteral(TONE_REPORT), arguments);
        QVERIFY(tool.waitForFinished(10000));
        QCOMPARE(tool.exitCode(), exitCode);
        // Standard output carries only results, so a refusal must leave it empty and explain
        // itself on standard error.
        QVERIFY(tool.readAllStandardOutput().isEmpty());
        QVERIFY(!tool.readAllStandardError().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestToneAnalysis)
#include "test_tone_analysis.moc"
