#pragma once

// The icon in the desktop's notification area, present for the whole run:
// the timer window holds it from its start to its end.
class ITrayIcon {
public:
    virtual ~ITrayIcon() = default;
};
