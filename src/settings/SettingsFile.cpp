#include "settings/SettingsFile.h"

#include "base/AppError.h"
#include "base/IntegerText.h"
#include "settings/SettingsErrors.h"

#include <QDir>
#include <QFileInfo>

#include <cstdint>
#include <variant>

namespace {

// Every key of the file once: its section, its name and where its value
// lives in what is read. Start-up reads them in the table's order; the
// defaults are what the record (and the centred window) hold before reading.
enum class Key {
    Left,
    Top,
    Minimize,
    Quit,
    ShowTime,
    SliderPosition,
    AlarmKind,
    Frequency,
    Length,
    Count,
    Pause,
    SoundFile,
    Heading,
    Message,
    PresetText1,
    PresetText2,
    PresetText3,
    PresetText4,
    PresetText5,
    PresetText6,
    PresetTime1,
    PresetTime2,
    PresetTime3,
    PresetTime4,
    PresetTime5,
    PresetTime6,
};

using Contents = SettingsFile::Contents;
using TextField = QString &(*)(Contents &);
using IntegerField = std::int32_t &(*)(Contents &);

struct KeyEntry {
    Key key;
    const char16_t *section;
    const char16_t *name;
    std::variant<TextField, IntegerField> field;
};

template <std::size_t I> QString &presetText(Contents &c)
{
    return c.settings.presetLabels[I];
}
template <std::size_t I> std::int32_t &presetTime(Contents &c)
{
    return c.settings.presetSeconds[I];
}

const KeyEntry kKeys[] = {
    {Key::Left, u"Grundeinstellungen", u"Links",
     IntegerField([](Contents &c) -> std::int32_t & { return c.left; })},
    {Key::Top, u"Grundeinstellungen", u"Oben",
     IntegerField([](Contents &c) -> std::int32_t & { return c.top; })},
    {Key::Minimize, u"Grundeinstellungen", u"Minimieren",
     TextField([](Contents &c) -> QString & { return c.settings.minimizeFlag; })},
    {Key::Quit, u"Grundeinstellungen", u"Beenden",
     TextField([](Contents &c) -> QString & { return c.settings.quitFlag; })},
    {Key::ShowTime, u"Grundeinstellungen", u"Zeit anhängen",
     TextField([](Contents &c) -> QString & { return c.settings.showTimeFlag; })},
    {Key::SliderPosition, u"Laufzeit", u"Voreinstellung",
     IntegerField([](Contents &c) -> std::int32_t & { return c.sliderPosition; })},
    {Key::AlarmKind, u"Alarm", u"Art",
     TextField([](Contents &c) -> QString & { return c.settings.alarmKind; })},
    {Key::Frequency, u"Piep", u"Frequenz",
     IntegerField([](Contents &c) -> std::int32_t & { return c.settings.beepFrequency; })},
    {Key::Length, u"Piep", u"Länge",
     IntegerField([](Contents &c) -> std::int32_t & { return c.settings.beepLength; })},
    {Key::Count, u"Piep", u"Anzahl",
     IntegerField([](Contents &c) -> std::int32_t & { return c.settings.beepCount; })},
    {Key::Pause, u"Piep", u"Pause",
     IntegerField([](Contents &c) -> std::int32_t & { return c.settings.beepPause; })},
    {Key::SoundFile, u"Klang", u"Klang",
     TextField([](Contents &c) -> QString & { return c.settings.soundFile; })},
    {Key::Heading, u"Grundeinstellungen", u"Titel",
     TextField([](Contents &c) -> QString & { return c.settings.headingText; })},
    {Key::Message, u"Grundeinstellungen", u"Meldung",
     TextField([](Contents &c) -> QString & { return c.settings.alarmMessage; })},
    {Key::PresetText1, u"Voreinstellungen", u"Taste1Text", TextField(&presetText<0>)},
    {Key::PresetText2, u"Voreinstellungen", u"Taste2Text", TextField(&presetText<1>)},
    {Key::PresetText3, u"Voreinstellungen", u"Taste3Text", TextField(&presetText<2>)},
    {Key::PresetText4, u"Voreinstellungen", u"Taste4Text", TextField(&presetText<3>)},
    {Key::PresetText5, u"Voreinstellungen", u"Taste5Text", TextField(&presetText<4>)},
    {Key::PresetText6, u"Voreinstellungen", u"Taste6Text", TextField(&presetText<5>)},
    {Key::PresetTime1, u"Voreinstellungen", u"Taste1Zeit", IntegerField(&presetTime<0>)},
    {Key::PresetTime2, u"Voreinstellungen", u"Taste2Zeit", IntegerField(&presetTime<1>)},
    {Key::PresetTime3, u"Voreinstellungen", u"Taste3Zeit", IntegerField(&presetTime<2>)},
    {Key::PresetTime4, u"Voreinstellungen", u"Taste4Zeit", IntegerField(&presetTime<3>)},
    {Key::PresetTime5, u"Voreinstellungen", u"Taste5Zeit", IntegerField(&presetTime<4>)},
    {Key::PresetTime6, u"Voreinstellungen", u"Taste6Zeit", IntegerField(&presetTime<5>)},
};

const KeyEntry &entry(Key key)
{
    const KeyEntry &found = kKeys[static_cast<std::size_t>(key)];
    Q_ASSERT(found.key == key);
    return found;
}

QString section(const KeyEntry &e)
{
    return QString::fromUtf16(e.section);
}

QString name(const KeyEntry &e)
{
    return QString::fromUtf16(e.name);
}

// The key's value in contents, as the file holds it.
IniChange change(Key key, Contents &contents)
{
    const KeyEntry &e = entry(key);
    const QString value = std::holds_alternative<TextField>(e.field)
                              ? std::get<TextField>(e.field)(contents)
                              : QString::number(std::get<IntegerField>(e.field)(contents));
    return {section(e), name(e), value};
}

// The existing file in the same folder whose name matches without regard to
// case, preferring an exact match; otherwise the name as given.
QString resolveFileName(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString absolute = info.absoluteFilePath();
    if (info.exists() || info.isSymLink())
        return absolute;
    const QDir dir = info.absoluteDir();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.absoluteFilePath(entry);
    }
    return absolute;
}

