/*
 * Runs a modal file dialog that the first choose() builds and sets up and later calls only run
 * again, then turns its outcome into an optional path.
 */
#include "widgets/settingsdialog/SoundFileChooser.h"

#include <QDir>
#include <QFileDialog>

SoundFileChooser::SoundFileChooser(QWidget *parent) : m_parent(parent) {}

std::optional<QString> SoundFileChooser::choose()
{
    if (!m_dialog) {
        m_dialog = new QFileDialog(m_parent, QStringLiteral("Öffnen"));
        m_dialog->setObjectName(QStringLiteral("soundFileDialog"));
        // Qt's own dialog: the same on every desktop, and in German.
        m_dialog->setOption(QFileDialog::DontUseNativeDialog);
        m_dialog->setAcceptMode(QFileDialog::AcceptOpen);
        // Accepts a name whether or not the file exists, so a returned path is no proof that the
        // file can be opened.
        m_dialog->setFileMode(QFileDialog::AnyFile);
        m_dialog->setDefaultSuffix(QStringLiteral("wav"));
        m_dialog->setNameFilter(QStringLiteral("Alle Dateien (*)"));
        m_dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
        m_dialog->setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
        m_dialog->setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
        m_dialog->setLabelText(QFileDialog::Accept, QStringLiteral("Ö&ffnen"));
        m_dialog->setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    }
    // An empty selection counts as a cancel, since constFirst() needs at least one element.
    if (m_dialog->exec() != QDialog::Accepted || m_dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(m_dialog->selectedFiles().constFirst());
}
