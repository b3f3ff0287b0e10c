#pragma once

// The icon in the desktop's notification area, present for the whole run.
class ITrayIcon {
public:
    virtual ~ITrayIcon() = default;
    // Minimizes the application once the current handler has returned.
    virtual void minimizeApplication() = 0;
};
