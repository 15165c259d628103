#pragma once

#include "ui/kit/BaseDialog.h"

class QLabel;
class QLineEdit;

namespace orvella {

class TFileController;

/// "Change File Password": sets, changes or removes the open file's password. The current
/// password must be entered first when there is one; the new one is entered twice.
class TfmPasswordChange : public TBaseDialog
{
    Q_OBJECT

public:
    static constexpr int helpContextPasswordChange = 2240;
    static constexpr int maxPasswordLength = 255;

    explicit TfmPasswordChange(QWidget *owner = nullptr);
    ~TfmPasswordChange() override;

    /// Before showing: the current password, empty for a file without one.
    void setPassword(const QString &currentPassword);
    /// After OK: the new password, empty when it was removed.
    QString password() const;

protected:
    bool checkOnOK() override;

private:
    QString fCurrentPassword;
    QLabel *laCurrentPassword;
    QLineEdit *edCurrentPassword;
    QLineEdit *edNewPassword;
    QLineEdit *edVerifyNewPassword;
};

/// The password dialog for the open file; on OK the file takes the new password (at its next
/// save) and is marked modified.
void showFilePasswordForm(TFileController &fileController, QWidget *owner = nullptr);

} // namespace orvella
