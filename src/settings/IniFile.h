#pragma once

#include "settings/DiskFile.h"
#include "settings/IniDocument.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// An INI file with the rules of the Windows private-profile service (see
// IniDocument): section and key names match without regard to case, the file
// is Windows-1252 or UTF-16LE text, every write reaches the disk before it
// returns. A missing file reads as empty; a write creates the file, the
// section and the key as needed and leaves every other line as it was.
//
// load() reads the file once for many keys. Each write reads, changes and
// replaces the file under a lock that other processes writing it respect (see
// DiskFile): all the keys of one write in one replacement, all or nothing.
//
// The file name itself is matched without regard to case too: an existing
// file in the folder whose name differs only in case is the file.
//
// No value, key or section name reaches the file with a line break or a NUL
// in it (see IniDocument::withValues): whatever a caller passes, a write
// changes its own lines only.
class IniFile {
public:
    // How the file's bytes are read: nothing for a missing file.
    using Reader = std::function<DiskFile::Reading(const QString &fileName)>;

    // reader: the system's file by default. preset: what the first write
    // starts from while the file is missing (read under the write's lock).
    // lockWait: how a write waits while another process writes the file.
    explicit IniFile(const QString &fileName, Reader reader = {}, std::function<QByteArray()> preset = {},
                     DiskFile::LockWait lockWait = {});

    // The full name of the file that is read and written.
    const QString &fileName() const { return m_fileName; }

    // The file as it is now, read once. A file larger than DiskFile::kMaxSize
    // reads as empty and sets *tooLarge; one that is there but may not be read
    // (see DiskFile) reads as empty and puts the reason in *unreadReason.
    IniDocument load(bool *tooLarge = nullptr, QString *unreadReason = nullptr) const;

    // These raise AppError("In <file> kann nicht geschrieben werden", with
    // the reason) when the write is refused; the file is then left as it was.
    void write(const std::vector<IniChange> &changes);

    // "In <file> kann nicht geschrieben werden", with the file's native name.
    static QString refusedWriteMessage(const QString &fileName);
    // Why the file was not read or written, as a German sentence without a full stop.
    static QString reasonText(const DiskFile::Failure &failure);
    // DiskFile::kMaxSize as the messages give it ("16 MB").
    static QString maxSizeText();

private:
    static QString systemReasonText(int error);

    QString m_fileName;
    Reader m_reader;
    std::function<QByteArray()> m_preset;
    DiskFile::LockWait m_lockWait;
};
