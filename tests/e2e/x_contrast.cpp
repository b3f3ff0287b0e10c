// x_contrast <title prefix> <x> <y> <width> <height>: the two most frequent
// colours of a rectangle of the first window whose title starts with the
// prefix, as the X server shows them now (for a text on a plain background:
// the background, and the solid middle of the strokes, not their smoothed
// edges), and their contrast ratio as the web's accessibility guidelines
// (WCAG 2) define it: "RRGGBB RRGGBB ratio". Exit code 1 when there is no such
// window on screen.
#include "XWindows.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

namespace {

double luminance(unsigned long rgb)
{
    const auto linear = [](unsigned long channel) {
        const double c = static_cast<double>(channel & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(rgb >> 16) + 0.7152 * linear(rgb >> 8) + 0.0722 * linear(rgb);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s <title prefix> <x> <y> <width> <height>\n", argv[0]);
        return 2;
    }
    const int left = std::atoi(argv[2]), top = std::atoi(argv[3]);
    const int width = std::atoi(argv[4]), height = std::atoi(argv[5]);
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open display\n");
        return 2;
    }
    std::vector<Window> windows;
    findWindows(display, DefaultRootWindow(display), argv[1], windows);
    XWindowAttributes attributes{};
    if (windows.empty() || !XGetWindowAttributes(display, windows.front(), &attributes) ||
        attributes.map_state != IsViewable || width <= 0 || height <= 0 || left < 0 || top < 0 ||
        left + width > attributes.width || top + height > attributes.height) {
        std::fprintf(stderr, "no such window on screen, or the rectangle is not inside it\n");
        XCloseDisplay(display);
        return 1;
    }
    XImage *image = XGetImage(display, windows.front(), left, top, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) {
        XCloseDisplay(display);
        return 1;
    }
    std::map<unsigned long, long> counts;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ++counts[XGetPixel(image, x, y) & 0xFFFFFF];
    XDestroyImage(image);
    XCloseDisplay(display);
    std::vector<std::pair<long, unsigned long>> byCount;
    for (const auto &[colour, count] : counts)
        byCount.emplace_back(count, colour);
    std::sort(byCount.rbegin(), byCount.rend());
    if (byCount.size() < 2) {
        std::fprintf(stderr, "the rectangle has one colour only\n");
        return 1;
    }
    const double a = luminance(byCount[0].second), b = luminance(byCount[1].second);
    std::printf("%06lX %06lX %.2f\n", byCount[0].second, byCount[1].second,
                (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
    return 0;
}
