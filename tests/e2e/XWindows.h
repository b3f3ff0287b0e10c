#pragma once

// Finding the program's windows on an X server, for the end-to-end tools.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>
#include <vector>

inline std::string windowTitle(Display *display, Window window)
{
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char *>(data), count);
        XFree(data);
    }
    return title;
}

// Every window below parent (at any depth: a window manager puts the
// program's windows into frames of its own) whose title starts with prefix.
inline void findWindows(Display *display, Window parent, const std::string &prefix,
                        std::vector<Window> &found)
{
    Window root = 0, up = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i) {
        if (windowTitle(display, children[i]).rfind(prefix, 0) == 0)
            found.push_back(children[i]);
        else
            findWindows(display, children[i], prefix, found);
    }
    if (children)
        XFree(children);
}