int halfOfScreenExtent(int extent)
{
    // The monitor's extent cut to its low 16 bits, unsigned, halved.
    return static_cast<int>(static_cast<std::uint16_t>(extent) / 2u);
}

} // namespace

SettingsFile::SettingsFile(const QString &fileName, DiskFile::Seed preset, DiskFile::LockWait lockWait)
    : m_fileName(resolveFileName(fileName)), m_preset(std::move(preset)), m_lockWait(lockWait)
{
}

QString SettingsFile::pathIn(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("Zieh.ini"));
}

int SettingsFile::defaultLeft(QSize screenSize, QSize windowSize)
{
    return halfOfScreenExtent(screenSize.width()) - windowSize.width() / 2;
}

int SettingsFile::defaultTop(QSize screenSize, QSize windowSize)
{
    return halfOfScreenExtent(screenSize.height()) - windowSize.height() / 2;
}

SettingsFile::Contents SettingsFile::read() const
{
    Contents c;
    const IniDocument ini = load(&c.tooLarge, &c.unreadReason); // one reading of the file for all keys
    for (const KeyEntry &e : kKeys) {
        if (const auto *text = std::get_if<TextField>(&e.field)) {
            QString &field = (*text)(c);
            field = ini.readString(section(e), name(e), field);
        } else {
            std::int32_t &field = std::get<IntegerField>(e.field)(c);
            field = ini.readInteger(section(e), name(e), field);
        }
    }
    const auto stored = [&ini](Key key) {
        const KeyEntry &e = entry(key);
        return IntegerText::tryParse(ini.readString(section(e), name(e), QString())).has_value();
    };
    c.leftStored = stored(Key::Left);
    c.topStored = stored(Key::Top);
    return c;
}

void SettingsFile::writeSliderPosition(int position)
{
    Contents c;
    c.sliderPosition = position;
    write({change(Key::SliderPosition, c)});
}

void SettingsFile::writeWindowPosition(int left, int top)
{
    Contents c;
    c.left = left;
    c.top = top;
    write({change(Key::Left, c), change(Key::Top, c)});
}

void SettingsFile::writeDialogValues(int sliderPosition, const TimerSettings &settings, bool withAlarmKind)
{
    Contents c;
    c.sliderPosition = sliderPosition;
    c.settings = settings;
    std::vector<IniChange> changes{change(Key::SliderPosition, c)};
    if (withAlarmKind)
        changes.push_back(change(Key::AlarmKind, c));
    for (int key = int(Key::Frequency); key <= int(Key::PresetTime6); ++key)
        changes.push_back(change(Key(key), c));
    for (const Key key : {Key::Minimize, Key::Quit, Key::ShowTime})
        changes.push_back(change(key, c));
    write(changes);
}

IniDocument SettingsFile::load(bool *tooLarge, QString *unreadReason) const
{
    DiskFile::Reading reading = DiskFile::read(m_fileName);
    if (tooLarge)
        *tooLarge = reading.tooLarge;
    if (unreadReason && reading.failure.why != DiskFile::Refusal::None)
        *unreadReason = SettingsErrors::reason(reading.failure);
    return IniDocument(std::move(reading.bytes).value_or(QByteArray()));
}

void SettingsFile::write(const std::vector<IniChange> &changes)
{
    DiskFile file(m_fileName, m_preset, m_lockWait);
    const auto refused = [&] {
        return AppError(SettingsErrors::refusedWrite(m_fileName) + QStringLiteral(": ") +
                        SettingsErrors::reason(file.failure()));
    };
    if (!file.open())
        throw refused();
    const IniDocument before(file.takeContent());
    const QByteArray after = before.withValues(changes);
    // Nothing to replace when the values are already there.
    if (after != before.bytes() && !file.replace(after))
        throw refused();
}
