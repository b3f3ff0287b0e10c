// make_wav <path> <frequency Hz> <ms>: a 44.1 kHz stereo sine wav for the
// end-to-end tests of the sound-file alarm.
#include "TestSignals.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <path> <frequency Hz> <ms>\n", argv[0]);
        return 2;
    }
    const int rate = 44100;
    const auto mono = TestSignals::sine(std::atof(argv[2]), std::atoi(argv[3]), rate);
    return TestSignals::writeWav(argv[1], TestSignals::interleave(mono, 2), rate, 2) ? 0 : 1;
}
