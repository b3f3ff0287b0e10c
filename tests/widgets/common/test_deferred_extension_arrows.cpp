/*
 * Checks that a style wrapped round the desktop's own style hands out the same icons, and that the
 * program's embedded icons can be shown without loading an image-format plugin. The set-up
 * installs the wrapper for the whole application and keeps the wrapped style, with which later
 * tests compare by pixels. Qt Test runs the slots in the order of their declaration, and a plugin,
 * once loaded, may stay mapped, so the tests that look for plugins have to stay ahead of those
 * that render the desktop style's icons.
 */
#include "GuiTestMain.h"
#include "ProcessMaps.h"
#include "widgets/common/DeferredExtensionArrows.h"
#include "widgets/common/Icons.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QResource>
#include <QToolButton>

namespace {

// Whether an image-format plugin has been loaded into this process.
bool imageFormatPluginLoaded()
{
    return ProcessMaps::contains("/imageformats/");
}

// Icons have no comparison of their own, so they are rendered at one size and compared as images.
QImage picture(const QIcon &icon)
{
    return icon.pixmap(16).toImage();
}

} // namespace

class TestDeferredExtensionArrows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!imageFormatPluginLoaded(), "loaded before any test");
        // Fetched before setStyle(), because afterwards QApplication::style() returns the wrapper
        // and the comparisons would check it against itself.
        m_desktopStyle = QApplication::style();
        QApplication::setStyle(new DeferredExtensionArrows(m_desktopStyle));
    }

    // First: the start-up's window with its menu bar and the program's icon.
    void startingReadsNoImageFormatPlugin()
    {
        const QIcon icon = Icons::appIcon();
        QCOMPARE(icon.availableSizes(),
                 (QList<QSize>{QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64)}));
        QMainWindow window;
        window.setWindowIcon(icon);
        window.menuBar()->addAction(QStringLiteral("&Einstellungen"));
        window.show();
        // Waiting until the window is exposed lets the menu bar be laid out first, so an icon
        // loaded on the way shows in the check below.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!imageFormatPluginLoaded());
    }

    // The settings dialog's test button, when the dialog is first opened.
    void theLoudspeakerReadsNoImageFormatPlugin()
    {
        const QIcon icon = Icons::loudspeaker();
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
        QVERIFY(!icon.pixmap(32).toImage().isNull());
        QVERIFY(!imageFormatPluginLoaded());
    }

    // The embedded pixels are the artwork, pixel for pixel, at every size.
    void theWindowIconIsTheArtwork()
    {
        const QIcon icon = Icons::appIcon();
        for (const QSize &size : icon.availableSizes()) {
            const QString png = u"%1/zieh-%2.png"_qs.arg(QStringLiteral(ZIEHWART_ICON_DIR)).arg(size.width());
            const QImage artwork = QImage(png, "png").convertToFormat(QImage::Format_ARGB32_Premultiplied);
            // This also catches a PNG that could not be read: its image is null and has the size 0
            // x 0.
            QCOMPARE(artwork.size(), size);
            // Read where the program file holds them, not copied.
            QCOMPARE(icon.pixmap(size).toImage().constBits(),
                     QResource(u":/icons/zieh-%1.argb"_qs.arg(size.width())).data());
            QCOMPARE(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     artwork);
        }
    }

    void iconsAreTheDesktopStyles_data()
    {
        QTest::addColumn<QStyle::StandardPixmap>("which");
        QTest::newRow("extension arrow") << QStyle::SP_ToolBarHorizontalExtensionButton;
        QTest::newRow("vertical extension arrow") << QStyle::SP_ToolBarVerticalExtensionButton;
        // An icon other than the two arrows must come through the wrapper unchanged.
        QTest::newRow("another") << QStyle::SP_MessageBoxCritical;
    }

    void iconsAreTheDesktopStyles()
    {
        QFETCH(QStyle::StandardPixmap, which);
        const QImage own = picture(m_desktopStyle->standardIcon(which));
        // Two null images compare equal, so without this check a missing icon would pass.
        QVERIFY(!own.isNull());
        QCOMPARE(picture(QApplication::style()->standardIcon(which)), own);
    }

    void theMenuBarShowsTheDesktopStylesArrow()
    {
        QMenuBar bar;
        const auto *extension = bar.findChild<QToolButton *>();
        QVERIFY(extension);
        QCOMPARE(picture(extension->icon()),
                 picture(m_desktopStyle->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)));
    }

    // The style below is asked for an arrow once, when it is first used.
    void anArrowIsMadeWhenFirstUsed()
    {
        struct CountingStyle : QProxyStyle {
            mutable int made = 0;
            QIcon standardIcon(StandardPixmap which, const QStyleOption *option,
                               const QWidget *widget) const override
            {
                // Counts requests for other icons too, so the total of 1 below covers whatever was
                // asked of this style.
                ++made;
                QPixmap red(8, 8);
                red.fill(Qt::red);
                return which == SP_ToolBarHorizontalExtensionButton
                           ? QIcon(red)
                           : QProxyStyle::standardIcon(which, option, widget);
            }
        };
        auto *below = new CountingStyle;
        DeferredExtensionArrows style(below);
        const QIcon icon = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        // Handing out the icon has asked nothing of the style below yet.
        QCOMPARE(below->made, 0);
        QCOMPARE(icon.pixmap(8).toImage().pixelColor(4, 4), QColor(Qt::red));
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(8, 8)});
        // The pixmap and the sizes were both read, yet the arrow was made once: the first result
        // is kept.
        QCOMPARE(below->made, 1);
    }

private:
    QStyle *m_desktopStyle = nullptr; // owned by the DeferredExtensionArrows
};

// Q_OBJECT in a .cpp file needs the moc output included after the class, as the next line does.
ZIEH_GUI_TEST_MAIN(TestDeferredExtensionArrows)
#include "test_deferred_extension_arrows.moc"
