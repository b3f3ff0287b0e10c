/*
 * Watches the members' key presses through an event filter and their toggled signals to keep one
 * tab stop. An arrow key checks the neighbour, whose signal moves the tab stop, and then the focus
 * follows; a click or a change by the program moves the stop through the same signal.
 */
#include "widgets/settingsdialog/RadioGroup.h"

#include <QKeyEvent>
#include <QRadioButton>

#include <algorithm>
#include <utility>

RadioGroup::RadioGroup(const QList<QRadioButton *> &members, QObject *parent)
    : QObject(parent), m_members(members)
{
    for (QRadioButton *member : m_members) {
        member->installEventFilter(this);
        connect(member, &QRadioButton::toggled, this, &RadioGroup::updateTabStop);
    }
    updateTabStop();
}

void RadioGroup::updateTabStop()
{
    // An empty list gives a null stop, and the loop below then has nothing to do.
    const auto checked = std::ranges::find_if(std::as_const(m_members), &QRadioButton::isChecked);
    QRadioButton *stop = checked != m_members.cend() ? *checked : m_members.value(0);
    // A member out of the tab order can still take the focus by a click.
    for (QRadioButton *member : std::as_const(m_members))
        member->setFocusPolicy(member == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool RadioGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
    const bool backward = key == Qt::Key_Up || key == Qt::Key_Left;
    const qsizetype at = m_members.indexOf(qobject_cast<QRadioButton *>(watched));
    if ((!forward && !backward) || at < 0 || m_members.size() < 2)
        return false;
    const qsizetype count = m_members.size();
    // Adding count - 1 steps back without going negative: with three members, back from 0 gives (0
    // + 2) % 3 = 2, and forward from 2 gives 0.
    QRadioButton *target = m_members[(at + (forward ? 1 : count - 1)) % count];
    target->setChecked(true);
    target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // The key is used up, so the radio button's own arrow handling does not move a second time.
    return true;
}
