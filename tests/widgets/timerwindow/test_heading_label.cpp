#include "GuiTestMain.h"
#include "TimerWindowHarness.h"
#include "widgets/timerwindow/HeadingLabel.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPalette>

namespace {

const QColor kMaroon(0x80, 0x00, 0x00);

// A palette whose window background (the heading's background) is the given
// colour, with text to match.
QPalette schemeOn(const QColor &background)
{
    QPalette palette(QApplication::palette());
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText,
                     HeadingLabel::contrast(background, Qt::white) > 4.5 ? Qt::white : Qt::black);
    return palette;
}

// Sets the application's colour scheme, as the desktop does: the widgets
// take it up as the event loop runs.
void useScheme(const QColor &background)
{
    QApplication::setPalette(schemeOn(background));
    QCoreApplication::processEvents();
}

// The heading as drawn: its background (the most frequent colour) and its
// text (the most frequent other colour: the strokes' solid middle, not their
// smoothed edges).
struct Drawn {
    QColor background;
    QColor text;
};
Drawn drawn(QWidget &heading)
{
    const QImage image = heading.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QList<std::pair<int, QRgb>> byCount;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        byCount.append({it.value(), it.key()});
    std::sort(byCount.begin(), byCount.end(), std::greater<>());
    if (byCount.size() < 2)
        return {};
    return {QColor(byCount[0].second), QColor(byCount[1].second)};
}

} // namespace

class TestHeadingLabel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_palette = QApplication::palette(); }
    void cleanup() { QApplication::setPalette(m_palette); }

    // Maroon where it reads; elsewhere the colour of maroon's hue nearest to
    // maroon that reads.
    void theColourOnABackground_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("maroon");
        QTest::newRow("white") << QColor(Qt::white) << true;
        QTest::newRow("button face") << QColor(0xf0, 0xf0, 0xf0) << true;
        QTest::newRow("Breeze") << QColor(0xef, 0xf0, 0xf1) << true;
        QTest::newRow("Breeze Dark") << QColor(0x31, 0x36, 0x3b) << false;
        QTest::newRow("Adwaita dark") << QColor(0x35, 0x35, 0x35) << false;
        QTest::newRow("black") << QColor(Qt::black) << false;
        QTest::newRow("maroon itself") << kMaroon << false;
        QTest::newRow("middle grey") << QColor(0x80, 0x80, 0x80) << false;
    }

    void theColourOnABackground()
    {
        QFETCH(QColor, background);
        QFETCH(bool, maroon);
        const QColor colour = HeadingLabel::colourOn(background);
        QVERIFY2(HeadingLabel::contrast(colour, background) >= 4.5, qPrintable(colour.name()));
        if (maroon) {
            QCOMPARE(colour, kMaroon);
            return;
        }
        QCOMPARE(colour.hslHue(), kMaroon.hslHue());
        QCOMPARE(colour.hslSaturation(), kMaroon.hslSaturation());
        // The nearest to maroon: one step of lightness back toward it does not read.
        const int back = colour.lightness() > kMaroon.lightness() ? -1 : 1;
        const QColor nearer =
            QColor::fromHsl(colour.hslHue(), colour.hslSaturation(), colour.lightness() + back);
        QVERIFY2(HeadingLabel::contrast(nearer, background) < 4.5, qPrintable(nearer.name()));
    }

    void theContrastRatio()
    {
        QCOMPARE(qRound(HeadingLabel::contrast(Qt::black, Qt::white) * 100), 2100);
        QCOMPARE(qRound(HeadingLabel::contrast(Qt::white, Qt::white) * 100), 100);
        QCOMPARE(qRound(HeadingLabel::contrast(kMaroon, Qt::white) * 100), 1095); // either way round
        QCOMPARE(qRound(HeadingLabel::contrast(Qt::white, kMaroon) * 100), 1095);
    }

    // The timer window's heading, as drawn in a light and in a dark colour
    // scheme, and after the scheme changes while the program runs; the alarm
    // message takes the same colour.
    void theHeadingReadsInEveryScheme()
    {
        useScheme(QColor(0xef, 0xf0, 0xf1));
        TimerWindowHarness h;
        h.writeIni(
            "[Grundeinstellungen]\r\nBeenden=0\r\nMinimieren=0\r\n[Voreinstellungen]\r\nTaste1Zeit=2\r\n");
        h.start();
        auto *heading = h.child<QLabel>(u"headingLabel"_qs);
        Drawn light = drawn(*heading);
        QCOMPARE(light.background, QColor(0xef, 0xf0, 0xf1));
        QCOMPARE(light.text, kMaroon);

        const QColor darkWindow(0x31, 0x36, 0x3b);
        useScheme(darkWindow);
        Drawn dark = drawn(*heading);
        QCOMPARE(dark.background, darkWindow);
        QVERIFY2(HeadingLabel::contrast(dark.text, darkWindow) >= 4.5, qPrintable(dark.text.name()));
        QCOMPARE(dark.text.hslHue(), 0);

        QTest::mouseClick(h.preset(1), Qt::LeftButton);
        for (int i = 0; i < 5 && h.heading() != u"Der Tee ist fertig!"_qs; ++i)
            h.tick();
        QCOMPARE(h.heading(), u"Der Tee ist fertig!"_qs);
        QCOMPARE(drawn(*heading).text, dark.text);

        useScheme(QColor(0xef, 0xf0, 0xf1));
        QCOMPARE(drawn(*heading).text, kMaroon);
    }

private:
    QPalette m_palette;
};

ZIEH_GUI_TEST_MAIN(TestHeadingLabel)
#include "test_heading_label.moc"
