#include "FileDialogChoices.h"

#include "DelayForm.h"
#include "LegacyFileWizard.h"
#include "model/Questions.h"
#include "PasswordRequestForm.h"

#include <QDir>
#include <QFileDialog>

namespace orvella {
namespace {

const QString dataFileFilter = QStringLiteral("Orvella files (*.ovl);;All files (*)");

QString chosenFile(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString TFileDialogChoices::selectFileToOpen(const QString &initialFolder)
{
    QFileDialog dialog(fOwner, QStringLiteral("Open"), initialFolder, dataFileFilter);
    dialog.setObjectName(QStringLiteral("dlgOpen"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog);
}

QString TFileDialogChoices::selectFileToSaveAs(const QString &initialFolder, const QString &presetName)
{
    QFileDialog dialog(fOwner, QStringLiteral("Save As"), initialFolder, dataFileFilter);
    dialog.setObjectName(QStringLiteral("dlgSave"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("ovl"));
    if (!presetName.isEmpty())
        dialog.selectFile(QDir(initialFolder).filePath(presetName));
    return chosenFile(dialog);
}

TPasswordRequest TFileDialogChoices::requestFilePassword(const TPasswordCheck &check, const QString &fileName)
{
    TfmPasswordRequest dialog(fOwner);
    dialog.setCheck(check);
    dialog.setFileName(fileName);
    TPasswordRequest answer;
    switch (dialog.exec()) {
    case ModalResult::mrOk:
        answer.result = TPasswordRequestResult::accepted;
        answer.password = dialog.password();
        break;
    case TfmPasswordRequest::mrTooManyAttempts:
        answer.result = TPasswordRequestResult::tooManyAttempts;
        break;
    default:
        answer.result = TPasswordRequestResult::cancelled;
        break;
    }
    return answer;
}

void TFileDialogChoices::showDelay(int seconds)
{
    TfmDelay dialog(fOwner);
    dialog.setSeconds(seconds);
    dialog.exec();
}

QString TFileDialogChoices::selectLegacyLocalCurrency(const QStringList &currencyNames, int defaultIndex,
                                                      const QString &fileName)
{
    TfmLegacyFileWizard dialog(fOwner);
    dialog.setSupportedCurrencyNames(currencyNames);
    dialog.setDefaultCurrencyIndex(defaultIndex);
    dialog.setFileName(fileName);
    return dialog.exec() == ModalResult::mrOk ? dialog.localCurrencyName() : QString();
}

} // namespace orvella
