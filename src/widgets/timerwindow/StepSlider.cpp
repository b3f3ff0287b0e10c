#include "widgets/timerwindow/StepSlider.h"

#include "timer/Countdown.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// The slider as screen readers see it. AT-SPI readers (Orca) read a slider's
// value as its bare number, and Qt offers no value text for it; they read a
// spin button's value as its text. So the slider is offered as a spin button:
// a control whose value steps up and down with the arrow keys (as the
// slider's does), with the value as its text, and the position as its number
// for tools that set it.
class StepSliderAccessible : public QAccessibleWidget,
                             public QAccessibleValueInterface,
                             public QAccessibleTextInterface {
public:
    explicit StepSliderAccessible(StepSlider *slider) : QAccessibleWidget(slider, QAccessible::SpinBox) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return slider()->valueText();
        return QAccessibleWidget::text(t);
    }

    // QAccessibleValueInterface
    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant &value) override { slider()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return slider()->singleStep(); }

    // QAccessibleTextInterface: the value text, read only, nothing selected.
    QString text(int startOffset, int endOffset) const override
    {
        return slider()->valueText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(slider()->valueText().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return QString();
    }

private:
    StepSlider *slider() const { return static_cast<StepSlider *>(widget()); }
};

QAccessibleInterface *createAccessible(const QString &, QObject *object)
{
    auto *slider = qobject_cast<StepSlider *>(object);
    return slider ? new StepSliderAccessible(slider) : nullptr;
}

} // namespace

StepSlider::StepSlider(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    [[maybe_unused]] static const bool accessibleInstalled =
        (QAccessible::installFactory(createAccessible), true);
    connect(this, &QSlider::valueChanged, this, &StepSlider::changed);
    connect(this, &QSlider::actionTriggered, this, [this](int action) {
        // A step that leaves the position where it was brings no valueChanged;
        // it is a user action all the same. (sliderPosition already holds the
        // position the action leads to.)
        if (action != SliderNoAction && action != SliderMove && sliderPosition() == value())
            emit changed();
    });
}

QString StepSlider::valueText() const
{
    return Countdown::timeText(Countdown::secondsAt(value()));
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
