#pragma once

#include "ui/kit/BaseDialog.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace orvella {

class TApplicationDataController;
class TFileController;

/// "File Creation Wizard": the local currency of a new file, an optional password (entered
/// twice, no spaces), and a confirmation page whose OK creates the file.
class TfmNewFileWizard : public TBaseDialog
{
    Q_OBJECT

public:
    static constexpr int helpContextNewFile = 2220;
    static constexpr int maxPasswordLength = 255;

    enum class TPage { pgLocalCurrency, pgPassword, pgConfirmation };

    explicit TfmNewFileWizard(QWidget *owner = nullptr);
    ~TfmNewFileWizard() override;

    void setSupportedCurrencyNames(const QStringList &names);
    void setDefaultCurrencyIndex(int index);
    /// "US Dollar (USD)".
    QString localCurrencyName() const;
    /// As typed.
    QString password() const;

    TPage page() const { return fPage; }

private:
    void buNextClick();
    void buBackClick();
    void showPage(TPage page);

    TPage fPage = TPage::pgLocalCurrency;
    QStackedWidget *fPages;
    QWidget *paLocalCurrency;
    QWidget *paPassword;
    QWidget *paConfirmation;
    QComboBox *cbLocalCcy;
    QLineEdit *edPassword;
    QLineEdit *edRepeatPwd;
    QPushButton *buBack;
    QPushButton *buNext;
    QPushButton *buOK;
};

/// Settles the open file's unsaved changes, then shows the wizard; its OK replaces the open file
/// by the new one. False when no new file was made.
bool showNewFileWizard(TFileController &fileController, const TApplicationDataController &settings,
                       QWidget *owner = nullptr);

} // namespace orvella
