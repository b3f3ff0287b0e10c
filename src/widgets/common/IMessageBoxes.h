#pragma once

#include <QString>

// The program's modal message boxes. Each returns when the user has
// confirmed it; events, the countdown's ticks among them, go on meanwhile.
class IMessageBoxes {
public:
    virtual ~IMessageBoxes() = default;
    // Error icon, one OK button.
    virtual void showError(const QString &caption, const QString &text) = 0;
    // No icon, one OK button that Enter and Escape press, centred on the screen.
    virtual void showInformation(const QString &caption, const QString &text) = 0;
};
