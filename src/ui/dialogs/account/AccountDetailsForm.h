#pragma once

#include "app/AccountController.h"
#include "ui/dialogs/payee/PhoneNoForm.h"
#include "ui/kit/BaseDialog.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;

namespace orvella {

class TAccount;
class TAmountEdit;
class TSubAccount;
class TWebSiteTab;
struct TOwnerDialogContext;

/// The card fields shared by accounts and sub-accounts.
struct TCardFields
{
    QLineEdit *edNameOnCard;
    QLineEdit *edCardNo;
    QLineEdit *edExpDate;
    QLineEdit *edSecurityCode;
    QLineEdit *edPinNo;
    QLineEdit *edSrvceNo;
};

/// "Account Details": General, Card, Web Site, Contact, Address and Notes of one account. OK
/// writes the touched tabs back and leaves the change flags for the controller.
class TfmAccountDetails : public TBaseDialog
{
    Q_OBJECT

public:
    TfmAccountDetails(QWidget *owner, TOwnerDialogContext &context);

    void setAccount(TAccount &account);
    const TAccountChanges &changes() const { return fChanges; }
    int helpContext() const override;

protected:
    bool checkOnOK() override;

private:
    void save();
    void saveGeneral();

    TOwnerDialogContext &fContext;
    TAccount *fAccount = nullptr;
    TAccountChanges fChanges;
    bool fGeneralTouched = false;
    bool fCardTouched = false;
    bool fWebTouched = false;
    bool fContactTouched = false;
    bool fAddressTouched = false;
    bool fNotesTouched = false;
    int fKeptChequeNumber = 0;

    QTabWidget *pcAccount;
    QLineEdit *edAccntName;
    QLineEdit *edAccntNo;
    QComboBox *cbAccntType;
    QLineEdit *edCcyName;
    QLabel *laNextChqNo;
    QSpinBox *neNextChqNo;
    QCheckBox *ckHideSubXfer;
    QSpinBox *neMinBalance;
    QCheckBox *ckReconcilable;
    TAmountEdit *neOpeningBalance;
    QDateEdit *dpOpeningBalanceDate;
    TCardFields fCard;
    TWebSiteTab *tsWebAccess;
    TContactTab fContact;
    QPlainTextEdit *moAddress;
    QPlainTextEdit *moNotes;
};

/// "Sub-Account Properties": General, Card, Web Site and Notes of one sub-account. The opening
/// balance is handed to the controller, which stores it.
class TfmSubAccountDetails : public TBaseDialog
{
    Q_OBJECT

public:
    TfmSubAccountDetails(QWidget *owner, TOwnerDialogContext &context);

    void setSubAccount(TSubAccount &subAccount);
    const TSubAccountChanges &changes() const { return fChanges; }
    Money openingBalance() const;
    TDate openingBalanceDate() const;
    int helpContext() const override;

protected:
    bool checkOnOK() override;

private:
    TOwnerDialogContext &fContext;
    TSubAccount *fSubAccount = nullptr;
    TSubAccountChanges fChanges;
    bool fCardTouched = false;
    bool fWebTouched = false;
    bool fNotesTouched = false;

    QTabWidget *pcSubAccount;
    QLabel *laAccntName;
    QLineEdit *edSubAccntName;
    TAmountEdit *neOpeningBalance;
    QDateEdit *dpOpeningBalance;
    TCardFields fCard;
    TWebSiteTab *tsWebAccess;
    QPlainTextEdit *moNotes;
};

} // namespace orvella
