/*
 * Checks a sound file before use and turns it into raw samples through a child process.
 * Constructing the object runs open(), which leaves either a descriptor in m_fd or a German
 * message in m_error. decode() then gives that descriptor, the type guess and a frame limit to the
 * child, gathers its output and judges how it ended. The free functions word the refusals and tell
 * streamed kinds from those read whole.
 */
#include "sound/sdl/SoundFile.h"

#include "sound/sdl/MixerFormat.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first factor is widened so that the product is computed in 64 bits. It is a whole number of
// frames, so the division in decode() loses nothing.
constexpr qint64 kMaxBytes =
    qint64(SoundFile::kMaxSeconds) * MixerFormat::kSampleRate * MixerFormat::kFrameBytes;

QString cannotOpen(const QString &path, const QString &reason)
{
    return QStringLiteral("Die Klangdatei „%1“ kann nicht geöffnet werden (%2)").arg(path, reason);
}

// strerror() answers in the locale's encoding, hence fromLocal8Bit().
QString systemFailure(const QString &path, int error)
{
    return cannotOpen(path, QString::fromLocal8Bit(std::strerror(error)));
}

QString openFailure(const QString &path, int error)
{
    switch (error) {
    case ENOENT:
    // ENOTDIR means that a folder part of the path is something else, so nothing can exist under
    // that name.
    case ENOTDIR:
        return QStringLiteral("Die Klangdatei „%1“ wurde nicht gefunden").arg(path);
    case EACCES:
    case EPERM:
        return QStringLiteral("Die Klangdatei „%1“ darf nicht gelesen werden (keine Berechtigung)").arg(path);
    default:
        return systemFailure(path, error);
    }
}

// Empty for a regular file, else why it is no sound file.
QString refusedKind(const QString &path, mode_t mode)
{
    if (S_ISREG(mode))
        return QString();
    if (S_ISDIR(mode))
        return QStringLiteral("„%1“ ist ein Ordner, keine Klangdatei").arg(path);
    QString kind = QStringLiteral("ein besonderer Dateieintrag");
    if (S_ISFIFO(mode))
        kind = QStringLiteral("eine benannte Pipe (FIFO)");
    else if (S_ISCHR(mode) || S_ISBLK(mode))
        kind = QStringLiteral("ein Gerät");
    else if (S_ISSOCK(mode))
        kind = QStringLiteral("ein Socket");
    return QStringLiteral("„%1“ ist keine Klangdatei, sondern %2").arg(path, kind);
}

// Rounds up, so that a file just over a limit is never shown as equal to it: 8 MiB plus one byte
// gives 9, not 8.
QString megabytes(qint64 bytes)
{
    constexpr qint64 kMiB = 1024 * 1024;
    return QString::number((bytes + kMiB - 1) / kMiB);
}

Mix_MusicType typeFromExtension(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"wav")
        return MUS_WAV;
    if (suffix == u"ogg")
        return MUS_OGG;
    if (suffix == u"opus")
        return MUS_OPUS;
    if (suffix == u"flac")
        return MUS_FLAC;
    // These suffixes all lead to the streamed MP3 kind and so to the large size limit.
    if (suffix == u"mp3" || suffix == u"mpg" || suffix == u"mpeg" || suffix == u"mad")
        return MUS_MP3;
    if (suffix == u"mid" || suffix == u"midi" || suffix == u"kar")
        return MUS_MID;
    return MUS_NONE;
}

// MUS_MID and MUS_NONE are left out: such files get the large limit only if their first bytes
// match.
bool isStreamedType(Mix_MusicType type)
{
    return type == MUS_WAV || type == MUS_OGG || type == MUS_OPUS || type == MUS_FLAC || type == MUS_MP3;
}

// Whether the first bytes are those of a kind the decoders stream: RIFF WAVE,
// AIFF, Ogg (Vorbis or Opus), FLAC, MP3 with a tag or a frame header.
bool startsStreamedKind(const unsigned char *head, std::size_t size)
{
    const auto startsWith = [&](const char *magic, std::size_t at = 0) {
        const std::size_t n = std::strlen(magic);
        // The length test comes first, so a file shorter than the mark never matches by what lies
        // behind its end.
        return size >= at + n && std::memcmp(head + at, magic, n) == 0;
    };
    // "AIF" at offset 8 covers both AIFF and AIFC. The last test wants eleven set bits, the MP3
    // frame sync: FF FB passes, since FB & E0 is E0.
    return (startsWith("RIFF") && startsWith("WAVE", 8)) || (startsWith("FORM") && startsWith("AIF", 8)) ||
           startsWith("OggS") || startsWith("fLaC") || startsWith("ID3") ||
           (size >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0);
}

} // namespace

SoundFile::SoundFile(const QString &path) : m_path(path)
{
    m_error = open();
}

