#pragma once

#include "base/StderrNotice.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <optional>
#include <utility>

// The one audio device of the program, opened through SDL2_mixer only while
// sound is due: an open device costs processor time even when it is silent.
// Whoever is about to make a sound acquires it and releases it once the sound
// has ended; after the last release the device stays open for a short linger
// (so that a series of tones shares one open device, since closing it takes
// some 70 ms) and is then closed by a timer on this object's thread.
//
// Where no device can be opened, acquire() says so once on stderr and fails;
// the callers then stay silent. It tries again after a pause.
//
// All members are for the GUI thread. Only one MixerDevice may exist at a
// time: the mixer behind it is a single, process-wide one.
class MixerDevice : public QObject {
    Q_OBJECT

public:
    // The format the device is opened with (SDL converts when the hardware
    // wants another): 16-bit signed samples in the machine's byte order.
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    // A buffer of 50 ms, large enough that a busy desktop does not starve
    // the device: tones are placed in the stream ahead of time, so the
    // buffer costs them no precision. 2205 frames are exactly 50 ms: SDL's
    // disk driver paces itself by whole milliseconds a buffer, so recordings
    // made with it keep real time.
    static constexpr int kBufferFrames = 2205;

    static constexpr std::chrono::milliseconds kDefaultLinger{1500};
    static constexpr std::chrono::seconds kRetryPause{10};

    explicit MixerDevice(std::chrono::milliseconds linger = kDefaultLinger, QObject *parent = nullptr);
    ~MixerDevice() override;

    MixerDevice(const MixerDevice &) = delete;
    MixerDevice &operator=(const MixerDevice &) = delete;

    // Opens the device when it is not open yet and counts one more user.
    // False when no device can be opened (see lastError()); then nothing is
    // counted.
    bool acquire();
    // One user less; the last one starts the linger, or closes the device at
    // once when the linger is zero.
    void release();
    // Closes the device now if nobody holds it (what the linger ends in).
    void closeIfUnused();

    bool isOpen() const { return m_open; }
    // Why the last attempt to open the device failed; empty when it did not.
    const QString &lastError() const { return m_lastError; }

    // A sound could not be heard: acquire() failed, or a user of the device
    // says so (noteFailure()). takeFailure() tells whether that happened since
    // it was last asked.
    void noteFailure() { m_soundFailed = true; }
    bool takeFailure() { return std::exchange(m_soundFailed, false); }

signals:
    // The music stream ended by itself; delivered on this object's thread.
    void musicFinished();

private:
    bool open();
    void close();
    bool refuse(const QString &error);
    static void forwardMusicFinished();

    std::chrono::milliseconds m_linger;
    QTimer m_lingerTimer;
    bool m_open = false;
    int m_users = 0;
    QString m_lastError;
    StderrNotice m_failureNotice;
    bool m_soundFailed = false;
    std::optional<std::chrono::steady_clock::time_point> m_failedAt;
};
