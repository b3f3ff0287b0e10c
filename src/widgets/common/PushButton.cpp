/*
 * Turns Enter into a click on the focused button and leaves other keys to QPushButton.
 */
#include "widgets/common/PushButton.h"

#include <QKeyEvent>

PushButton::PushButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    setAutoDefault(false);
}

void PushButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, so that bit is ignored; Ctrl+Enter goes to the
    // base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A held key clicks once; its repeats are swallowed.
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}
