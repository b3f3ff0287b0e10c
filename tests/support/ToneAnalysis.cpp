/*
 * Turns recorded samples into a list of tones. Raw bytes are put together into samples and
 * averaged to mono, and findTones then passes over them twice: once for the loudest, from which it
 * derives its level, and once to gather loud stretches. Each stretch that is long enough goes to
 * zeroCrossingFrequency. Positions are frame indexes into the mono samples, with ends exclusive.
 */
#include "ToneAnalysis.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace ToneAnalysis {

std::vector<std::int16_t> readRawS16(const std::string &path, int channels)
{
    if (channels < 1)
        throw std::runtime_error("channel count must be at least 1");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    in.seekg(0, std::ios::end);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // An odd last byte is dropped by the division.
    std::vector<std::int16_t> interleaved(bytes.size() / 2);
    for (std::size_t i = 0; i < interleaved.size(); ++i)
        interleaved[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return mixDown(interleaved, channels);
}

std::vector<std::int16_t> mixDown(const std::vector<std::int16_t> &interleaved, int channels)
{
    const auto width = static_cast<std::size_t>(channels);
    // An incomplete last frame is dropped: 7 samples in 2 channels make 3 frames. The channel
    // count divides here, so it must not be 0.
    std::vector<std::int16_t> mono(interleaved.size() / width);
    for (std::size_t frame = 0; frame < mono.size(); ++frame) {
        long sum = 0;
        for (std::size_t c = 0; c < width; ++c)
            sum += interleaved[frame * width + c];
        // Divided by the signed count, as width would turn a negative sum into a huge unsigned
        // number.
        mono[frame] = static_cast<std::int16_t>(sum / channels);
    }
    return mono;
}

std::vector<ToneSegment> findTones(const std::vector<std::int16_t> &mono, int rate, const Options &options)
{
    int peak = 0;
    // Widened to int first, because the magnitude of -32768 does not fit 16 bits.
    for (const std::int16_t s : mono)
        peak = std::max(peak, std::abs(int{s}));
    const int level = std::max(options.minLevel, static_cast<int>(options.threshold * peak));
    const auto bridge = static_cast<std::size_t>(options.bridgeMs * rate / 1000.0);
    const auto minLength = static_cast<std::size_t>(options.minLengthMs * rate / 1000.0);

    std::vector<ToneSegment> segments;
    auto finish = [&](std::size_t start, std::size_t end) {
        if (end - start >= minLength)
            segments.push_back({start, end, zeroCrossingFrequency(mono, start, end, rate)});
    };
    bool inSegment = false;
    std::size_t start = 0;
    std::size_t lastLoud = 0;
    for (std::size_t i = 0; i < mono.size(); ++i) {
        if (std::abs(int{mono[i]}) < level)
            continue;
        // A gap is judged only when the next loud frame comes. With a bridge of 480 frames, loud
        // frames 1000 and 1480 stay in one segment, while 1481 would start another; the quiet
        // frames between belong to neither.
        if (inSegment && i - lastLoud > bridge) {
            finish(start, lastLoud + 1);
            inSegment = false;
        }
        if (!inSegment) {
            inSegment = true;
            start = i;
        }
        lastLoud = i;
    }
    if (inSegment)
        finish(start, lastLoud + 1);
    return segments;
}

double zeroCrossingFrequency(const std::vector<std::int16_t> &mono, std::size_t begin, std::size_t end,
                             int rate)
{
    double first = -1.0;
    double last = -1.0;
    int crossings = 0;
    // Starts at 1 at the earliest, since each step looks back one sample.
    for (std::size_t i = std::max<std::size_t>(begin, 1); i < end; ++i) {
        const int before = mono[i - 1];
        const int after = mono[i];
        // The signs differ, so the divisor below is at least 1. From -100 at frame 7 to 300 at
        // frame 8 the crossing is at 7.25.
        if (before < 0 && after >= 0) {
            // Where the straight line between the two samples meets zero.
            const double at = double(i - 1) + double(-before) / double(after - before);
            if (crossings == 0)
                first = at;
            last = at;
            ++crossings;
        }
    }
    if (crossings < 2 || last <= first)
        return 0.0;
    // One period fewer than crossings lies between the first and the last: 5 crossings over 192
    // frames at 48000 Hz give 4 * 48000 / 192 = 1000 Hz.
    return (crossings - 1) * double(rate) / (last - first);
}

} // namespace ToneAnalysis
