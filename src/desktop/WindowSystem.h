#pragma once

// What the window system lets a program do with its own windows.
class WindowSystem {
public:
    // False under Wayland: a program neither learns where its window is nor
    // places it, and may not restore or raise it on its own.
    static bool managesOwnWindows();
};
