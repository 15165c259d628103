#pragma once

#include "ui/kit/BaseDialog.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace orvella {

class TAccount;
class TAmountEdit;
class TCurrency;
class TCustomAccount;
class TRateEdit;
class TSubAccount;
struct TOwnerDialogContext;

/// "Account Creation Wizard": a new account (name, type, currency and the rate of a currency new
/// to the file, reconcilable flag, minimum balance, next cheque number, opening balance) or a
/// new sub-account of an account (name, opening balance). OK creates it and places it in the
/// file; Cancel creates nothing.
class TfmNewAccountWizard : public TBaseDialog
{
    Q_OBJECT

public:
    enum TPage {
        paAccntOrSubAccnt, paAccntName, paCcyConvRate, paAccntReconcilable, paMinBalance, paNextChqNo,
        paAccntOpeningBal, paAccntConfirmation, paSubAccntName, paSubAccntOpenBal, paSubAccntConfirmation,
    };

    TfmNewAccountWizard(QWidget *owner, TOwnerDialogContext &context);

    void setMainAccount(TAccount *account);
    void setAccountName(const QString &name);
    void setMainSelected(bool mainSelected);
    bool mainSelected() const;
    TAccount *mainAccount() const;
    TPage page() const { return fPage; }
    /// After OK: what was created.
    TCustomAccount *newAccount() const { return fNewAccount; }

protected:
    void showEvent(QShowEvent *event) override;
    void nextClick() override;
    void backClick() override;
    bool checkOnOK() override;

private:
    QWidget *buildPage(TPage page, const char *name, const QString &text);
    void showPage(TPage page);
    void showFirstPage();
    void showNamePage();
    void acceptAccountNamePage();
    void acceptSubAccountNamePage();
    bool validSubAccountOpeningDate();
    void rateChanged(TRateEdit *changed, TRateEdit *other);
    void updateRateNext();
    void downloadRate();
    void updateNameNext();
    void refreshFullSubAccountName();
    void fillConfirmation();
    TCurrency *accountCurrency();

    TOwnerDialogContext &fContext;
    QString fAccountName;
    QString fCcyCode;
    TCurrency *fCurrency = nullptr;
    TCustomAccount *fNewAccount = nullptr;
    TPage fPage = paAccntOrSubAccnt;
    bool fShown = false;

    QStackedWidget *fPages;
    QRadioButton *rbAccnt;
    QRadioButton *rbSubAccnt;
    QComboBox *cbAccnt;
    QLineEdit *edAccntName;
    QComboBox *cbAccntType;
    QComboBox *cbAccntCcy;
    QLabel *laLocalCcyName;
    QLabel *laForeignCcyCode;
    QLabel *laForeignCcyName;
    QLabel *laLocalCcyCode;
    TRateEdit *neLoclToForgnRate;
    TRateEdit *neForgnToLoclRate;
    QCheckBox *ckAccntReconcilable;
    QLabel *laMinBalance;
    QSpinBox *neMinBalance;
    QSpinBox *neNextChqNo;
    QLabel *laBalance;
    TAmountEdit *neAccntBalAmt;
    QDateEdit *dpAccntBalDate;
    QGridLayout *fAccntSummary;
    QLineEdit *edSubAccntName;
    QLineEdit *edFullSubAccntName;
    QLabel *laSubBalance;
    TAmountEdit *neSubAccntBalAmt;
    QDateEdit *dpSubAccntBalDate;
    QGridLayout *fSubAccntSummary;
};

} // namespace orvella
