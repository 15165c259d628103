#pragma once

#include "model/Date.h"
#include "model/DateRange.h"
#include "model/FormatSettings.h"
#include "model/Money.h"

#include <QString>

#include <optional>
#include <vector>

namespace orvella {

class TAccount;
class TAccounts;
class TCategories;
class TCategory;
class TCurrency;
class TCustomAccount;

/// The figures the charts draw, computed from the books without a window. Amounts of foreign
/// accounts are converted into the local currency wherever accounts are summed.
namespace chartfigures {

struct Flows
{
    Money inflow;
    Money outflow;
};

/// One month of a monthly chart, labelled "mmm yy" from its first day.
struct Month
{
    TDateRange range;
    QString label;
};

/// A point of a line chart: a day and the balance at its end.
struct Point
{
    TDate date;
    Money value;
};

/// A line chart: its points and the range its axis spans (already widened by 1.00 either way),
/// or, when there is nothing to draw, the message that stands in its place.
struct Line
{
    std::vector<Point> points;
    Money minimum;
    Money maximum;
    QString noGraphMessage;
};

struct Slice
{
    QString label;
    Money value;
};

struct Pies
{
    std::vector<Slice> income;
    std::vector<Slice> expenses;
};

/// The months of a period. Cash flows run each month to the day before the same day of the next
/// (`keepMonthEnds` false); budgets run each month to its last day (`keepMonthEnds` true). Every
/// month ends at the latest on the period's last day.
std::vector<Month> monthsOf(const TDateRange &range, bool keepMonthEnds, const TFormatSettings &settings);

/// The inflows and outflows of the accounts for the period, summed in the local currency.
Flows accountsFlows(const std::vector<TAccount *> &accounts, const TDateRange &range, int currencyDecimals);
/// One account's own flows in its own currency.
Flows accountFlows(TCustomAccount &account, const TDateRange &range);

/// The account's balance at the end of the day `endDate` (-1: after its last item) in the
/// local currency: the running balance of its last item on or before that day, else its opening
/// balance.
Money balanceAt(TAccount &account, TDate endDate, int currencyDecimals);

/// Budget and actual for the period: of a category, negated for an expense category, or with no
/// category the sum over the top-level categories, which is income less expenses.
struct BudgetActual
{
    Money budget;
    Money actual;
};
BudgetActual budgetActual(TCategory *category, TCategories &topLevel, const TDateRange &range, bool negateExpenses);

/// The balance transition of one account over the period, one point a day with items.
Line accountBalanceFlow(TCustomAccount &account, const TDateRange &range, const QString &currencyMask,
                        const TFormatSettings &settings);
/// The net worth of all accounts over the period in the local currency.
Line netWorthFlow(TAccounts &accounts, const TDateRange &range, const QString &currencyMask, const QString &localCode,
                  const TFormatSettings &settings);

/// The slices of the income and expense pies: the category's own total and each sub-category's
/// total with its descendants, or each top-level category's when no category is given.
Pies incomeExpenseSlices(TCategory *category, TCategories &topLevel, const TDateRange &range);

} // namespace chartfigures
} // namespace orvella
