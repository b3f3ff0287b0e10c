#pragma once

#include <QPushButton>

// A push button of the program's dialogs. It is never the dialog's default
// button, so Enter in an edit presses nothing; Enter or the keypad's Enter
// presses it while it has the focus, as Space does.
class DialogButton : public QPushButton {
    Q_OBJECT

public:
    DialogButton(const QString &text, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
