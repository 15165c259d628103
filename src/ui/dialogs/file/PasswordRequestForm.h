#pragma once

#include "app/FileChoices.h"

#include "ui/kit/BaseDialog.h"

class QLabel;
class QLineEdit;

namespace orvella {

/// Whether a new password holds a blank or a control character. The password request trims
/// these from both ends of an entry, so a password ending in one could never be entered again:
/// the dialogs that set a password refuse them all, as they refuse spaces.
bool containsPasswordBlank(const QString &password);

/// "Password Required": asks for the password of a protected file. OK checks the trimmed entry
/// through the check it is given; five wrong entries in a row close it with `mrTooManyAttempts`.
class TfmPasswordRequest : public TBaseDialog
{
    Q_OBJECT

public:
    /// The modal result after five wrong entries.
    static constexpr int mrTooManyAttempts = 4;
    static constexpr int maxAttempts = 5;

    explicit TfmPasswordRequest(QWidget *owner = nullptr);
    ~TfmPasswordRequest() override;

    void setCheck(FileChoices::TPasswordCheck check) { fCheck = std::move(check); }
    /// The full path; the message names the file without its folder.
    void setFileName(const QString &fileName);
    /// The accepted entry, trimmed; read after OK.
    const QString &password() const { return fPassword; }

protected:
    bool checkOnOK() override;
    void showEvent(QShowEvent *event) override;

private:
    FileChoices::TPasswordCheck fCheck;
    QString fPassword;
    int fAttemptCount = 0;
    QLabel *laMsg;
    QLineEdit *edPassword;
};

} // namespace orvella
