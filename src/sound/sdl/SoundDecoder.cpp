#include "sound/sdl/SoundDecoder.h"

#include "sound/sdl/MixerFormat.h"
#include "sound/sdl/SoundFileSource.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr qint64 kMaxBytes =
    qint64(SoundDecoder::kMaxSeconds) * MixerFormat::kSampleRate * MixerFormat::kFrameBytes;

} // namespace

SoundDecoder::Result SoundDecoder::decode(const SoundFileSource &source, const QString &path) const
{
    QProcess process;
    // The decoder reads the very file that was checked, not whatever the
    // name may stand for by now.
    process.setStandardInputFile(QStringLiteral("/proc/self/fd/%1").arg(source.descriptor()));
    process.setProcessChannelMode(QProcess::SeparateChannels);

    QByteArray samples;
    QEventLoop loop;
    bool over = false;
    bool timedOut = false;
    const auto end = [&] {
        over = true;
        loop.quit();
    };
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
        samples += process.read(kMaxBytes - samples.size());
        if (samples.size() >= kMaxBytes)
            end(); // the sound is cut here
    });
    QObject::connect(&process, &QProcess::finished, &loop, end);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            end();
    });
    QTimer::singleShot(kTimeLimit, &loop, [&] {
        timedOut = true;
        end();
    });
    process.start(m_decoder, {QString::number(int(source.typeGuess())),
                              QString::number(kMaxBytes / MixerFormat::kFrameBytes)});
    // Ends early, or does not start, once the program is told to end.
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(1000);
    }
    samples += process.read(kMaxBytes - samples.size());
    samples.truncate(samples.size() - samples.size() % MixerFormat::kFrameBytes);

    if (!over)
        return {};
    const auto refusal = [&](const QString &message) { return Result{{}, message.arg(path)}; };
    if (timedOut)
        return {{},
                QStringLiteral("Die Klangdatei „%1“ ließ sich nicht in %2 Sekunden lesen")
                    .arg(path, QString::number(kTimeLimit.count()))};
    if (process.error() == QProcess::FailedToStart)
        return {{}, SoundFileSource::cannotOpen(path, process.errorString())};
    // The decoder refuses what it cannot take with exit code 2; any other
    // end before the limit is a decoder that failed on the file.
    const bool cut = samples.size() >= kMaxBytes;
    if (!cut && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 2)
        return refusal(QStringLiteral("Die Klangdatei „%1“ hat ein unbekanntes Format oder ist beschädigt"));
    if (!cut && (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0))
        return refusal(
            QStringLiteral("Die Klangdatei „%1“ ist beschädigt: Ihr Decoder ist an ihr gescheitert"));
    if (std::all_of(samples.cbegin(), samples.cend(), [](char byte) { return byte == 0; }))
        return refusal(QStringLiteral("Die Klangdatei „%1“ enthält keinen Klang, der sich abspielen lässt"));
    return {samples, {}};
}
