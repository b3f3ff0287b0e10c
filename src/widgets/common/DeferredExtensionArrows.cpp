#include "widgets/common/DeferredExtensionArrows.h"

#include "widgets/common/DeferredIconEngine.h"

#include <QPointer>
#include <QWidget>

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
