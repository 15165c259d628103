#include "PasswordChangeForm.h"
#include "PasswordRequestForm.h"

#include "app/FileController.h"
#include "model/Cp1252.h"

#include "ui/kit/DialogFields.h"
#include "ui/kit/MessageForm.h"
#include "ui/kit/Theme.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace orvella {
namespace {

/// Two passwords are the same when the file would keep the same bytes for them.
bool samePassword(const QString &a, const QString &b) { return passwordBytes(a) == passwordBytes(b); }

} // namespace

TfmPasswordChange::TfmPasswordChange(QWidget *owner) : TBaseDialog(owner)
{
    setObjectName(QStringLiteral("fmPasswordChange"));
    setTitle(QStringLiteral("File Password"));
    setWindowTitle(QStringLiteral("Change File Password"));
    setHelpContext(helpContextPasswordChange);
    addStandardButtons();

    edCurrentPassword = passwordEdit(content(), "edCurrentPassword", maxPasswordLength);
    edNewPassword = passwordEdit(content(), "edNewPassword", maxPasswordLength);
    // The verification field takes any length, so an over-long entry shows as not verified.
    edVerifyNewPassword = passwordEdit(content(), "edVerifyNewPassword");
    edVerifyNewPassword->setMaxLength(32767);

    laCurrentPassword = fieldLabel(content(), "laCurrentPassword", QStringLiteral("Current password"), edCurrentPassword);
    auto *fields = new QFormLayout(content());
    fields->setContentsMargins(12, 12, 12, 12);
    fields->setHorizontalSpacing(12);
    fields->setVerticalSpacing(8);
    fields->addRow(laCurrentPassword, edCurrentPassword);
    fields->addRow(fieldLabel(content(), "laNewPassword", QStringLiteral("New password"), edNewPassword), edNewPassword);
    fields->addRow(fieldLabel(content(), "laVerifyNewPassword", QStringLiteral("Verify new password"), edVerifyNewPassword),
                   edVerifyNewPassword);
    setPassword(QString());
}

TfmPasswordChange::~TfmPasswordChange()
{
    fCurrentPassword.fill(QChar(0));
    edCurrentPassword->clear();
    edNewPassword->clear();
    edVerifyNewPassword->clear();
}

void TfmPasswordChange::setPassword(const QString &currentPassword)
{
    fCurrentPassword.fill(QChar(0));
    fCurrentPassword = currentPassword;
    const bool hasPassword = !currentPassword.isEmpty();
    laCurrentPassword->setEnabled(hasPassword);
    edCurrentPassword->setEnabled(hasPassword);
    (hasPassword ? edCurrentPassword : edNewPassword)->setFocus(Qt::OtherFocusReason);
}

QString TfmPasswordChange::password() const { return edNewPassword->text(); }

bool TfmPasswordChange::checkOnOK()
{
    if (!samePassword(edCurrentPassword->text(), fCurrentPassword))
        return refuseOK(edCurrentPassword, QStringLiteral("Incorrect current password entered.\r\n\nPlease try again."));
    const QString newPassword = edNewPassword->text();
    if (containsPasswordBlank(newPassword))
        return refuseOK(edNewPassword, QStringLiteral("Spaces are not allowed in password."));
    if (newPassword != edVerifyNewPassword->text())
        return refuseOK(edNewPassword, QStringLiteral("New password not verified.\r\n\nPlease try again."));
    if (samePassword(newPassword, fCurrentPassword))
        return refuseOK(edNewPassword, QStringLiteral("File password unchanged."));
    if (!newPassword.isEmpty()) {
        showMessageForm(QStringLiteral("New file password accepted."), TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0, this);
        return true;
    }
    if (showMessageForm(QStringLiteral("Remove current file password?"), TMsgDlgType::mtConfirmation,
                        {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0, this)
        == ModalResult::mrYes) {
        showMessageForm(QStringLiteral("File password removed."), TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0, this);
        return true;
    }
    edNewPassword->setFocus(Qt::OtherFocusReason);
    return false;
}

void showFilePasswordForm(TFileController &fileController, QWidget *owner)
{
    TfmPasswordChange dialog(owner);
    dialog.setPassword(fileController.filePassword());
    if (dialog.exec() != ModalResult::mrOk)
        return;
    fileController.setFilePassword(dialog.password());
    fileController.setFileModified(true);
}

} // namespace orvella
