#pragma once

#include "model/CommonTypes.h"
#include "model/DateRange.h"

#include "ui/kit/BaseDialog.h"

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace orvella {

class Questions;
class TAccounts;
class TCategories;
class TPayees;
class TReportOutput;
struct TReportSettings;
class TTransItemOwner;

/// Where the main window's tree selection stands when a report is asked for.
struct TReportSelection
{
    enum class Root { none, accounts, categories, payees };
    /// The root the selection is, or lies below.
    Root root = Root::none;
    /// The selected account, sub-account, category or payee; null for a root or nothing.
    TTransItemOwner *owner = nullptr;
};

/// What the wizard needs besides the books: the reports' settings, the way out to the printer,
/// the message box, today and the open file's name for the page footer.
struct TReportsContext
{
    const TReportSettings &settings;
    TReportOutput &output;
    Questions &questions;
    TDate today;
    QString fileName;
};

/// The report wizard "Print": one of eleven reports, a title and a period of whole months, and
/// for the transaction reports an owner and the condensed or detailed layout; then a preview or
/// a print. The wizard stays open after each run until it is closed.
class TfmReports : public TBaseDialog
{
    Q_OBJECT

public:
    TfmReports(TReportsContext context, QWidget *owner = nullptr);

    // Presets, called before the wizard is shown.
    void setDefaultDateRange(const TDateRange &dateRange);
    void setAccounts(TAccounts &accounts);
    void setCategories(TCategories &categories);
    void setPayees(TPayees &payees);
    void setViewIndex(TViewIndex viewIndex) { fViewIndex = viewIndex; }
    void setSelectedNode(const TReportSelection &selection);
    /// Checks the report of that tag (0 to 10) and moves on to its parameters; -1 stays on the
    /// selection page.
    void selectReport(int reportTag);

    /// The period text of a range of months ("FOR THE MONTHS OF JANUARY TO MARCH 2024").
    static QString periodText(int startMonth, int startYear, int endMonth, int endYear, const QStringList &longMonthNames);

    int helpContext() const override;

    enum class Group { none, account, category, payee };
    struct Report
    {
        const char *name;
        const char *caption;
        int helpContext;
        Group group;
    };
    static const std::array<Report, 11> reports;

private:

    void buildSelectionPage();
    void buildParametersPage();
    int selectedReport() const;
    void reportClicked(int tag);
    void nextClick();
    void backClick();
    void applyCondensedRule();
    void periodChange();
    void run(bool preview);
    bool runSelected(bool preview, const QString &reportDate, const QString &footer, const TDateRange &range,
                     const QString &period);
    QComboBox *groupCombo() const;

    TReportsContext fContext;
    TAccounts *fAccounts = nullptr;
    TCategories *fCategories = nullptr;
    TPayees *fPayees = nullptr;
    TViewIndex fViewIndex = TViewIndex::viTransactions;
    bool fTitleEdited = false;

    QStackedWidget *fPages;
    std::array<QRadioButton *, 11> fRadios{};
    QLineEdit *edRepTitle;
    QComboBox *cbStartMonth;
    QSpinBox *seStartYear;
    QComboBox *cbEndMonth;
    QSpinBox *seEndYear;
    QLabel *laGroup;
    QComboBox *cbAccnt;
    QComboBox *cbCatg;
    QComboBox *cbPayee;
    QCheckBox *ckCondensed;
    QCheckBox *ckFileName;
    QPushButton *buPreview;
    QPushButton *buBack;
    QPushButton *buNext;
    QPushButton *buPrint;
};

/// The captions of the eleven reports in their order, as menus and buttons take them ("&&" for "&").
std::vector<QString> reportCaptions();

/// Opens the wizard over `owner`, preset with the period, the file's owners, the view on screen,
/// the tree selection and the report of `reportTag` (-1: none), and shows it modally.
void showReportsForm(const TReportsContext &context, const TDateRange &period, TAccounts &accounts,
                     TCategories &categories, TPayees &payees, TViewIndex viewIndex, const TReportSelection &selection,
                     int reportTag, QWidget *owner = nullptr);

} // namespace orvella
