/*
 * Builds 16-bit test sound in memory and writes it as WAV or headerless PCM files. The generators
 * give mono samples, which append joins in time and interleave spreads over channels; pcm turns
 * them into bytes, and writeWav puts wavHeader in front. Samples carry no rate or channel count,
 * so the caller must pass matching values at each step.
 */
#include "TestSignals.h"

#include <cmath>
#include <fstream>
#include <numbers>

namespace TestSignals {

namespace {

// Low byte first, as WAV requires, whatever the byte order of the machine.
void put16(std::string &out, std::uint16_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void put32(std::string &out, std::uint32_t v)
{
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// Replaces an existing file. If it cannot be opened, the write does nothing and the result is
// false.
bool writeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bool(out);
}

} // namespace

std::vector<std::int16_t> sine(double frequencyHz, int ms, int rate, std::int16_t amplitude)
{
    // Widened before multiplying, since long sounds can exceed int; a partial sample is dropped,
    // so 1 ms at 22050 Hz gives 22.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(ms) * rate / 1000);
    for (std::size_t n = 0; n < samples.size(); ++n)
        samples[n] = static_cast<std::int16_t>(
            std::lround(amplitude * std::sin(2.0 * std::numbers::pi * frequencyHz * double(n) / rate)));
    return samples;
}

std::vector<std::int16_t> square(double frequencyHz, int ms, int rate, std::int16_t amplitude)
{
    std::vector<std::int16_t> samples(static_cast<std::size_t>(ms) * rate / 1000);
    for (std::size_t n = 0; n < samples.size(); ++n) {
        // Position within the period, from 0 up to 1. At 1000 Hz and a rate of 8000, samples 0 to
        // 3 are high and 4 to 7 low.
        const double phase = std::fmod(frequencyHz * double(n) / rate, 1.0);
        samples[n] = phase < 0.5 ? amplitude : static_cast<std::int16_t>(-amplitude);
    }
    return samples;
}

std::vector<std::int16_t> silence(int ms, int rate)
{
    return std::vector<std::int16_t>(static_cast<std::size_t>(ms) * rate / 1000, 0);
}

void append(std::vector<std::int16_t> &head, const std::vector<std::int16_t> &tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
}

// Repeats each sample once per channel: 1, 2 becomes 1, 1, 2, 2 for stereo.
std::vector<std::int16_t> interleave(const std::vector<std::int16_t> &mono, int channels)
{
    std::vector<std::int16_t> out;
    out.reserve(mono.size() * static_cast<std::size_t>(channels));
    for (const std::int16_t s : mono)
        out.insert(out.end(), static_cast<std::size_t>(channels), s);
    return out;
}

// The extra chunks go in unchanged between format and data, so they must bring their own ids and
// sizes. No samples are added here; dataBytes is only declared.
std::string wavHeader(int rate, int channels, std::uint32_t dataBytes, const std::string &chunks)
{
    const auto blockAlign = static_cast<std::uint16_t>(2 * channels);
    std::string out = "RIFF";
    // Counts everything after this field: "WAVE" 4, the format chunk 24, the extra chunks, the
    // data chunk's head 8 and the data. 1000 data bytes without extras give 1036.
    put32(out, static_cast<std::uint32_t>(4 + 24 + chunks.size() + 8) + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, static_cast<std::uint16_t>(channels));
    put32(out, static_cast<std::uint32_t>(rate));
    put32(out, static_cast<std::uint32_t>(rate) * blockAlign);
    put16(out, blockAlign);
    put16(out, 16);
    out += chunks;
    out += "data";
    put32(out, dataBytes);
    return out;
}

std::string pcm(const std::vector<std::int16_t> &interleaved)
{
    std::string out;
    out.reserve(interleaved.size() * 2);
    for (const std::int16_t s : interleaved)
        put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool writeWav(const std::string &path, const std::vector<std::int16_t> &interleaved, int rate, int channels)
{
    // The samples of all channels are already counted in the size, so the channel count does not
    // enter.
    const auto dataBytes = static_cast<std::uint32_t>(interleaved.size() * 2);
    return writeFile(path, wavHeader(rate, channels, dataBytes) + pcm(interleaved));
}

bool writeRaw(const std::string &path, const std::vector<std::int16_t> &interleaved)
{
    return writeFile(path, pcm(interleaved));
}

} // namespace TestSignals
