/*
 * Maps the settings file to a Contents through one key table, keysOf, which reading and the fixed
 * saves share. Reading starts from a Contents full of defaults and overwrites them through the
 * table's pointers. A fixed save fills a fresh Contents, and changesOf picks by name the keys
 * meant to be saved, so that the other defaults stay out of the file. These saves end in write,
 * which compares and replaces the whole content and throws AppError when DiskFile refuses.
 */
#include "settings/SettingsFile.h"

#include "base/AppError.h"
#include "base/IntegerText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>

namespace {

using Contents = SettingsFile::Contents;

// A key of the file and its value in a Contents: a text or an integer.
struct Key {
    QString section;
    QString name;
    // Exactly one of text and number is set; users of the table take a null text to mean an
    // integer. Both point into the Contents given to keysOf, so a Key is valid only while that
    // object lives.
    QString *text = nullptr;
    std::int32_t *number = nullptr;
};

// Every key of the file once (no name in two sections), with its value in c
// (before reading: its default). The settings dialog writes them in this order.
std::vector<Key> keysOf(Contents &c)
{
    const QString basics = QStringLiteral("Grundeinstellungen");
    const QString beep = QStringLiteral("Piep");
    const QString presets = QStringLiteral("Voreinstellungen");
    TimerSettings &s = c.settings;
    std::vector<Key> keys = {
        {basics, QStringLiteral("Links"), nullptr, &c.left},
        {basics, QStringLiteral("Oben"), nullptr, &c.top},
        {QStringLiteral("Laufzeit"), QStringLiteral("Voreinstellung"), nullptr, &c.sliderPosition},
        {QStringLiteral("Alarm"), QStringLiteral("Art"), &s.alarmKind},
        {beep, QStringLiteral("Frequenz"), nullptr, &s.beepFrequency},
        {beep, QStringLiteral("Länge"), nullptr, &s.beepLength},
        {beep, QStringLiteral("Anzahl"), nullptr, &s.beepCount},
        {beep, QStringLiteral("Pause"), nullptr, &s.beepPause},
        {QStringLiteral("Klang"), QStringLiteral("Klang"), &s.soundFile},
        {basics, QStringLiteral("Titel"), &s.headingText},
        {basics, QStringLiteral("Meldung"), &s.alarmMessage},
    };
    // Indexes 0 to 5 give Taste1Text to Taste6Text. The labels of all buttons come first, then
    // their times in a second loop.
    for (std::size_t i = 0; i < TimerSettings::kPresetCount; ++i)
        keys.push_back({presets, QStringLiteral("Taste%1Text").arg(i + 1), &s.presetLabels[i]});
    for (std::size_t i = 0; i < TimerSettings::kPresetCount; ++i)
        keys.push_back({presets, QStringLiteral("Taste%1Zeit").arg(i + 1), nullptr, &s.presetSeconds[i]});
    keys.push_back({basics, QStringLiteral("Minimieren"), &s.minimizeFlag});
    keys.push_back({basics, QStringLiteral("Beenden"), &s.quitFlag});
    keys.push_back({basics, QStringLiteral("Zeit anhängen"), &s.showTimeFlag});
    return keys;
}

// The wanted keys of c, in the order above, as the file holds their values.
std::vector<IniChange> changesOf(Contents c, const std::function<bool(const QString &name)> &wanted)
{
    // c is this function's own copy, so the pointers from keysOf stay valid during the loop and
    // the caller's values are untouched. Integers are handed on as decimal text: 12 becomes "12".
    std::vector<IniChange> changes;
    for (const Key &k : keysOf(c)) {
        // The filter sees only the name, not the section. A new key that repeats a name from
        // another section would be picked together with it.
        if (wanted(k.name))
            changes.push_back({k.section, k.name, k.text ? *k.text : QString::number(*k.number)});
    }
    return changes;
}

// The existing file in the same folder whose name matches without regard to
// case, preferring an exact match; otherwise the name as given.
QString resolveFileName(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString absolute = info.absoluteFilePath();
    // exists() follows links and is false for a link whose target is missing. The second test
    // keeps the name of such a link instead of going on to look for another spelling.
    if (info.exists() || info.isSymLink())
        return absolute;
    const QDir dir = info.absoluteDir();
    // Folders are not listed, so none can match. If the parent folder is missing the list is empty
    // and the name stays as given; of several spellings the first one listed wins.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    const auto found = std::ranges::find_if(entries, [&](const QString &entry) {
        return entry.compare(info.fileName(), Qt::CaseInsensitive) == 0;
    });
    return found != entries.end() ? dir.absoluteFilePath(*found) : absolute;
}

