#pragma once

#include <QList>
#include <QObject>

class QRadioButton;

// The keyboard of a group of radio buttons, as in a form library: the group
// is one stop in the tab order, taken by its checked member, or by its first
// member while none is checked; the others are skipped. The arrow keys move
// to the next or previous member (round the group) and check the one they
// reach. A click still focuses and checks any member.
class RadioGroup : public QObject {
    Q_OBJECT

public:
    // The members in their order; they belong to the same parent and
    // exclude each other.
    RadioGroup(const QList<QRadioButton *> &members, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateTabStop();

    QList<QRadioButton *> m_members;
};
