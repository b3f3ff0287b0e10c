// x_count_colour <title prefix> <RRGGBB>: how many pixels of the first window
// whose title starts with the prefix have exactly that colour, as the X
// server shows them now. Exit code 1 when there is no such window or it is
// not on screen.
#include "XWindows.h"

#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <title prefix> <RRGGBB>\n", argv[0]);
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
    long count = 0;
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            if ((XGetPixel(image, x, y) & 0xFFFFFF) == wanted)
                ++count;
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    std::printf("%ld\n", count);
    return 0;
}
