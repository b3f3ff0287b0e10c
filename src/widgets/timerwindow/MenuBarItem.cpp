/*
 * Makes a menu bar action that gives assistive technology a name of its own. Constructing the
 * first item registers a factory with Qt, which wraps a MenuBarItem when its accessible interface
 * is wanted and declines other objects. The wrapper stores no names or states: it reads them from
 * the item and its bar at each query.
 */
#include "widgets/timerwindow/MenuBarItem.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QKeySequence>
#include <QMenuBar>
#include <QWindow>

namespace {

// The item as assistive technology sees it: what Qt shows for a menu bar's
// item, with the item's own name.
class MenuBarItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit MenuBarItemAccessible(MenuBarItem *item) : m_item(item) {}

    bool isValid() const override { return m_item && m_item->menuBar(); }
    QObject *object() const override { return m_item; }
    QWindow *window() const override { return m_item->menuBar()->window()->windowHandle(); }

    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_item->menuBar());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return m_item->accessibleName();
        case QAccessible::Accelerator:
            // The key marked by "&" together with Alt: "E&xit" gives Alt+X on Linux.
            return QKeySequence::mnemonic(m_item->text()).toString(QKeySequence::NativeText);
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        const QMenuBar *bar = m_item->menuBar();
        // actionGeometry() is relative to the bar, while rect() has to be in screen coordinates: x
        // = 40 in a bar whose left edge is at 100 gives 140.
        return bar->actionGeometry(m_item).translated(bar->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        const QMenuBar *bar = m_item->menuBar();
        state.invisible = !bar->isVisible() || !m_item->isVisible();
        state.focused = bar->activeAction() == m_item;
        state.disabled = !m_item->isEnabled();
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Cast to the action base before the pointer becomes void *: that base has an address of
        // its own within the object, and the caller casts straight back to it.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                    : nullptr;
    }

    // QAccessibleActionInterface
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() && m_item->isEnabled())
            m_item->trigger();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // Goes null when the item is deleted; isValid() then turns false, and has to hold before the
    // queries that go through the item.
    QPointer<MenuBarItem> m_item;
};

QAccessibleInterface *createAccessible(const QString &, QObject *object)
{
    auto *item = qobject_cast<MenuBarItem *>(object);
    return item ? new MenuBarItemAccessible(item) : nullptr;
}

} // namespace

// The bar as parent owns the item, which addAction() alone would not bring about; menuBar() casts
// parent(), so the item must keep this parent.
MenuBarItem::MenuBarItem(const QString &text, const QString &accessibleName, QMenuBar &menuBar)
    : QAction(text, &menuBar), m_accessibleName(accessibleName)
{
    [[maybe_unused]] static const bool accessibleInstalled =
        (QAccessible::installFactory(createAccessible), true);
    menuBar.addAction(this);
}
