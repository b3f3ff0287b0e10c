#pragma once

#include "sound/ISoundBackend.h"

#include <QLibrary>
#include <QString>
#include <QStringList>

#include <memory>

// The sound module (the audio library and its many dependencies), loaded
// shortly before sound is first due rather than at start-up: most runs ring
// once at the very end, and some never. Where it is missing or cannot be
// loaded the program goes on without sound and says why once on stderr.
class SoundModule {
public:
    // Where the module is looked for, in this order.
    explicit SoundModule(QStringList locations);

    // The backend, loading the module on the first call; none when it
    // cannot be loaded.
    ISoundBackend *backend();
    bool isLoaded() const { return m_backend != nullptr; }

    // Where the module is looked for when the program is in folder (see
    // moduleLocationsIn()).
    static QStringList locationsIn(const QString &folder);

private:
    // Why the module could not be loaded; empty once it is.
    QString load();

    QStringList m_locations;
    QLibrary m_library; // stays loaded until the program ends
    std::unique_ptr<ISoundBackend> m_backend;
    bool m_tried = false;
};
