#pragma once

#include <QString>

// The messages of the sound-file player, in German: the common causes of a
// sound file that cannot be played in words of their own, anything else with
// the library's or the system's text in parentheses. None ends in a full
// stop of its own: the error box adds one where it belongs.
namespace MediaErrors {

QString noFileName();
QString notFound(const QString &path);
QString notReadable(const QString &path);
QString folder(const QString &path);
// A device, a pipe (FIFO) or a socket.
QString notARegularFile(const QString &path, const QString &whatItIs);
QString tooLarge(const QString &path, qint64 bytes, qint64 limit);
QString unknownFormat(const QString &path);
QString cannotOpen(const QString &path, const QString &reason);
QString damaged(const QString &path);
QString noSound(const QString &path);
QString tooSlow(const QString &path, int seconds);
QString noAudioDevice(const QString &reason);
// Why no audio device could be opened, where the sound server is the cause.
QString serverUnreachable();
QString serverNotAnswering();

} // namespace MediaErrors
