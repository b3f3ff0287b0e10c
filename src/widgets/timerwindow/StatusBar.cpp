/*
 * Draws a two-part status bar from sunken labels that are placed by hand at each resize.
 */
#include "widgets/timerwindow/StatusBar.h"

#include <QLabel>

StatusBar::StatusBar(int firstPanelWidth, QWidget *parent)
    : QWidget(parent), m_firstPanelWidth(firstPanelWidth)
{
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("panel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setLineWidth(1);
        panel->setIndent(1);
        panel->setTextFormat(Qt::PlainText);
        m_panels[i] = panel;
    }
}

void StatusBar::setPanelText(int index, const QString &text)
{
    // A negative index becomes a huge unsigned one, so at() throws for it just as for 2 and above.
    m_panels.at(static_cast<std::size_t>(index))->setText(text);
}

void StatusBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int gap = 2;
    // With a first width of 168 in a bar 514 wide, panel 0 is 166 wide and panel 1 takes 346 from
    // x = 168.
    m_panels[0]->setGeometry(0, gap, m_firstPanelWidth - gap, height() - gap);
    m_panels[1]->setGeometry(m_firstPanelWidth, gap, width() - m_firstPanelWidth, height() - gap);
}
