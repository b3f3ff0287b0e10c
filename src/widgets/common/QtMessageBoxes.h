/*
 * Shows the message boxes with QMessageBox, holding the caller until the user closes them.
 */
#pragma once

#include "widgets/common/IMessageBoxes.h"

class QtMessageBoxes : public IMessageBoxes {
public:
    void showError(const QString &caption, const QString &text) override;
    void showInformation(const QString &caption, const QString &text) override;
};
