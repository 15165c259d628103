#pragma once

#include "ui/kit/BaseDialog.h"

#include "import/LoanImport.h"
#include "model/Observers.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <set>
#include <vector>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace orvella {

class TAmountEdit;
class TCurrency;
class TTransItemOwner;
class TfmLoanImportPreview;
struct TImportDialogContext;

/// "CSV Import Wizard": turns a loan or mortgage payment schedule into split pending transactions.
/// The pages choose the file, the rows, the date and payment number, the paying account and
/// budget category, principal and interest, for mortgages insurance, taxes and property
/// insurance, and life insurance; each page offers only what the pages before it left.
class TfmLoanImportWizardCSV : public TBaseDialog
{
    Q_OBJECT

public:
    enum TPage {
        paFileName, paGenPmtInfo, paPmtNo, paPmtAcctCat, paPrincipalInterest, paMtgIns, paPropertyTax,
        paPropertyIns, paLifeIns, paConfirmation,
    };

    TfmLoanImportWizardCSV(QWidget *owner, TImportDialogContext &context, TfmLoanImportPreview &preview);
    ~TfmLoanImportWizardCSV() override;

    void setLocalCcy(TCurrency *currency) { fLocalCcy = currency; }
    /// The accounts in the local currency become the paying accounts.
    void setAccounts();
    /// The budgeting-only categories become the budget list; the tracking ones are offered later.
    void setCategories();
    /// Every payee, for the interest and the other payee lists.
    void setPayees();

    // Owners the new-owner wizards created while this wizard is open.
    void addAccount(TAccount *account);
    void addCategory(TCategory *category);
    void addPayee(TPayee *payee);

    TPage page() const { return fPage; }

protected:
    void nextClick() override;
    void backClick() override;
    bool checkOnOK() override;

private:
    // Building.
    QWidget *buildPage(TPage page, const char *name, const QString &text);
    void buildFilePage();
    void buildGeneralPage();
    void buildPmtNoPage();
    void buildAcctCatPage();
    void buildPrincipalPage();
    /// One of the mortgage insurance, tax, property insurance and life insurance pages.
    struct PartPage
    {
        QRadioButton *amountOption = nullptr;
        TAmountEdit *amount = nullptr;
        QRadioButton *columnOption = nullptr;
        QComboBox *column = nullptr;
        QRadioButton *categoryOption = nullptr; // null where only a category can pay
        QComboBox *category = nullptr;
        QComboBox *payee = nullptr;
        QRadioButton *accountOption = nullptr;
        QComboBox *account = nullptr;
    };
    PartPage buildPartPage(TPage page, const char *prefix, const QString &text, const QString &amountCaption,
                           const QString &columnCaption, const QString &categoryCaption, const QString &payeeCaption,
                           bool withAccount);
    void showPage(TPage page);
    void browse();

    // Moving forward.
    bool acceptFilePage();
    bool acceptGeneralPage();
    bool acceptAcctCatPage();
    bool acceptPrincipalPage();
    bool acceptPartPage(const PartPage &part, const QString &negativeText);
    void refillGeneralPage();
    void refillPmtNoPage();
    void refillPrincipalPage();
    void refillMtgInsPage();
    void refillTaxPage();
    void refillPropInsPage();
    void refillLifeInsPage();
    void showSummary();

    // Lists.
    /// Data column indexes (-1 "Row #") of a column list, in order.
    static std::vector<int> columnsOf(const QComboBox &combo);
    static std::vector<TTransItemOwner *> ownersOf(const QComboBox &combo);
    /// Refills a column list; the previous choice stays when still offered, else the first whose
    /// upper-cased caption holds `keyword`, else `fallback`.
    void fillColumns(QComboBox &combo, const std::vector<int> &cells, const char *keyword = nullptr, int fallback = 0);
    void fillOwners(QComboBox &combo, const std::vector<TTransItemOwner *> &owners, bool trackingMarks = false);
    static int chosenCell(const QComboBox &combo);
    static TTransItemOwner *chosenOwner(const QComboBox &combo);
    QString columnCaption(int cell) const;
    bool partUsed(const PartPage &part) const;
    bool partFromColumn(const PartPage &part) const;
    /// The From row's cell of the column as an amount; false after saying so.
    bool checkCellAmount(const QComboBox &column);
    /// A list's choice through its controller's check; `notListed` when it names an owner the
    /// list does not offer.
    bool acceptOwner(QComboBox &combo, bool required, int kind, const QString &notListed);
    TLoanImportOptions options() const;

    TImportDialogContext &fContext;
    TfmLoanImportPreview &fPreview;
    TCurrency *fLocalCcy = nullptr;
    TCategoryObserver fCategoryObserver;
    TPage fPage = paFileName;
    QString fFileName;
    bool fPreviewPlaced = false;
    bool fDescriptionEdited = false;
    /// Owners handed over by the controllers while a check ran: they belong in the list.
    std::set<const TTransItemOwner *> fHandedOver;

    QStackedWidget *fPages;
    QPushButton *buPreviewCSVData;
    QLineEdit *edFileName;
    QRadioButton *rbLoan;
    QRadioButton *rbMortgage;
    QLineEdit *edDescription;
    QSpinBox *seFirstRowNo;
    QSpinBox *seLastRowNo;
    QComboBox *cbDateColumn;
    QComboBox *cbDateFormat;
    QRadioButton *rbPmtNoColumn;
    QComboBox *cbPmtNoColumn;
    QRadioButton *rbPmtNo;
    QSpinBox *sePmtStartNo;
    QComboBox *cbPayingAcct;
    QComboBox *cbBudgetCat;
    QComboBox *cbPrincipalColumn;
    QComboBox *cbPrincipalAcct;
    QComboBox *cbInterestColumn;
    QComboBox *cbInterestCat;
    QComboBox *cbInterestPayee;
    PartPage fMtgIns;
    QSpinBox *seLastPmtRow;
    PartPage fTax;
    PartPage fPropIns;
    PartPage fLifeIns;
    QGridLayout *fSummary;
};

} // namespace orvella
