/*
 * Sets up fixed-size dialogs and places labels and windows for them. fixedDialog() comes before
 * the builders, because the labels inherit the window's font as they are made and caption()
 * measures its text with it.
 */
#include "widgets/settingsdialog/DialogControls.h"

#include "widgets/common/WindowLook.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

namespace DialogControls {

void fixedDialog(QWidget *window, const QString &name, const QString &title, QSize clientSize)
{
    window->setObjectName(name);
    window->setWindowTitle(title);
    // CustomizeWindowHint switches off the default title bar buttons, leaving just the hints
    // listed here.
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window->setFont(WindowLook::dialogFont());
    window->setFixedSize(clientSize);
}

QLabel *caption(QWidget *parent, const QString &name, const QString &text, QPoint pos, QWidget *buddy)
{
    QLabel *label = WindowLook::label(text, parent, pos);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

QLabel *note(QWidget *parent, const QString &name, const QString &text, const QRect &geometry)
{
    auto *label = placed<QLabel>(parent, name, geometry, text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void centreOnDesktop(QWidget *window)
{
    // The frame the desktop puts around a window is known once the window is
    // on screen; that of another window of the program stands in for it.
    QSize frame = window->size();
    // One framed window is enough. If none is found, the bare window size is centred.
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible() && other->frameGeometry().size() != other->size()) {
            frame += other->frameGeometry().size() - other->size();
            break;
        }
    }
    // This spans all screens and may start at a negative position, hence the added x() and y(). On
    // a 1920 x 1080 desktop at 0,0 a frame of 587 x 434 goes to 666,323.
    const QRect desktop = window->screen()->virtualGeometry();
    window->move(desktop.x() + (desktop.width() - frame.width()) / 2,
                 desktop.y() + (desktop.height() - frame.height()) / 2);
}

} // namespace DialogControls
