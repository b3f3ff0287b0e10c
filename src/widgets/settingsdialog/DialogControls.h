#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QLabel;
class QWidget;

// Builders for the controls of the program's dialogs, each placed at a fixed
// spot of its parent and named for tests and tools; and the dialogs' place.
namespace DialogControls {

// A window with a dialog's border: the given size, fixed, and of the title
// bar's buttons only the close button; the program's font.
void fixedDialog(QWidget *window, const QString &name, const QString &title, QSize clientSize);
// A control made from the given arguments, followed by its parent.
template <typename Control, typename... Args>
Control *placed(QWidget *parent, const QString &name, const QRect &geometry, const Args &...args)
{
    auto *control = new Control(args..., parent);
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}
// A label as wide as its text; screen readers name the buddy after it.
QLabel *caption(QWidget *parent, const QString &name, const QString &text, QPoint pos, QWidget *buddy);
// A word-wrapped plain-text label.
QLabel *note(QWidget *parent, const QString &name, const QString &text, const QRect &geometry);

// Moves a window that is not shown yet so that its frame will be centred on
// the whole desktop.
void centreOnDesktop(QWidget *window);

} // namespace DialogControls
