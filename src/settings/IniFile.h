#pragma once

#include "settings/IniDocument.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// An INI file with the rules of the Windows private-profile service: section
// and key names match without regard to case, the file is Windows-1252 text,
// every write reaches the disk before it returns. A missing file reads as
// empty; a write creates the file, the section and the key as needed and
// leaves every other line as it was.
//
// load() reads the file once for many keys. Each write reads, changes and
// replaces the file under a lock that other processes writing it respect (see
// DiskFile): all the keys of one write in one replacement, all or nothing.
//
// The file name itself is matched without regard to case too: an existing
// file in the folder whose name differs only in case is the file.
class IniFile {
public:
    // How the file's bytes are read: nothing for a missing file.
    using Reader = std::function<std::optional<QByteArray>(const QString &fileName)>;

    // reader: the system's file by default. preset: what the first write
    // starts from while the file is missing (read under the write's lock).
    explicit IniFile(const QString &fileName, Reader reader = {}, std::function<QByteArray()> preset = {});

    // The full name of the file that is read and written.
    const QString &fileName() const { return m_fileName; }

    // The file as it is now, read once.
    IniDocument load() const;

    // These raise AppError("In <file> kann nicht geschrieben werden") when
    // the system refuses the write; the file is then left as it was.
    void write(const std::vector<IniChange> &changes);
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, std::int32_t value);

    // "In <file> kann nicht geschrieben werden", with the file's native name.
    static QString refusedWriteMessage(const QString &fileName);

private:
    QString m_fileName;
    Reader m_reader;
    std::function<QByteArray()> m_preset;
};
