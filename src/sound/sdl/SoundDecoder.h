#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

class SoundFileSource;

// Decodes a sound file in a process of its own, zieh-sound-decode, so that a
// decoder that faults on a damaged file ends that process and never the
// program: the file then counts as damaged. The decoding may take at most
// kTimeLimit and yields at most the first kMaxSeconds of the sound, as raw
// samples in the device's format (MixerFormat). While it runs, events are
// delivered but no user input, so the window goes on answering; a program
// that is told to end meanwhile ends the decoding at once.
class SoundDecoder {
public:
    static constexpr int kMaxSeconds = 180;
    static constexpr std::chrono::seconds kTimeLimit{10};

    struct Result {
        QByteArray samples; // empty when the file cannot be played
        QString error;      // why, in German; empty when the program is ending
    };

    // decoder: the path of zieh-sound-decode.
    explicit SoundDecoder(QString decoder) : m_decoder(std::move(decoder)) {}

    // The sound of the file that source has open, path being its name.
    Result decode(const SoundFileSource &source, const QString &path) const;

private:
    QString m_decoder;
};
