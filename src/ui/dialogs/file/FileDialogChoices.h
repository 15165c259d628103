#pragma once

#include "app/FileChoices.h"

#include <QPointer>
#include <QWidget>

class QFileDialog;

namespace orvella {

/// Runs a file dialog of the program (its file list wide enough for every column); the chosen
/// file, empty when the user cancelled.
QString chosenFile(QFileDialog &dialog);

/// The file controller's questions put to the user: the platform's file dialogs for data files,
/// and the password request and delay dialogs.
class TFileDialogChoices : public FileChoices
{
public:
    /// `owner`: the window the dialogs stand over; the main window once it exists.
    explicit TFileDialogChoices(QWidget *owner = nullptr) : fOwner(owner) {}

    void setOwner(QWidget *owner) { fOwner = owner; }

    QString selectFileToOpen(const QString &initialFolder) override;
    QString selectFileToSaveAs(const QString &initialFolder, const QString &presetName) override;
    TPasswordRequest requestFilePassword(const TPasswordCheck &check, const QString &fileName) override;
    void showDelay(int seconds) override;
    QString selectLegacyLocalCurrency(const QStringList &currencyNames, int defaultIndex, const QString &fileName) override;

private:
    QPointer<QWidget> fOwner;
};

} // namespace orvella
