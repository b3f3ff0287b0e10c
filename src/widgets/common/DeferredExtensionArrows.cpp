#include "widgets/common/DeferredExtensionArrows.h"

#include <QIconEngine>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace {

// An icon made only when it is first drawn or measured: until then it holds
// the way to make it.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : m_make(std::move(make)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return icon().isNull(); }
    QIconEngine *clone() const override { return new DeferredIconEngine(*this); } // with the icon, if made

private:
    const QIcon &icon()
    {
        if (!m_icon)
            m_icon = m_make();
        return *m_icon;
    }

    std::function<QIcon()> m_make;
    std::optional<QIcon> m_icon; // once made
};

} // namespace

DeferredExtensionArrows::DeferredExtensionArrows(QStyle *desktopStyle) : QProxyStyle(desktopStyle) {}

QIcon DeferredExtensionArrows::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                            const QWidget *widget) const
{
    const bool extensionArrow = standardIcon == SP_ToolBarHorizontalExtensionButton ||
                                standardIcon == SP_ToolBarVerticalExtensionButton;
    // An option is gone once the call returns, so a request with one is
    // answered at once; the widget is asked for as long as it exists.
    if (!extensionArrow || option)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    const QPointer<QStyle> base = baseStyle();
    const QPointer<const QWidget> asking = widget;
    return QIcon(new DeferredIconEngine([base, asking, standardIcon] {
        return base ? base->standardIcon(standardIcon, nullptr, asking.data()) : QIcon();
    }));
}
