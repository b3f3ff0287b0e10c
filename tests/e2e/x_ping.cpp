// x_ping <title prefix> <ms>: asks the first window whose title starts with
// the prefix for a sign of life the way a window manager does before it
// calls a window "not responding" (_NET_WM_PING), and waits for the answer.
// Exit code 0 when the window answered within the time, 1 when it did not,
// 2 when there is no display or no such window.
#include "XWindows.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/select.h>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <title prefix> <ms>\n", argv[0]);
        return 2;
    }
    const auto limit = std::chrono::milliseconds(std::atol(argv[2]));
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    std::vector<Window> windows;
    findWindows(display, root, argv[1], windows);
    if (windows.empty()) {
        std::fprintf(stderr, "no window titled %s...\n", argv[1]);
        XCloseDisplay(display);
        return 2;
    }
    // The answer is the same message, sent to the root window.
    XSelectInput(display, root, StructureNotifyMask);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    const long stamp = 4242;
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = windows.front();
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(ping);
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = static_cast<long>(windows.front());
    XSendEvent(display, windows.front(), False, NoEventMask, &event);
    XFlush(display);

    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        while (XPending(display)) {
            XEvent reply;
            XNextEvent(display, &reply);
            if (reply.type == ClientMessage && reply.xclient.message_type == protocols &&
                static_cast<Atom>(reply.xclient.data.l[0]) == ping && reply.xclient.data.l[1] == stamp &&
                reply.xclient.window == root) {
                XCloseDisplay(display);
                return 0;
            }
        }
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero())
            break;
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
        timeval timeout{static_cast<time_t>(us / 1000000), static_cast<suseconds_t>(us % 1000000)};
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(ConnectionNumber(display), &readable);
        select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &timeout);
    }
    XCloseDisplay(display);
    return 1;
}
