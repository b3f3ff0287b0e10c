#include "TrackBar.h"

#include <QKeyEvent>
#include <QMouseEvent>

TrackBar::TrackBar(QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
{
    connect(this, &QSlider::valueChanged, this, &TrackBar::change);
    connect(this, &QSlider::actionTriggered, this, &TrackBar::onActionTriggered);
}

void TrackBar::onActionTriggered(int action)
{
    // A step that leaves the position where it was brings no valueChanged; it
    // is a user action all the same. (sliderPosition already holds the
    // position the action leads to.)
    if (action != SliderNoAction && action != SliderMove && sliderPosition() == value())
        emit change();
}

void TrackBar::keyPressEvent(QKeyEvent *event)
{
    QSlider::keyPressEvent(event);
    if (event->isAccepted())
        m_keyActionPending = true;
}

void TrackBar::keyReleaseEvent(QKeyEvent *event)
{
    QSlider::keyReleaseEvent(event);
    if (m_keyActionPending && !event->isAutoRepeat()) {
        m_keyActionPending = false;
        emit change(); // the end of the key action
    }
}

void TrackBar::mouseReleaseEvent(QMouseEvent *event)
{
    QSlider::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit change(); // the end of a click or a drag
}
