/*
 * Builds the run-time panel from children at fixed pixel places: a caption, the slider and a row
 * of minute labels. The constructor does the whole setup, and setCaption later swaps the caption's
 * text.
 */
#include "widgets/timerwindow/RunTimePanel.h"

#include "timer/Countdown.h"
#include "widgets/common/WindowLook.h"
#include "widgets/timerwindow/StepSlider.h"

#include <QLabel>

RunTimePanel::RunTimePanel(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    m_caption = WindowLook::label(QStringLiteral("Laufzeit einstellen:"), this, QPoint(16, 8));
    m_caption->setObjectName(QStringLiteral("sliderLabel"));

    m_slider = new StepSlider(this);
    m_slider->setObjectName(QStringLiteral("slider"));
    m_slider->setGeometry(8, 32, 297, 33);
    m_slider->setRange(0, Countdown::kLastPosition);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(2);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(1);
    m_slider->setToolTip(QStringLiteral("1 Teilstrich = %1 Sekunden").arg(Countdown::kSecondsPerStep));
    // A screen reader names it and reads its run time as the window shows it.
    m_slider->setAccessibleName(QStringLiteral("Laufzeit"));
    m_slider->setValueText([](int position) { return Countdown::timeText(Countdown::secondsAt(position)); });

    // A minute is four slider positions of 15 seconds. The gaps of 26 to 28 pixels are about 27.3
    // rounded to whole pixels, so they follow no even step.
    const int scaleLefts[] = {17, 43, 71, 98, 126, 153, 180, 208, 235, 263};
    for (int minute = 0; minute < 10; ++minute)
        WindowLook::label(QString::number(minute), this, QPoint(scaleLefts[minute], 64));
    WindowLook::label(QStringLiteral("10 Min."), this, QPoint(289, 64));
}

void RunTimePanel::setCaption(const QString &caption)
{
    m_caption->setText(caption);
    // No layout sizes the label, so without this a longer caption would be cut off at the old
    // width.
    m_caption->adjustSize();
}
