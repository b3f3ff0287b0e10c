#pragma once

#include "sound/sdl/MixerFormat.h"
#include "ToneAnalysis.h"

#include <SDL_mixer.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <vector>

// Sends SDL's audio to its disk driver: the samples the device plays land in
// a raw file (in the device's format) in a fresh temporary folder, which SDL
// truncates each time the device opens. The driver keeps real time: tones
// last their duration on the wall clock anyway, and at full speed the driver
// would write some 30 MB of silence a second while the device is open.
class DiskAudio {
public:
    DiskAudio()
    {
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(path()));
        qunsetenv("SDL_DISKAUDIODELAY");
    }

    QString path() const { return m_dir.filePath(QStringLiteral("out.raw")); }

    std::vector<std::int16_t> samples() const
    {
        return ToneAnalysis::readRawS16(QFile::encodeName(path()).toStdString(), MixerFormat::kChannels);
    }

    std::vector<ToneAnalysis::ToneSegment> tones() const
    {
        return ToneAnalysis::findTones(samples(), MixerFormat::kSampleRate);
    }

    static double ms(std::size_t frames) { return 1000.0 * double(frames) / MixerFormat::kSampleRate; }

private:
    QTemporaryDir m_dir;
};

// The mixer's channels that play; none while it is closed.
inline int playingChannels()
{
    return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0 ? Mix_Playing(-1) : 0;
}
