/*
 * Puts off loading the file until the first translate(), which then asks the inner translator.
 */
#include "desktop/LazyTranslator.h"

#include <utility>

LazyTranslator::LazyTranslator(QString filePath, QObject *parent)
    : QTranslator(parent), m_filePath(std::move(filePath))
{
}

QString LazyTranslator::translate(const char *context, const char *sourceText, const char *disambiguation,
                                  int n) const
{
    readOnce();
    return m_translation.translate(context, sourceText, disambiguation, n);
}

bool LazyTranslator::isEmpty() const
{
    // Before the read this is false, and m_translation stays untouched while another thread may be
    // loading it.
    return isRead() && m_translation.isEmpty();
}

bool LazyTranslator::isRead() const
{
    return m_read.load(std::memory_order_acquire);
}

void LazyTranslator::readOnce() const
{
    // A file that cannot be read leaves the texts untranslated, as a missing
    // translation does.
    std::call_once(m_readOnce, [this] {
        (void)m_translation.load(m_filePath);
        // Stored after load(), so whoever sees true also sees the finished translation.
        m_read.store(true, std::memory_order_release);
    });
}
