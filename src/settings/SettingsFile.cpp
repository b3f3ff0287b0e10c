#include "settings/SettingsFile.h"

#include "base/IntegerText.h"

#include <QDir>

#include <cstdint>

namespace {

const QString kBasic = QStringLiteral("Grundeinstellungen");
const QString kRunTime = QStringLiteral("Laufzeit");
const QString kAlarm = QStringLiteral("Alarm");
const QString kBeep = QStringLiteral("Piep");
const QString kSound = QStringLiteral("Klang");
const QString kPresets = QStringLiteral("Voreinstellungen");

QString presetTextKey(std::size_t i)
{
    return QStringLiteral("Taste%1Text").arg(i + 1);
}
QString presetTimeKey(std::size_t i)
{
    return QStringLiteral("Taste%1Zeit").arg(i + 1);
}

bool isInteger(const QString &value)
{
    return IntegerText::tryParse(value).has_value();
}

int halfOfScreenExtent(int extent)
{
    // The monitor's extent cut to its low 16 bits, unsigned, halved.
    return static_cast<int>(static_cast<std::uint16_t>(extent) / 2u);
}

} // namespace

SettingsFile::SettingsFile(const QString &folder, IniFile::Reader reader)
    : m_ini(pathIn(folder), std::move(reader))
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

SettingsFile::Contents SettingsFile::read(QSize screenSize, QSize windowSize) const
{
    Contents c;
    TimerSettings &s = c.settings;
    const TimerSettings defaults;
    const IniDocument ini = m_ini.load(); // one reading of the file for all keys
    c.left = ini.readInteger(kBasic, QStringLiteral("Links"), defaultLeft(screenSize, windowSize));
    c.leftStored = isInteger(ini.readString(kBasic, QStringLiteral("Links"), QString()));
    c.top = ini.readInteger(kBasic, QStringLiteral("Oben"), defaultTop(screenSize, windowSize));
    c.topStored = isInteger(ini.readString(kBasic, QStringLiteral("Oben"), QString()));
    s.minimizeFlag = ini.readString(kBasic, QStringLiteral("Minimieren"), defaults.minimizeFlag);
    s.quitFlag = ini.readString(kBasic, QStringLiteral("Beenden"), defaults.quitFlag);
    s.showTimeFlag = ini.readString(kBasic, QStringLiteral("Zeit anhängen"), defaults.showTimeFlag);
    c.sliderPosition = ini.readInteger(kRunTime, QStringLiteral("Voreinstellung"), 12);
    s.alarmKind = ini.readString(kAlarm, QStringLiteral("Art"), defaults.alarmKind);
    s.beepFrequency = ini.readInteger(kBeep, QStringLiteral("Frequenz"), defaults.beepFrequency);
    s.beepLength = ini.readInteger(kBeep, QStringLiteral("Länge"), defaults.beepLength);
    s.beepCount = ini.readInteger(kBeep, QStringLiteral("Anzahl"), defaults.beepCount);
    s.beepPause = ini.readInteger(kBeep, QStringLiteral("Pause"), defaults.beepPause);
    s.soundFile = ini.readString(kSound, QStringLiteral("Klang"), defaults.soundFile);
    s.headingText = ini.readString(kBasic, QStringLiteral("Titel"), defaults.headingText);
    s.alarmMessage = ini.readString(kBasic, QStringLiteral("Meldung"), defaults.alarmMessage);
    for (std::size_t i = 0; i < s.presetLabels.size(); ++i)
        s.presetLabels[i] = ini.readString(kPresets, presetTextKey(i), defaults.presetLabels[i]);
    for (std::size_t i = 0; i < s.presetSeconds.size(); ++i)
        s.presetSeconds[i] = ini.readInteger(kPresets, presetTimeKey(i), defaults.presetSeconds[i]);
    return c;
}

void SettingsFile::writeSliderPosition(int position)
{
    m_ini.writeInteger(kRunTime, QStringLiteral("Voreinstellung"), position);
}

void SettingsFile::writeWindowPosition(int left, int top)
{
    m_ini.writeInteger(kBasic, QStringLiteral("Links"), left);
    m_ini.writeInteger(kBasic, QStringLiteral("Oben"), top);
}

void SettingsFile::writeAlarmKind(const QString &alarmKind)
{
    m_ini.writeString(kAlarm, QStringLiteral("Art"), alarmKind);
}

void SettingsFile::writeValues(const TimerSettings &s)
{
    m_ini.writeInteger(kBeep, QStringLiteral("Frequenz"), s.beepFrequency);
    m_ini.writeInteger(kBeep, QStringLiteral("Länge"), s.beepLength);
    m_ini.writeInteger(kBeep, QStringLiteral("Anzahl"), s.beepCount);
    m_ini.writeInteger(kBeep, QStringLiteral("Pause"), s.beepPause);
    m_ini.writeString(kSound, QStringLiteral("Klang"), s.soundFile);
    m_ini.writeString(kBasic, QStringLiteral("Titel"), s.headingText);
    m_ini.writeString(kBasic, QStringLiteral("Meldung"), s.alarmMessage);
    for (std::size_t i = 0; i < s.presetLabels.size(); ++i)
        m_ini.writeString(kPresets, presetTextKey(i), s.presetLabels[i]);
    for (std::size_t i = 0; i < s.presetSeconds.size(); ++i)
        m_ini.writeInteger(kPresets, presetTimeKey(i), s.presetSeconds[i]);
}

void SettingsFile::writeOption(Option option, const QString &flag)
{
    switch (option) {
    case Option::Minimize:
        m_ini.writeString(kBasic, QStringLiteral("Minimieren"), flag);
        break;
    case Option::Quit:
        m_ini.writeString(kBasic, QStringLiteral("Beenden"), flag);
        break;
    case Option::ShowTime:
        m_ini.writeString(kBasic, QStringLiteral("Zeit anhängen"), flag);
        break;
    }
}
