#pragma once

#include "base/StderrNotice.h"
#include "sound/sdl/SdlAudioThread.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <optional>
#include <utility>

// The one audio device of the program, opened through SDL2_mixer (in
// MixerFormat) only while sound is due: an open device costs processor time
// even when it is silent. Users acquire it before a sound and release it once
// the sound has ended; after the last release it stays open for a linger, so
// that a series of tones shares one open device (closing takes some 70 ms).
//
// Where no device can be opened, acquire() says so once on stderr and fails;
// it tries again after kRetryPause. The sound server is reached only from an
// SdlAudioThread: opening waits for it at most kServerWait (the window
// answering meanwhile), closing at most kCloseWait.
//
// For the GUI thread; only one may exist at a time (the mixer is process-wide).
class MixerDevice : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDefaultLinger{1500};
    static constexpr std::chrono::seconds kRetryPause{10};
    static constexpr std::chrono::seconds kServerWait{3};
    static constexpr std::chrono::milliseconds kCloseWait{300};

    explicit MixerDevice(std::chrono::milliseconds linger = kDefaultLinger);
    ~MixerDevice() override;

    // Opens the device when it is not open yet and counts one more user;
    // false when none can be opened (see lastError()).
    bool acquire();
    // One user less; the last one starts the linger.
    void release();
    // Closes the device now if nobody holds it (what the linger ends in).
    void closeIfUnused();

    bool isOpen() const { return m_open; }
    // Why the last attempt to open the device failed; empty when it did not.
    const QString &lastError() const { return m_lastError; }

    // Whether a sound could not be heard since the last call: acquire()
    // failed, or a user said so.
    bool takeFailure() { return std::exchange(m_soundFailed, false); }
    void noteFailure() { m_soundFailed = true; }
    // The device has taken nothing for a while: the sound server hangs.
    void noteStall();

signals:
    // A sound on one of the mixer's channels ended.
    void soundFinished();

private:
    bool open();
    void close();
    bool refuse(const QString &error);

    QTimer m_lingerTimer;
    bool m_open = false;
    int m_users = 0;
    QString m_lastError;
    StderrNotice m_failureNotice;
    StderrNotice m_stallNotice;
    bool m_soundFailed = false;
    std::optional<std::chrono::steady_clock::time_point> m_failedAt;
    SdlAudioThread m_thread;
};
