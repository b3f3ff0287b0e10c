#pragma once

#include <QWidget>

#include <array>

class QLabel;

// A status bar of two sunken panels: panel 0 has a fixed width, panel 1 (the
// last) reaches to the right edge. The panels are labels named "panel0" and
// "panel1".
class StatusBar : public QWidget {
    Q_OBJECT

public:
    explicit StatusBar(int firstPanelWidth, QWidget *parent = nullptr);

    void setPanelText(int index, const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_firstPanelWidth;
    std::array<QLabel *, 2> m_panels{};
};
