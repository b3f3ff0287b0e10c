#pragma once

#include <QString>

#include <optional>

class QFileDialog;
class QWidget;

// The file dialog of the settings dialog's browse button: any file, "wav"
// added to a name typed without an extension. It keeps its folder and its
// last choice from one use to the next and is not primed from anywhere else.
class SoundFileChooser {
public:
    explicit SoundFileChooser(QWidget *parent);

    // The chosen file's full path; nothing when the user cancels.
    std::optional<QString> choose();

private:
    QWidget *m_parent;
    QFileDialog *m_dialog = nullptr; // made on first use, owned by the parent
};
