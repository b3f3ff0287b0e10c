#include "widgets/WindowSettingsFile.h"

#include "base/StderrNotice.h"
#include "widgets/FramePlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <utility>

WindowSettingsFile::WindowSettingsFile(SettingsLocation location, bool managesPlace)
    : m_location(std::move(location)), m_managesPlace(managesPlace)
{
}

void WindowSettingsFile::read(QWidget &window)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    const QSize screenSize = screens.isEmpty() ? QSize() : screens.first()->geometry().size();
    const SettingsFile file = m_location.forReading();
    const SettingsFile::Contents stored = file.read(screenSize, window.frameGeometry().size());
    m_stored = stored;
    if (stored.tooLarge) {
        m_saves = false;
        m_unreadMessage = SettingsFile::tooLargeToReadMessage(file.fileName());
    }
    if (!stored.unreadReason.isEmpty())
        StderrNotice::say(SettingsFile::unreadMessage(file.fileName(), stored.unreadReason));
    if (!m_managesPlace)
        return; // the stored place stays for a window system that has one
    // "Links" and "Oben" are the outer frame's edges. Without them the frame
    // is centred, which needs its size: that is known once it is on screen.
    new FramePlacement(window, [stored, screenSize](QSize frameSize) {
        return QPoint(stored.leftStored ? stored.left : SettingsFile::defaultLeft(screenSize, frameSize),
                      stored.topStored ? stored.top : SettingsFile::defaultTop(screenSize, frameSize));
    });
}

std::optional<SettingsFile> WindowSettingsFile::forWriting() const
{
    if (!m_saves)
        return std::nullopt;
    return m_location.forWriting();
}

void WindowSettingsFile::saveWindowPosition(const QWidget &window) const
{
    if (!m_managesPlace)
        return;
    if (std::optional<SettingsFile> file = forWriting())
        file->writeWindowPosition(window.x(), window.y());
}
