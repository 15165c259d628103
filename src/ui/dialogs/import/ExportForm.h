#pragma once

#include "ui/kit/BaseDialog.h"

#include <memory>

class QComboBox;
class QLineEdit;

namespace orvella {

class TAccount;
class TMessageBoxQuestions;
struct TImportDialogContext;

/// "Export Account to QIF": one account and the file it is written to. Export checks the target,
/// writes the file and says how many transactions went; a failed write is told and the dialog
/// stays open. Nothing in the open file changes.
class TfmExport : public TBaseDialog
{
    Q_OBJECT

public:
    TfmExport(QWidget *owner, TImportDialogContext &context);
    ~TfmExport() override;

    /// The folder offered for the file (the open file's, or the default location).
    void setFilePath(const QString &folder);
    /// Every account of the file in list order.
    void setAccounts();
    /// Selects the account (the first for none) and proposes its file name.
    void setAccount(TAccount *account);

protected:
    bool checkOnOK() override;

private:
    void proposeFileName();
    void browse();
    TAccount *chosenAccount() const;

    TImportDialogContext &fContext;
    std::unique_ptr<TMessageBoxQuestions> fQuestions;
    QString fFilePath;
    const QString fFileExtension = QStringLiteral("qif");
    bool fNameTouched = false;
    bool fSettingName = false;

    QComboBox *cbExportAccount;
    QLineEdit *edFileName;
};

} // namespace orvella
