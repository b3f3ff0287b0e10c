#pragma once

#include "base/StderrNotice.h"
#include "desktop/IAlarmNotifier.h"

#include <QDBusConnection>
#include <QImage>
#include <QObject>

// The alarm as a freedesktop.org notification: urgent, with the program's icon
// as its image. A click brings the window back: through the default action
// (with the activation token the service hands over, for Wayland), or on GNOME
// Shell, which activates the window itself where a notice has none. Without a
// bus or a service nothing shows, and the program says so once on stderr.
class DesktopNotifier : public QObject, public IAlarmNotifier {
    Q_OBJECT

public:
    // iconName: the installed desktop entry's and icon's; image: shown also
    // where none is installed; missingBus: the reason stderr gives without a bus.
    DesktopNotifier(const QDBusConnection &bus, const QString &iconName, const QImage &image = {},
                    const QString &missingBus = QStringLiteral("kein Sitzungsbus"));

    void notify(const QString &summary, const QString &body) override;
    void withdraw() override;
    void keepAsRecord() override;
    void setActivationHandler(std::function<void()> handler) override;

private slots:
    void onActionInvoked(uint id, const QString &actionKey);
    void onActivationToken(uint id, const QString &token);
    void onServerInformation(const QString &name);
    void onClosed(uint id, uint reason);

private:
    QDBusMessage noticeCall(const QString &summary, const QString &body, bool record) const;
    void reportOnce(const QString &reason);

    QDBusConnection m_bus;
    QString m_iconName;
    QVariant m_imageData; // the image hint, empty without an image
    QString m_missingBus;
    uint m_id = 0; // the notice shown, 0 for none
    QString m_summary, m_body;
    QString m_activationToken;     // handed over for the click on the notice shown
    bool m_shellActivates = false; // GNOME Shell, which brings the window back itself
    StderrNotice m_failureNotice;
    std::function<void()> m_activated;
};
