// Lists the tones in a raw recording of 16-bit little-endian samples, one
// line a tone: its start and length in milliseconds and its frequency in Hz.
//
//   tone_report <raw file> <rate> <channels>

#include "ToneAnalysis.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

bool parsePositive(const char *text, int &value)
{
    char *end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < 1 || parsed > 1'000'000)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    int rate = 0;
    int channels = 0;
    if (argc != 4 || !parsePositive(argv[2], rate) || !parsePositive(argv[3], channels)) {
        std::fprintf(stderr, "usage: tone_report <raw file> <rate> <channels>\n");
        return 2;
    }
    try {
        const auto mono = ToneAnalysis::readRawS16(argv[1], channels);
        for (const auto &tone : ToneAnalysis::findTones(mono, rate))
            std::printf("%.1f %.1f %.1f\n", tone.startMs(rate), tone.lengthMs(rate), tone.frequencyHz);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tone_report: %s\n", e.what());
        return 1;
    }
    return 0;
}