SoundFile::~SoundFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString SoundFile::open()
{
    const QString &path = m_path;
    if (path.isEmpty())
        return QStringLiteral("Es ist keine Klangdatei angegeben");
    const QByteArray name = QFile::encodeName(path);

    // What the name stands for is looked at before anything opens it.
    struct stat info {};
    // stat() follows symbolic links, so a link to a regular file is accepted.
    if (::stat(name.constData(), &info) != 0)
        return openFailure(path, errno);
    if (QString kind = refusedKind(path, info.st_mode); !kind.isEmpty())
        return kind;

    // Should the name have been replaced meanwhile, a non-blocking open still
    // returns at once, and the open file is looked at again.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return openFailure(path, errno);
    // Until m_fd is set the destructor knows nothing of fd, so each refusal from here on must
    // close it through this. The message is built before the call, while errno is still that of
    // the failed step.
    const auto refuse = [fd](const QString &error) {
        ::close(fd);
        return error;
    };
    if (::fstat(fd, &info) != 0)
        return refuse(systemFailure(path, errno));
    if (QString kind = refusedKind(path, info.st_mode); !kind.isEmpty())
        return refuse(kind);
    // Non-blocking mode was wanted for open() alone; the other status flags are kept.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return refuse(systemFailure(path, errno));

    unsigned char head[12] = {};
    // Twelve bytes reach just to the end of "WAVE" at offset 8. A shorter file gives a smaller
    // headSize, an empty one 0, which matches no kind.
    const ssize_t headSize = ::pread(fd, head, sizeof head, 0);
    if (headSize < 0)
        return refuse(systemFailure(path, errno));
    m_type = typeFromExtension(path);
    // Either sign is enough: a file without a suffix that begins with "OggS" may have 256 MiB, one
    // with neither sign only 8.
    const bool streamed = isStreamedType(m_type) || startsStreamedKind(head, std::size_t(headSize));
    const qint64 limit = streamed ? kMaxStreamedBytes : kMaxWholeBytes;
    if (info.st_size > limit)
        return refuse(
            QStringLiteral("Die Klangdatei „%1“ ist zu groß für ihr Format (%2 MB, höchstens %3 MB)")
                .arg(path, megabytes(info.st_size), megabytes(limit)));
    // Set last, so that isOpen() is true only after every check has passed; from here the
    // destructor closes it.
    m_fd = fd;
    return QString();
}

// Needs an open file, as m_fd is the child's input. Opening the /proc entry starts at the
// beginning of the file with an offset of its own, so m_fd is not moved.
SoundFile::Decoded SoundFile::decode(const QString &decoder) const
{
    QProcess process;
    process.setStandardInputFile(QStringLiteral("/proc/self/fd/%1").arg(m_fd));
    // Keeps what the decoder writes to its error output from being mixed into the samples.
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
        // Reads no more than is still missing, so samples never outgrows kMaxBytes.
        samples += process.read(kMaxBytes - samples.size());
        if (samples.size() >= kMaxBytes)
            end(); // the sound is cut here
    });
    QObject::connect(&process, &QProcess::finished, &loop, end);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        // Other errors need no end here: a crash also emits finished(), which a failed start does
        // not.
        if (error == QProcess::FailedToStart)
            end();
    });
    QTimer::singleShot(kTimeLimit, &loop, [&] {
        timedOut = true;
        end();
    });
    process.start(decoder,
                  {QString::number(int(m_type)), QString::number(kMaxBytes / MixerFormat::kFrameBytes)});
    // Ends early, or does not start, once the program is told to end.
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(1000);
    }
    // Takes what arrived after the last signal, then drops an incomplete last frame: with frames
    // of 4 bytes, 10 bytes would become 8.
    samples += process.read(kMaxBytes - samples.size());
    samples.truncate(samples.size() - samples.size() % MixerFormat::kFrameBytes);

    if (!over)
        return {};
    const auto refusal = [&](const QString &message) { return Decoded{{}, message.arg(m_path)}; };
    // Asked before the exit status, since a child killed for its time would otherwise count as a
    // damaged file.
    if (timedOut)
        return {{},
                QStringLiteral("Die Klangdatei „%1“ ließ sich nicht in %2 Sekunden lesen")
                    .arg(m_path, QString::number(kTimeLimit.count()))};
    if (process.error() == QProcess::FailedToStart)
        return {{}, cannotOpen(m_path, process.errorString())};
    // The decoder refuses what it cannot take with exit code 2; any other
    // end before the limit is a decoder that failed on the file.
    const bool cut = samples.size() >= kMaxBytes;
    // After a cut the exit status is ignored: the child may have been killed here, which says
    // nothing about the file.
    if (!cut && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 2)
        return refusal(QStringLiteral("Die Klangdatei „%1“ hat ein unbekanntes Format oder ist beschädigt"));
    if (!cut && (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0))
        return refusal(
            QStringLiteral("Die Klangdatei „%1“ ist beschädigt: Ihr Decoder ist an ihr gescheitert"));
    // Also true for no samples at all, so a decoder that ends well without output is refused here
    // too.
    if (std::all_of(samples.cbegin(), samples.cend(), [](char byte) { return byte == 0; }))
        return refusal(QStringLiteral("Die Klangdatei „%1“ enthält keinen Klang, der sich abspielen lässt"));
    return {samples, {}};
}
