#include "widgets/settingsdialog/DialogControls.h"

#include "widgets/common/PushButton.h"
#include "widgets/common/WindowLook.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

namespace DialogControls {

void fixedDialog(QWidget *window, const QString &name, const QString &title, QSize clientSize)
{
    window->setObjectName(name);
    window->setWindowTitle(title);
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window->setFont(WindowLook::dialogFont());
    window->setFixedSize(clientSize);
}

QFrame *bevel(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(geometry);
    return frame;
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
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(geometry);
    return label;
}

QLineEdit *edit(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    return edit;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &text, const QRect &geometry)
{
    auto *button = new PushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

QToolButton *pictureButton(QWidget *parent, const QString &name, const QIcon &picture, const QRect &geometry,
                           const QString &toolTip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setIcon(picture);
    button->setIconSize(QSize(32, 32));
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    return button;
}

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &text, const QRect &geometry)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(true);
    box->setGeometry(geometry);
    return box;
}

QRadioButton *boldRadioButton(QWidget *parent, const QString &name, const QString &text,
                              const QRect &geometry)
{
    auto *radio = new QRadioButton(text, parent);
    radio->setObjectName(name);
    QFont bold = radio->font();
    bold.setBold(true);
    radio->setFont(bold);
    radio->setGeometry(geometry);
    return radio;
}

void centreOnDesktop(QWidget *window)
{
    // The frame the desktop puts around a window is known once the window is
    // on screen; that of another window of the program stands in for it.
    QSize frame = window->size();
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible() && other->frameGeometry().size() != other->size()) {
            frame += other->frameGeometry().size() - other->size();
            break;
        }
    }
    const QRect desktop = window->screen()->virtualGeometry();
    window->move(desktop.x() + (desktop.width() - frame.width()) / 2,
                 desktop.y() + (desktop.height() - frame.height()) / 2);
}

} // namespace DialogControls
