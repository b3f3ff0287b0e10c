#include "AlarmSound.h"

#include "SoundFile.h"

AlarmSound::AlarmSound(IEventPump &events)
    : m_beepService(m_device, m_clock), m_player(m_device),
      m_bleeper(IsWinNT(), m_beepService, m_ports, m_clock, events)
{
}

AlarmSound::~AlarmSound() = default;

void AlarmSound::PlayTone(std::uint16_t frequency, std::int32_t duration)
{
    m_bleeper.PlayTone(frequency, duration);
}

void AlarmSound::WaitMilliseconds(std::int32_t ms)
{
    m_bleeper.WaitMilliseconds(ms);
}

void AlarmSound::PlaySoundFile(const QString &path)
{
    ::PlaySoundFile(m_player, path);
}

void AlarmSound::Sleep(std::uint32_t ms)
{
    m_clock.sleep(ms);
}
