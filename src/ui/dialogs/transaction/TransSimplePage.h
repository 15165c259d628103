#pragma once

#include "EditorContext.h"
#include "OwnerCombo.h"

#include "model/CommonTypes.h"
#include "model/Date.h"
#include "model/WorkItems.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvella {

class TAccounts;
class TCalculatorAmountEdit;
class TCategories;
class TCurrency;
class TPayees;
class TTransaction;

/// Fills the account combos: each account by its name, followed by its sub-accounts by their
/// full names.
void fillAccountCombo(TOwnerCombo &combo, const TAccounts &accounts);
/// The category combos: a depth-first walk into category groups only; tracking categories by
/// full name, and, with `withBudgeting`, budgeting-only ones with " (B)".
void fillCategoryCombo(TOwnerCombo &combo, const TCategories &categories, bool withBudgeting);
void fillPayeeCombo(TOwnerCombo &combo, const TPayees &payees);
void fillCurrencyCombo(QComboBox &combo, const TCurrencies &currencies);
/// The next cheque number of the account chosen beside a reference combo, offered as the
/// combo's first entry ("CHECK#" for schedules and templates). Returns the number offered now.
int updateChequeNumberEntry(QComboBox &reference, int shownNumber, const TTransItemOwner *account, bool placeholder);

/// The simple layout of the editor's details page: one amount between an account and a
/// category and payee (expense, income) or two accounts (transfer).
class TTransSimplePage : public QWidget
{
    Q_OBJECT

public:
    TTransSimplePage(TEditorContext &context, QWidget *parent = nullptr);

    TTransType transType() const { return fType; }
    /// Checks the type's radio; the layout follows as if the user had clicked it.
    void setTransType(TTransType type);
    void setDatesVisible(bool visible);
    /// The description edit shown with "Descriptio&n", or hidden behind `caption`.
    void setDescriptionShown(bool shown, const QString &caption);
    void setAutoAcceptVisible(bool visible);
    /// Schedules and templates offer "CHECK#" for the next cheque number.
    void setChequePlaceholder(bool placeholder) { fPlaceholder = placeholder; }

    void setReferenceCodes(const QStringList &codes);
    void setCurrencyMask(const QString &mask);
    void setDateFormat(const QString &qtFormat);

    TCurrency *currency() const;
    void selectCurrency(const TCurrency *currency);
    TDate date() const;
    void setDate(TDate date);
    QString description() const;
    bool descriptionEdited() const { return fDescriptionTag; }
    bool isDefaultDescription() const;
    void releaseDescription() { fDescriptionTag = false; }
    bool autoAccept() const;
    void setAutoAccept(bool value);
    /// The From combo when it is shown, else null.
    TOwnerCombo *fromCombo() const;
    TOwnerCombo *toCombo() const;

    void loadTransaction(const TTransaction &transaction, const TWorkTransItems &workItems, TTransType type);
    void buildWorkItems(TWorkTransItems &workItems) const;
    /// Some side keeps another currency than the chosen one.
    bool needsExchange() const;
    void reverseTransaction();
    /// The cheque-number entry follows the From account.
    void updateChequeNumberEntry();
    int chequeNumberShown() const { return fChequeTag; }
    /// Turns "CHECK#" into the offered number (a template becoming a transaction).
    void convertChequePlaceholder();
    /// A reference that is an older cheque number takes the one offered now.
    void renumberChequeReference();
    void reset(TCurrency *localCurrency);

    TOwnerCombo *cbAccountFrom;
    TOwnerCombo *cbAccountTo;
    TOwnerCombo *cbSimpleCategory;
    TOwnerCombo *cbSimplePayee;
    QComboBox *cbSimpleReference;
    TCalculatorAmountEdit *neSimpleTransAmt;
    QComboBox *cbSimpleCcy;
    QLineEdit *edSimpleDescription;
    QDateEdit *dpSimpleTransDate;
    QRadioButton *rbExpense;
    QRadioButton *rbIncome;
    QRadioButton *rbTransfer;
    QPushButton *buSplit;
    QCheckBox *ckSimpleAutoAcceptTrans;

signals:
    /// Type, an account or the currency changed: Next or OK is decided again.
    void selectionsChanged();
    void splitClicked();

private:
    void typeClicked(TTransType type);
    void layoutFor(TTransType type);
    void followAccountCurrency(TOwnerCombo &account);
    QString defaultDescription() const;
    void refreshDefaultDescription();

    TEditorContext &fContext;
    TTransType fType = TTransType::ttExpense;
    bool fPlaceholder = false;
    bool fCurrencyTag = false;
    bool fDescriptionTag = false;
    int fChequeTag = 0;
    QStringList fReferenceCodes;
    QGridLayout *fGrid;
    QLabel *laDate;
    QLabel *laFrom;
    QLabel *laTo;
    QLabel *laPayeeCaption;
    QLabel *laDescription;
    QLabel *laReference;
};

} // namespace orvella
