// A library planted where a careless program might look for its sound
// module: loading it leaves a mark in the file named by PLANTED_MARK.
#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((constructor)) void leaveMark()
{
    if (const char *mark = std::getenv("PLANTED_MARK")) {
        if (std::FILE *f = std::fopen(mark, "w"))
            std::fclose(f);
    }
}

} // namespace

extern "C" void *ziehwart_create_sound_backend(void *)
{
    return nullptr;
}
