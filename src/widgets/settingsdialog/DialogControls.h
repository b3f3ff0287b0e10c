#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QCheckBox;
class QFrame;
class QIcon;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

// Builders for the controls of the program's dialogs, each placed at a fixed
// spot of its parent and named for tests and tools; and the dialogs' place.
namespace DialogControls {

// A window with a dialog's border: the given size, fixed, and of the title
// bar's buttons only the close button; the program's font.
void fixedDialog(QWidget *window, const QString &name, const QString &title, QSize clientSize);
// A sunken box that groups the controls drawn over it.
QFrame *bevel(QWidget *parent, const QString &name, const QRect &geometry);
// A label as wide as its text; screen readers name the buddy after it.
QLabel *caption(QWidget *parent, const QString &name, const QString &text, QPoint pos, QWidget *buddy);
// A word-wrapped plain-text label.
QLabel *note(QWidget *parent, const QString &name, const QString &text, const QRect &geometry);
QLineEdit *edit(QWidget *parent, const QString &name, const QRect &geometry);
// A push button that is never the default: Enter in an edit does not press
// it; Enter on the button itself does (PushButton).
QPushButton *button(QWidget *parent, const QString &name, const QString &text, const QRect &geometry);
// A button that shows a picture (at most 32 x 32) and takes no focus; its
// tooltip names it for screen readers too.
QToolButton *pictureButton(QWidget *parent, const QString &name, const QIcon &picture, const QRect &geometry,
                           const QString &toolTip);
// Checked from the start.
QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &text, const QRect &geometry);
// In bold; the radio buttons of one parent exclude each other.
QRadioButton *boldRadioButton(QWidget *parent, const QString &name, const QString &text,
                              const QRect &geometry);

// Moves a window that is not shown yet so that its frame will be centred on
// the whole desktop.
void centreOnDesktop(QWidget *window);

} // namespace DialogControls
