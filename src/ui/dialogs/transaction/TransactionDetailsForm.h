#pragma once

#include "EditorContext.h"
#include "OwnerCombo.h"

#include "app/TransactionDraft.h"
#include "model/CommonTypes.h"
#include "model/Currency.h"
#include "model/WorkItems.h"
#include "ui/kit/BaseDialog.h"

#include <memory>

class QCheckBox;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace orvella {

class TAccounts;
class TCategories;
class TCustomAccount;
class TPayee;
class TPayees;
class TTransaction;
class TTransactionController;
class TTransExchangePage;
class TTransSimplePage;
class TTransSplitPage;
class TTransTemplatePage;
class TTransConfirmationPage;
class TfrmTransRepeat;
class TfrmTransDescMask;

/// What the editor needs of the open file besides the transaction controller.
class TTransactionEditorFile
{
public:
    virtual ~TTransactionEditorFile() = default;
    /// False when the user does not accept a date on or before the cut-off date (kind 2).
    virtual bool checkCutoffDate(int kind, TDate date) = 0;
    /// Another template of the file uses the key combination.
    virtual bool reservedShortcutKey(int shortcut) = 0;
    virtual void addReferenceCode(const QString &code) = 0;
    virtual void setFileModified() = 0;
    /// The rate service's price of one `from` in `to`; `current` when there is none.
    virtual Extended downloadRate(const QString &from, const QString &to, Extended current) = 0;
};

/// The one editor of every kind of transaction object: regular transactions and series,
/// pending transactions, schedules and templates, simple or split. It is made once and reset
/// whenever it closes; the controllers keep its lists up to date between uses.
class TfmTransactionDetails : public TBaseDialog
{
    Q_OBJECT

public:
    TfmTransactionDetails(TTransactionController &controller, TTransactionEditorFile &file, Questions &questions,
                          const TFormatSettings &locale, QWidget *owner = nullptr);
    ~TfmTransactionDetails() override;

    // Lists of the open file.
    void setReferenceCodes(const QStringList &codes);
    void setCurrencies(TCurrencies *currencies);
    void setAccounts(TAccounts *accounts);
    void setCategories(TCategories *categories);
    void setPayees(TPayees *payees);
    void addCustomAccount(TCustomAccount *customAccount);
    void addCurrency(TCurrency *ccy);
    void addPayee(TPayee *payee);
    void setCurrencyMask(const QString &mask);
    void setShortDateFormat(const QString &shortDateFormat);
    /// How typed owners that the file lacks are made; without one they are refused.
    void setOwnerCreation(TOwnerCreation *creation);

    // Presetting a use, in the controller's order.
    void lookForControlChanges();
    void setTransaction(TTransaction *transaction);
    void setIsNew(bool value);
    void setTransGroup(TTransGroup group);
    void setTransType(TTransType type);
    void setAccount(TTransItemOwner *account);
    void setCategory(TTransItemOwner *category);
    void setPayee(TTransItemOwner *payee);

    int splitFormHeight() const { return fSplitFormHeight; }
    void setSplitFormHeight(int height);
    TDate defaultTransDate() const { return fDefaultTransDate; }
    void setDefaultTransDate(TDate date) { fDefaultTransDate = date; }

    // For tests and scripts.
    TTransSimplePage &simplePage() const { return *fSimple; }
    TTransSplitPage &splitPage() const { return *fSplit; }
    TTransExchangePage &exchangePage() const { return *fExchange; }
    TTransTemplatePage &templatePage() const { return *fTemplatePage; }
    TfrmTransRepeat &repeatFrame() const { return *fRepeat; }
    TfrmTransDescMask &maskFrame() const { return *fMask; }
    TTransConfirmationPage &confirmationPage() const { return *fConfirm; }
    QWidget *activePage() const { return fActivePanel; }
    QCheckBox *seriesBox() const { return ckTransSeries; }
    QPushButton *nextButton() const { return buNext; }
    QPushButton *backButton() const { return buBack; }
    QPushButton *okButtonShown() const { return buOK; }
    QString titleText() const { return fTitle; }

    int helpContext() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    enum class TPage { pgSimple, pgSplit, pgExchange, pgTemplate, pgRepeat, pgMask, pgConfirm };

    void formShow();
    void formClose(int result);
    void showPage(QWidget *panel, QWidget *focusControl);
    void updateTitle();
    void updateNextOkButtons();
    void seriesClicked();
    void splitClicked();
    void setSimpleLayout();
    void setSplitLayout();
    bool detailsPageShown() const;
    bool isSeries() const;
    QString pageHint(QWidget *panel) const;
    int pageHelp(QWidget *panel) const;
    TCurrency *localCurrency() const;
    void reloadCategories();

    void nextClick();
    void backClick();
    void okClick();
    void afterDetailsPage();
    void showRepeatPage();
    void showMaskPage();
    void storeShownRate();

    // Exchange pages.
    bool hasExchangeToConfirm(bool backward) const;
    void moveExchangeRatePage(bool backward);
    void showExchangeRatePage();
    void exchangeRateEdited();
    void setRateAsDefault();

    // Checks (one place, in their order).
    bool acceptSimplePage();
    bool acceptSplitPage();
    bool acceptDetailsPage();
    bool confirmOpeningBalanceDates(TDate date);
    bool validRepeatCycle();
    bool validTemplateName();
    bool validSimpleSelections(bool required);
    bool validSimpleAmount(bool required);
    bool validSimpleHasItem();

    // Results.
    void buildConfirmation();
    TTransactionBuild transactionBuild() const;
    void saveTransaction();
    void saveTransactionSeries();
    void saveTransactionSchedule();
    void saveTransactionTemplate();
    void createItems(TTransaction &transaction);
    void addNewReferenceCodes();

    TTransactionController &fController;
    TTransactionEditorFile &fFile;
    TNoOwnerCreation fNoCreation;
    TEditorContext fContext;
    TAccounts *fAccounts = nullptr;
    TCategories *fCategories = nullptr;
    TPayees *fPayees = nullptr;
    QStringList fReferenceCodes;
    TCurrencyExchanges fCurrencyExchanges;
    TWorkTransItems fWorkItems;

    QWidget *fActivePanel = nullptr;
    bool fCategoriesChanged = true;
    TDate fDefaultTransDate;
    int fExchangeRateConfirmationIndex = -1;
    bool fIsNewTrans = false;
    int fOccurrenceCount = 0;
    int fSplitFormHeight = 377;
    TTransaction *fTransaction = nullptr;
    TCurrency *fTransCurrency = nullptr;
    TDate fTransDate;
    QString fTransDescription;
    TTransGroup fTransGroup = TTransGroup::tgRegular;
    TTransType fTransType = TTransType::ttExpense;
    int fLoadedShortcut = 0;
    bool fMaskPrimed = false;
    QString fTitle;

    QStackedWidget *fPages;
    TTransSimplePage *fSimple;
    TTransSplitPage *fSplit;
    TTransExchangePage *fExchange;
    TTransTemplatePage *fTemplatePage;
    TfrmTransRepeat *fRepeat;
    TfrmTransDescMask *fMask;
    TTransConfirmationPage *fConfirm;
    QPushButton *buBack;
    QPushButton *buOK;
    QPushButton *buNext;
    QPushButton *buCancel;
    QPushButton *buHelp;
    QCheckBox *ckTransSeries;
};

} // namespace orvella
