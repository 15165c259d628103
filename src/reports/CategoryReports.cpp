#include "CategoryReports.h"

#include "model/BooksContext.h"
#include "model/Category.h"

#include <mutex>

// Resources of a static library have to be registered by name, outside any namespace.
static void registerReportResources()
{
    Q_INIT_RESOURCE(reports);
}

namespace orvella {

namespace {

// The income-and-expenses layout travels with the program too, for when its file is missing.
const QString builtInIncExpByCatg = QStringLiteral(":/reports/IncExpByCatg.ovt");

QString sectionName(const TCategory &category, const char *expenses)
{
    return category.isIncome() ? QStringLiteral("INCOME") : QString::fromLatin1(expenses);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Shared

std::vector<TCategoryReport::Month> TCategoryReport::monthsOf(const TDateRange &range, const TFormatSettings &settings)
{
    std::vector<Month> months;
    QDate first = range.startDate.toQDate();
    first = QDate(first.year(), first.month(), 1);
    while (range.endDate > TDate::fromQDate(first)) {
        const QDate last(first.year(), first.month(), first.daysInMonth());
        months.push_back({TDateRange{TDate::fromQDate(first), TDate::fromQDate(last)},
                          QString::number(first.year()) + QStringLiteral(" - ") +
                              settings.longMonthNames.value(first.month() - 1).toUpper()});
        first = last.addDays(1);
    }
    return months;
}

std::vector<TCategory *> TCategoryReport::selectLeaves(TCategories &categories, Walk walk)
{
    std::vector<TCategory *> leaves;
    auto visit = [&](auto &self, TCategories &list) -> void {
        for (int i = 0; i < list.count(); ++i) {
            TCategory *category = list.getCategoryAtIndex(i);
            const bool included = walk == Walk::budgeting ? category->isBudgeting() : category->isTracking();
            if (!included)
                continue;
            if (category->isMaster())
                self(self, category->categories());
            else if (walk != Walk::business || category->bizRatio() != 0)
                leaves.push_back(category);
        }
    };
    visit(visit, categories);
    return leaves;
}

Money TCategoryReport::businessAmount(const TCategory &category, Money total, bool wholeFromHundred)
{
    if (category.bizRatio() == 100 || (wholeFromHundred && category.bizRatio() > 100))
        return total;
    return convertAmount(total, static_cast<Extended>(category.bizRatio()) / 100, category.context().currencyDecimals());
}

// ---------------------------------------------------------------------------------------------
// Income and expenses by category

TdmIncomeExpensesRep::TdmIncomeExpensesRep(const TReportSettings &settings, TReportOutput &output, Questions &questions)
    : TCategoryReport(settings, output, questions)
{
    fAnswersCN = false;
    static std::once_flag registered;
    std::call_once(registered, registerReportResources);
}

bool TdmIncomeExpensesRep::executeReport(const QString &reportDate, const QString &title, const QString &period,
                                         const QString &footer, TCategories &categories, const TDateRange &dateRange,
                                         bool preview)
{
    fRows.clear();
    fNetIncome = Money();
    for (TCategory *leaf : selectLeaves(categories, Walk::tracking)) {
        const Money total = leaf->totalForPeriod(dateRange);
        if (total.isZero())
            continue;
        fRows.push_back({leaf, total});
        if (leaf->isIncome())
            fNetIncome += total;
        else
            fNetIncome -= total;
    }
    incomeFirst(fRows);
    static const std::vector<TRowField<TCategorySummary>> fields = {
        {u"GR", [](const TCategorySummary &row) { return TReportValue(sectionName(*row.fCategory, "EXPENSES")); }},
        {u"CA", [](const TCategorySummary &row) { return TReportValue(row.fCategory->fullName()); }},
        {u"AM", [](const TCategorySummary &row) { return TReportValue(row.fAmount); }},
    };
    return presentReport(reportDate, title, period, footer, dateRange, QStringLiteral("IncExpByCatg"), fRows, fields,
                         preview, builtInIncExpByCatg);
}

std::optional<TReportValue> TdmIncomeExpensesRep::moduleVariable(const QString &name) const
{
    if (name == u"NI")
        return TReportValue(fNetIncome);
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Income and expenses by month

bool TdmIncomeExpensesByMonthRep::executeReport(const QString &reportDate, const QString &title, const QString &period,
                                                const QString &footer, TCategories &categories,
                                                const TDateRange &dateRange, bool preview)
{
    fRows.clear();
    const std::vector<TCategory *> leaves = selectLeaves(categories, walk());
    if (leaves.empty())
        return false;
    for (const Month &month : monthsOf(dateRange, fSettings.format)) {
        TMonthData row{month.label, Money(), Money(), Money()};
        for (TCategory *leaf : leaves) {
            const Money amount = monthAmount(*leaf, leaf->totalForPeriod(month.range));
            (leaf->isIncome() ? row.income : row.expenses) += amount;
        }
        row.netIncome = row.income - row.expenses;
        fRows.push_back(row);
    }
    static const std::vector<TRowField<TMonthData>> fields = {
        {u"MO", [](const TMonthData &row) { return TReportValue(row.month); }},
        {u"YR", [](const TMonthData &row) { return TReportValue(row.month.left(4)); }},
        {u"IN", [](const TMonthData &row) { return TReportValue(row.income); }},
        {u"EX", [](const TMonthData &row) { return TReportValue(row.expenses); }},
        {u"NI", [](const TMonthData &row) { return TReportValue(row.netIncome); }},
    };
    return presentReport(reportDate, title, period, footer, dateRange, QStringLiteral("IncExpByMonth"), fRows, fields,
                         preview);
}

// ---------------------------------------------------------------------------------------------
// Budget against actual by category

TdmBVAByCatgRep::TdmBVAByCatgRep(const TReportSettings &settings, TReportOutput &output, Questions &questions)
    : TCategoryReport(settings, output, questions)
{
    fAnswersCN = false;
}

bool TdmBVAByCatgRep::executeReport(const QString &reportDate, const QString &title, const QString &period,
                                    const QString &footer, TCategories &categories, const TDateRange &dateRange,
                                    bool preview)
{
    fRows.clear();
    fBudget = Money();
    fActual = Money();
    for (TCategory *leaf : selectLeaves(categories, Walk::budgeting)) {
        const Money budget = leaf->budgetForPeriod(dateRange);
        const Money actual = leaf->totalForPeriod(dateRange);
        if (budget.isZero() && actual.isZero())
            continue;
        if (leaf->isIncome()) {
            fRows.push_back({leaf, actual, budget, actual - budget});
            fBudget += budget;
            fActual += actual;
        } else {
            fRows.push_back({leaf, actual, budget, budget - actual});
            fBudget -= budget;
            fActual -= actual;
        }
    }
    incomeFirst(fRows);
    static const std::vector<TRowField<TCategorySummary>> fields = {
        {u"GR", [](const TCategorySummary &row) { return TReportValue(sectionName(*row.fCategory, "PAYMENTS")); }},
        {u"NM", [](const TCategorySummary &row) { return TReportValue(row.fCategory->fullName()); }},
        {u"BG", [](const TCategorySummary &row) { return TReportValue(row.fBudget); }},
        {u"AL", [](const TCategorySummary &row) { return TReportValue(row.fActual); }},
        {u"VN", [](const TCategorySummary &row) { return TReportValue(row.fVariance); }},
    };
    return presentReport(reportDate, title, period, footer, dateRange, QStringLiteral("BVAByCatg"), fRows, fields,
                         preview);
}

std::optional<TReportValue> TdmBVAByCatgRep::moduleVariable(const QString &name) const
{
    if (name == u"BG")
        return TReportValue(fBudget);
    if (name == u"AL")
        return TReportValue(fActual);
    if (name == u"VN")
        return TReportValue(totalVariance());
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Budget against actual by month

TdmBVAByMonthRep::TdmBVAByMonthRep(const TReportSettings &settings, TReportOutput &output, Questions &questions)
    : TCategoryReport(settings, output, questions)
{
    fAnswersCN = false;
}

bool TdmBVAByMonthRep::executeReport(const QString &reportDate, const QString &title, const QString &period,
                                     const QString &footer, TCategories &categories, const TDateRange &dateRange,
                                     bool preview)
{
    fRows.clear();
    const std::vector<TCategory *> leaves = selectLeaves(categories, Walk::budgeting);
    if (leaves.empty())
        return false;
    for (const Month &month : monthsOf(dateRange, fSettings.format)) {
        TMonthData row{month.label, Money(), Money(), Money()};
        for (TCategory *leaf : leaves) {
            const Money budget = leaf->budgetForPeriod(month.range);
            const Money actual = leaf->totalForPeriod(month.range);
            if (leaf->isIncome()) {
                row.fBudget += budget;
                row.fActual += actual;
            } else {
                row.fBudget -= budget;
                row.fActual -= actual;
            }
        }
        row.fVariance = row.fActual - row.fBudget;
        fRows.push_back(row);
    }
    static const std::vector<TRowField<TMonthData>> fields = {
        {u"YR", [](const TMonthData &row) { return TReportValue(row.fMonth.left(4)); }},
        {u"MO", [](const TMonthData &row) { return TReportValue(row.fMonth); }},
        {u"BG", [](const TMonthData &row) { return TReportValue(row.fBudget); }},
        {u"AL", [](const TMonthData &row) { return TReportValue(row.fActual); }},
        {u"VN", [](const TMonthData &row) { return TReportValue(row.fVariance); }},
    };
    return presentReport(reportDate, title, period, footer, dateRange, QStringLiteral("BVAByMonth"), fRows, fields,
                         preview);
}

// ---------------------------------------------------------------------------------------------
// Business income and expenses by category

TdmBizIncExpByCatgRep::TdmBizIncExpByCatgRep(const TReportSettings &settings, TReportOutput &output,
                                             Questions &questions)
    : TCategoryReport(settings, output, questions)
{
    fAnswersCN = false;
}

bool TdmBizIncExpByCatgRep::executeReport(const QString &reportDate, const QString &title, const QString &period,
                                          const QString &footer, TCategories &categories, const TDateRange &dateRange,
                                          bool preview)
{
    fRows.clear();
    fTotal = Money();
    fBizTotal = Money();
    for (TCategory *leaf : selectLeaves(categories, Walk::business)) {
        const Money total = leaf->totalForPeriod(dateRange);
        if (total.isZero())
            continue;
        const TBizCatgSmry row{total, businessAmount(*leaf, total, false), leaf, QString::number(leaf->bizRatio())};
        fRows.push_back(row);
        if (leaf->isIncome()) {
            fTotal += row.fAmount;
            fBizTotal += row.fBizAmount;
        } else {
            fTotal -= row.fAmount;
            fBizTotal -= row.fBizAmount;
        }
    }
    incomeFirst(fRows);
    static const std::vector<TRowField<TBizCatgSmry>> fields = {
        {u"GR", [](const TBizCatgSmry &row) { return TReportValue(sectionName(*row.fCategory, "EXPENSES")); }},
        {u"CN", [](const TBizCatgSmry &row) { return TReportValue(row.fCategory->fullName()); }},
        {u"TA", [](const TBizCatgSmry &row) { return TReportValue(row.fAmount); }},
        {u"BR", [](const TBizCatgSmry &row) { return TReportValue(row.fRatio); }},
        {u"BA", [](const TBizCatgSmry &row) { return TReportValue(row.fBizAmount); }},
    };
    return presentReport(reportDate, title, period, footer, dateRange, QStringLiteral("BizIncExpByCatg"), fRows, fields,
                         preview);
}

std::optional<TReportValue> TdmBizIncExpByCatgRep::moduleVariable(const QString &name) const
{
    if (name == u"TA")
        return TReportValue(fTotal);
    if (name == u"BA")
        return TReportValue(fBizTotal);
    return std::nullopt;
}

} // namespace orvella
