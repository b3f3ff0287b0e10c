#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Test sound made to measure: tones and silences as 16-bit mono samples, and
// PCM wav files to hold them.
namespace TestSignals {

std::vector<std::int16_t> sine(double frequencyHz, int ms, int rate, std::int16_t amplitude = 12000);
// Starts with the high half of a period.
std::vector<std::int16_t> square(double frequencyHz, int ms, int rate, std::int16_t amplitude = 12000);
std::vector<std::int16_t> silence(int ms, int rate);
// Appends tail to head.
void append(std::vector<std::int16_t> &head, const std::vector<std::int16_t> &tail);
// The mono samples repeated into each of channels interleaved channels.
std::vector<std::int16_t> interleave(const std::vector<std::int16_t> &mono, int channels);

// The header of a 16-bit PCM wav file whose data chunk says it holds
// dataBytes, with the chunks given (each whole: id, size, body) between the
// format and the data.
std::string wavHeader(int rate, int channels, std::uint32_t dataBytes, const std::string &chunks = {});
// The samples as 16-bit little-endian values.
std::string pcm(const std::vector<std::int16_t> &interleaved);

// A 16-bit PCM wav file of the interleaved samples; false when it cannot be written.
bool writeWav(const std::string &path, const std::vector<std::int16_t> &interleaved, int rate, int channels);

// The samples as a raw file of 16-bit little-endian values.
bool writeRaw(const std::string &path, const std::vector<std::int16_t> &interleaved);

} // namespace TestSignals