QString systemReason(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei");
    case EDQUOT:
        return QStringLiteral("Der Speicherplatz, der diesem Benutzer zusteht, ist aufgebraucht");
    case EROFS:
        return QStringLiteral("Das Dateisystem ist nur zum Lesen eingehängt");
    case EACCES:
    case EPERM:
        return QStringLiteral("Die Zugriffsrechte erlauben es nicht");
    case ELOOP:
        return QStringLiteral("Der Pfad führt über zu viele symbolische Verknüpfungen");
    case ENOENT:
        return QStringLiteral("Der Ordner existiert nicht");
    case ENOTDIR:
    case EEXIST: // a folder to be made where something else is
        return QStringLiteral("Ein Teil des Pfades ist kein Ordner");
    case EISDIR:
        return QStringLiteral("Der Pfad nennt einen Ordner");
    case EFBIG:
        return QStringLiteral("Die Datei würde größer, als das System zulässt");
    case EIO:
        return QStringLiteral("Beim Zugriff auf den Datenträger ist ein Ein-/Ausgabefehler aufgetreten");
    case ENAMETOOLONG:
        return QStringLiteral("Der Pfad ist zu lang");
    default:
        // This gives the symbol, such as "EBUSY", or null for a number it does not know; the
        // message then shows the number itself.
        const char *name = ::strerrorname_np(error);
        return QStringLiteral("Das System meldet den Fehler %1")
            .arg(name ? QString::fromLatin1(name) : QString::number(error));
    }
}

// Why the file was not read or written; empty for None.
QString reason(const DiskFile::Failure &failure)
{
    switch (failure.why) {
    case DiskFile::Refusal::None:
        return QString();
    case DiskFile::Refusal::TooLarge:
        return QStringLiteral("Die Datei ist größer als %1 MB").arg(DiskFile::kMaxSizeMegabytes);
    case DiskFile::Refusal::Busy:
        return QStringLiteral("Die Einstellungen werden gerade von einem anderen Programm geschrieben");
    case DiskFile::Refusal::NotRegular:
        return QStringLiteral("%1 ist keine gewöhnliche Datei").arg(QFile::decodeName(failure.name));
    case DiskFile::Refusal::ForeignLink:
        return QStringLiteral("Der Pfad führt über eine symbolische Verknüpfung eines anderen Benutzers zu "
                              "einer Datei, die nicht ihm gehört");
    case DiskFile::Refusal::ReadOnly:
        return QStringLiteral("Die Datei ist schreibgeschützt");
    case DiskFile::Refusal::System:
        // Only this case is explained by errno; its text is put together after the switch.
        break;
    }
    const QString why = systemReason(failure.error);
    // A failure that carries a name puts it before the reason, so EACCES reads "<name> lässt sich
    // nicht öffnen: Die Zugriffsrechte erlauben es nicht".
    if (failure.name.isEmpty())
        return why;
    return QStringLiteral("%1 lässt sich nicht öffnen: %2").arg(QFile::decodeName(failure.name), why);
}

} // namespace

QString SettingsFile::refusedWrite(const QString &fileName, const DiskFile::Failure &failure)
{
    const QString refused =
        QStringLiteral("In %1 kann nicht geschrieben werden").arg(QDir::toNativeSeparators(fileName));
    const QString why = reason(failure);
    return why.isEmpty() ? refused : refused + QStringLiteral(": ") + why;
}

