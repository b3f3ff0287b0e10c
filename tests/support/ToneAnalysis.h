#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Finds the tones in recorded sound: stretches whose level stays above a
// threshold, with their position, length and frequency.
namespace ToneAnalysis {

struct ToneSegment {
    std::size_t startFrame; // first frame above the threshold
    std::size_t endFrame;   // one past the last frame above it
    double frequencyHz;     // from the rising zero crossings; 0 with fewer than two

    double startMs(int rate) const { return 1000.0 * double(startFrame) / rate; }
    double lengthMs(int rate) const { return 1000.0 * double(endFrame - startFrame) / rate; }
};

struct Options {
    // A frame is loud when its magnitude reaches this share of the loudest
    // frame, and at least minLevel.
    double threshold = 0.1;
    int minLevel = 100;
    // Quiet stretches shorter than this do not end a segment (a sine passes
    // zero twice a period).
    double bridgeMs = 10.0;
    // Segments shorter than this are dropped as clicks.
    double minLengthMs = 1.0;
};

// The samples of a raw file of interleaved 16-bit little-endian frames,
// mixed down to one channel. Throws std::runtime_error when it cannot be read.
std::vector<std::int16_t> readRawS16(const std::string &path, int channels);

// Interleaved frames averaged to one channel.
std::vector<std::int16_t> mixDown(const std::vector<std::int16_t> &interleaved, int channels);

std::vector<ToneSegment> findTones(const std::vector<std::int16_t> &mono, int rate,
                                   const Options &options = {});

// The frequency of samples [begin, end) from the distance between its first
// and last rising zero crossing; 0 when it has fewer than two.
double zeroCrossingFrequency(const std::vector<std::int16_t> &mono, std::size_t begin, std::size_t end,
                             int rate);

} // namespace ToneAnalysis
