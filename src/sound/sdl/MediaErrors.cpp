/*
 * Builds the German texts for sound files and audio devices that fail. The public functions return
 * fixed sentences, into which quoted() sets a path, detail() an optional cause and megabytes() a
 * size. The two server texts begin in lower case and so fit inside the parentheses that
 * noAudioDevice() puts around its reason.
 */
#include "sound/sdl/MediaErrors.h"

namespace {

QString quoted(const QString &path)
{
    return QStringLiteral("„%1“").arg(path);
}

// In parentheses, or nothing when there is nothing to add.
QString detail(const QString &reason)
{
    // The leading space belongs to the detail, so a sentence without a reason ends with no stray
    // blank.
    return reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason);
}

QString megabytes(qint64 bytes)
{
    // Rounds up, so that a file just over a limit of whole megabytes shows a larger number than
    // the limit: 104857601 bytes give 101, 104857600 give 100.
    constexpr qint64 kMiB = 1024 * 1024;
    return QString::number((bytes + kMiB - 1) / kMiB);
}

} // namespace

namespace MediaErrors {

QString noFileName()
{
    return QStringLiteral("Es ist keine Klangdatei angegeben");
}

QString notFound(const QString &path)
{
    return QStringLiteral("Die Klangdatei %1 wurde nicht gefunden").arg(quoted(path));
}

QString notReadable(const QString &path)
{
    return QStringLiteral("Die Klangdatei %1 darf nicht gelesen werden (keine Berechtigung)")
        .arg(quoted(path));
}

QString folder(const QString &path)
{
    return QStringLiteral("%1 ist ein Ordner, keine Klangdatei").arg(quoted(path));
}

QString notARegularFile(const QString &path, const QString &whatItIs)
{
    // Both texts go in with a single arg() call: with chained calls, a "%2" within the path, as in
    // "a%2.wav", would be replaced by the second text.
    return QStringLiteral("%1 ist keine Klangdatei, sondern %2").arg(quoted(path), whatItIs);
}

QString tooLarge(const QString &path, qint64 bytes, qint64 limit)
{
    return QStringLiteral("Die Klangdatei %1 ist zu groß für ihr Format (%2 MB, höchstens %3 MB)")
        .arg(quoted(path), megabytes(bytes), megabytes(limit));
}

QString unknownFormat(const QString &path)
{
    return QStringLiteral("Die Klangdatei %1 hat ein unbekanntes Format oder ist beschädigt")
        .arg(quoted(path));
}

QString cannotOpen(const QString &path, const QString &reason)
{
    return QStringLiteral("Die Klangdatei %1 kann nicht geöffnet werden%2").arg(quoted(path), detail(reason));
}

QString damaged(const QString &path)
{
    return QStringLiteral("Die Klangdatei %1 ist beschädigt: Ihr Decoder ist an ihr gescheitert")
        .arg(quoted(path));
}

QString noSound(const QString &path)
{
    return QStringLiteral("Die Klangdatei %1 enthält keinen Klang, der sich abspielen lässt")
        .arg(quoted(path));
}

QString tooSlow(const QString &path, int seconds)
{
    return QStringLiteral("Die Klangdatei %1 ließ sich nicht in %2 Sekunden lesen")
        .arg(quoted(path))
        .arg(seconds);
}

QString serverUnreachable()
{
    return QStringLiteral("der Soundserver ist nicht erreichbar");
}

QString serverNotAnswering()
{
    return QStringLiteral("der Soundserver antwortet nicht");
}

QString noAudioDevice(const QString &reason)
{
    return QStringLiteral("Es ist kein Audiogerät verfügbar%1").arg(detail(reason));
}

} // namespace MediaErrors
