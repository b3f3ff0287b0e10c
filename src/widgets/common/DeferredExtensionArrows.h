#pragma once

#include <QProxyStyle>

// The desktop's style for all the program's widgets, different only in when
// it reads two pictures: the arrows of the extension button that Qt builds
// into every menu bar, shown only when the bar is too narrow for its menus
// (the timer window's never is). Qt would read them as the menu bar is made,
// and reading its first picture from a file loads every image-format plugin
// on the system; here they are read when first drawn, the same pictures.
// Measured: without it the start's peak memory is some 400 KiB higher.
class DeferredExtensionArrows : public QProxyStyle {
    Q_OBJECT

public:
    // Takes over the style it is based on.
    explicit DeferredExtensionArrows(QStyle *desktopStyle);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
