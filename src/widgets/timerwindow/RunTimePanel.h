#pragma once

#include <QFrame>

class QLabel;
class StepSlider;

// The panel where the run time is chosen: a caption, a slider of 41
// positions of 15 seconds each (0 to 10 minutes) and its minute scale.
class RunTimePanel : public QFrame {
    Q_OBJECT

public:
    explicit RunTimePanel(QWidget *parent = nullptr);

    StepSlider *slider() const { return m_slider; }
    void setCaption(const QString &caption);

private:
    QLabel *m_caption = nullptr;
    StepSlider *m_slider = nullptr;
};
