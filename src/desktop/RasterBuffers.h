#pragma once

// The program paints every window in shared memory. Under Wayland, Qt 6.4
// nevertheless loads its EGL client buffer integration (the GL driver, and
// with Mesa's software driver LLVM: some 50 MB) as soon as the first window
// shows, only to ask it whether a window may have Qt's own title bar.
// RasterBuffers hands Qt a buffer integration of the program's own that
// answers yes and has no GL, so that the title bar, and the window's look,
// stay as they are and no GL library is loaded. (From Qt 6.8 on, Qt itself no
// longer loads an integration for that question.)
namespace RasterBuffers {

// Under Wayland, once the application object is there and before the first
// window shows: loads the integration's module (zieh-wayland-buffers, found
// as the sound module is) and has Qt take it. Where the environment names a
// buffer integration (QT_WAYLAND_CLIENT_BUFFER_INTEGRATION), that one stays.
// Under X11 it does nothing: the module links Qt's Wayland library, which
// the program there does without.
void install();

} // namespace RasterBuffers
