#pragma once

#include "base/IEventPump.h"

#include <QString>

// The application object: its title is the text of the program's task-bar
// button (the main window's title here) and the caption of every message box.
class IApplication : public IEventPump {
public:
    virtual QString title() const = 0;
    virtual void setTitle(const QString &title) = 0;
    virtual void minimize() = 0;
    // Minimizes once the current handler has returned.
    virtual void minimizeLater() = 0;
    virtual void restore() = 0;      // when minimized
    virtual void bringToFront() = 0; // the last active window, when visible and enabled
    virtual void terminate() = 0;    // ends the event loop
    // Ends every open modal box or dialog as cancelled.
    virtual void closeModalWindows() = 0;
    // Gives the window system a moment to show the main window just
    // restored, until it is on screen: delivers window events, but no user
    // input, sleeping in between.
    virtual void letWindowSystemCatchUp() = 0;
};
