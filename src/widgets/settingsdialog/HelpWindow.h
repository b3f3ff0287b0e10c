#pragma once

#include <QDialog>

// The window that explains the one-click start: four paragraphs and a
// "Schließen" button. One window for the whole run; closing it (the button,
// the title bar or Escape) only hides it, and it comes back at its last
// place.
class HelpWindow : public QDialog {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // Shows the window and brings it to the front, usable beside the given
    // dialog even while that one is modal.
    void showBeside(QWidget *dialog);
    // Makes it a window of its own again: a modal dialog shown from now on
    // blocks it like the program's other windows.
    void standAlone();

    static constexpr QPoint kFirstPlace{298, 106};

private:
    // Whom the window belongs to; the desktop learns of a change only when
    // the window is shown anew.
    void belongTo(QWindow *owner);
};
