/*
 * Drawing, measuring and naming requests all reach the real icon through icon(), which runs the
 * stored maker on the first of them and answers later ones from the kept result. Even isNull()
 * makes the icon.
 */
#include "widgets/common/DeferredIconEngine.h"

DeferredIconEngine::DeferredIconEngine(std::function<QIcon()> make) : m_make(std::move(make)) {}

const QIcon &DeferredIconEngine::icon()
{
    // A null icon from the maker counts as made, since the optional then holds a value: the maker
    // is not run again.
    if (!m_icon)
        m_icon = m_make();
    return *m_icon;
}

void DeferredIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize DeferredIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return icon().actualSize(size, mode, state);
}

QPixmap DeferredIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return icon().pixmap(size, mode, state);
}

QPixmap DeferredIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    return icon().pixmap(size, scale, mode, state);
}

QList<QSize> DeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return icon().availableSizes(mode, state);
}

QString DeferredIconEngine::iconName()
{
    return icon().name();
}

bool DeferredIconEngine::isNull()
{
    return icon().isNull();
}

// A copy taken before the first use carries only the maker, so copy and original each run it for
// themselves.
QIconEngine *DeferredIconEngine::clone() const
{
    return new DeferredIconEngine(*this); // with the icon, if made
}
