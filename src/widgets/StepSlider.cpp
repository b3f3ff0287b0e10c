#include "widgets/StepSlider.h"

#include <QKeyEvent>
#include <QMouseEvent>

StepSlider::StepSlider(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    connect(this, &QSlider::valueChanged, this, &StepSlider::changed);
    connect(this, &QSlider::actionTriggered, this, &StepSlider::onActionTriggered);
}

void StepSlider::onActionTriggered(int action)
{
    // A step that leaves the position where it was brings no valueChanged; it
    // is a user action all the same. (sliderPosition already holds the
    // position the action leads to.)
    if (action != SliderNoAction && action != SliderMove && sliderPosition() == value())
        emit changed();
}

void StepSlider::keyPressEvent(QKeyEvent *event)
{
    QSlider::keyPressEvent(event);
    if (event->isAccepted())
        m_keyActionPending = true;
}

void StepSlider::keyReleaseEvent(QKeyEvent *event)
{
    QSlider::keyReleaseEvent(event);
    if (m_keyActionPending && !event->isAutoRepeat()) {
        m_keyActionPending = false;
        emit changed(); // the end of the key action
    }
}

void StepSlider::mouseReleaseEvent(QMouseEvent *event)
{
    QSlider::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit changed(); // the end of a click or a drag
}