// The spelling on disk is looked up once, here. This object keeps that name for its reads and
// writes, even if a file with another spelling appears later.
SettingsFile::SettingsFile(const QString &fileName, DiskFile::Seed preset, DiskFile::LockWait lockWait)
    : m_fileName(resolveFileName(fileName)), m_preset(std::move(preset)), m_lockWait(lockWait)
{
}

QString SettingsFile::pathIn(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("Zieh.ini"));
}

SettingsFile::Contents SettingsFile::read() const
{
    Contents c;
    DiskFile::Reading reading = DiskFile::read(m_fileName); // one reading of the file for all keys
    const DiskFile::Refusal why = reading.failure.why;
    c.tooLarge = why == DiskFile::Refusal::TooLarge;
    // At most one of tooLarge and unreadReason is set, so a caller can handle them one after the
    // other without reporting twice.
    if (why != DiskFile::Refusal::None && !c.tooLarge)
        c.unreadReason = reason(reading.failure);
    const IniDocument ini(std::move(reading.bytes).value_or(QByteArray()));
    // Each value still holds its default at this point and is passed as the fallback, so the
    // defaults need no second list here.
    for (const Key &k : keysOf(c)) {
        if (k.text)
            *k.text = ini.readString(k.section, k.name, *k.text);
        else
            *k.number = ini.readInteger(k.section, k.name, *k.number);
    }
    // An integer of 0 could be stored or be the default, so the text is read again and parsed.
    // "Links=0" gives left 0 with leftStored true.
    const auto stored = [&ini](const QString &name) {
        return IntegerText::tryParse(ini.readString(QStringLiteral("Grundeinstellungen"), name, QString()))
            .has_value();
    };
    c.leftStored = stored(QStringLiteral("Links"));
    c.topStored = stored(QStringLiteral("Oben"));
    return c;
}

void SettingsFile::writeSliderPosition(int position)
{
    Contents c;
    c.sliderPosition = position;
    // Everything else in c is a default and must not be saved, so one key alone passes the filter.
    write(changesOf(c, [](const QString &name) { return name == u"Voreinstellung"; }));
}

void SettingsFile::writeWindowPosition(int left, int top)
{
    Contents c;
    c.left = left;
    c.top = top;
    write(changesOf(c, [](const QString &name) { return name == u"Links" || name == u"Oben"; }));
}

void SettingsFile::writeDialogValues(int sliderPosition, const TimerSettings &settings, bool withAlarmKind)
{
    Contents c;
    c.sliderPosition = sliderPosition;
    c.settings = settings;
    // Of the 26 keys this lets 24 through, or 23 without the alarm kind. Left out keys keep what
    // the file holds, since c has only defaults for the window's edges.
    write(changesOf(c, [withAlarmKind](const QString &name) {
        return name != u"Links" && name != u"Oben" && (withAlarmKind || name != u"Art");
    }));
}

IniDocument SettingsFile::load() const
{
    // The reason for a failed reading is dropped here; callers who need it use read().
    return IniDocument(DiskFile::read(m_fileName).bytes.value_or(QByteArray()));
}

void SettingsFile::write(const std::vector<IniChange> &changes)
{
    // One DiskFile spans reading, comparing and replacing, so that the whole step runs under its
    // lock.
    DiskFile file(m_fileName, m_preset, m_lockWait);
    // Built only when thrown, so that it takes the failure of the call that has just been refused.
    const auto refused = [&] { return AppError(refusedWrite(m_fileName, file.failure())); };
    std::optional<QByteArray> content = file.open();
    if (!content)
        throw refused();
    // The changes are applied to the content just opened, not to what start-up read, so keys saved
    // by another program in the meantime are kept.
    const IniDocument before(std::move(*content));
    const QByteArray after = before.withValues(changes);
    // Nothing to replace when the values are already there.
    if (after != before.bytes() && !file.replace(after))
        throw refused();
}
