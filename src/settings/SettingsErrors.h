#pragma once

#include "settings/DiskFile.h"

#include <QString>

// The messages about the settings file, in German, with the file's native
// name. None ends in a full stop of its own: the error box adds one where it
// belongs.
namespace SettingsErrors {

// "In <file> kann nicht geschrieben werden".
QString refusedWrite(const QString &fileName);
// Why the file was not read or written.
QString reason(const DiskFile::Failure &failure);
// DiskFile::kMaxSize as the messages give it ("16 MB").
QString maxSizeText();
// What the program says when start-up found the file too large to read.
QString tooLargeToRead(const QString &fileName);
// The notice on stderr when start-up did not read the file for a reason.
QString unread(const QString &fileName, const QString &reason);

} // namespace SettingsErrors
