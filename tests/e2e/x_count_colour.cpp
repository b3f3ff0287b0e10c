// x_count_colour <title prefix> <RRGGBB> [place]: how many pixels of the first
// window whose title starts with the prefix have exactly that colour, as the
// X server shows them now; with "place" also the middle of those pixels ("x y"
// in the window, after the count). Exit code 1 when there is no such window or
// it is not on screen.
#include "XWindows.h"

#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char *argv[])
{
    const bool place = argc == 4 && std::strcmp(argv[3], "place") == 0;
    if (argc != 3 && !place) {
        std::fprintf(stderr, "usage: %s <title prefix> <RRGGBB> [place]\n", argv[0]);
        return 2;
    }
    const unsigned long wanted = std::strtoul(argv[2], nullptr, 16);
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open display\n");
        return 2;
    }
    std::vector<Window> windows;
    findWindows(display, DefaultRootWindow(display), argv[1], windows);
    XWindowAttributes attributes{};
    if (windows.empty() || !XGetWindowAttributes(display, windows.front(), &attributes) ||
        attributes.map_state != IsViewable) {
        std::fprintf(stderr, "no such window on screen\n");
        XCloseDisplay(display);
        return 1;
    }
    XImage *image = XGetImage(display, windows.front(), 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) {
        XCloseDisplay(display);
        return 1;
    }
    long count = 0, xSum = 0, ySum = 0;
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            if ((XGetPixel(image, x, y) & 0xFFFFFF) == wanted) {
                ++count;
                xSum += x;
                ySum += y;
            }
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    if (place && count > 0)
        std::printf("%ld %ld %ld\n", count, xSum / count, ySum / count);
    else
        std::printf("%ld\n", count);
    return 0;
}
