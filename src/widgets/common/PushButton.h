#pragma once

#include <QPushButton>

// A push button of the program's windows. It is never a dialog's default
// button, so Enter in an edit presses nothing; Enter or the keypad's Enter
// presses it while it has the focus, as Space does.
class PushButton : public QPushButton {
    Q_OBJECT

public:
    explicit PushButton(const QString &text, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
