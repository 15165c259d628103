#include "ChartFigures.h"

#include "model/Account.h"
#include "model/BooksContext.h"
#include "model/Category.h"
#include "model/CommonUnit.h"
#include "model/Currency.h"
#include "model/DisplayMask.h"
#include "model/TransItem.h"
#include "model/Transaction.h"

#include <algorithm>

namespace orvella::chartfigures {

namespace {

const Money axisMargin = Money::fromUnits(1);

bool isForeign(const TTransItemOwner &owner)
{
    const TCurrency *local = owner.context().localCurrency();
    return owner.ccy() && local && owner.ccy() != local;
}

Money toLocal(const TTransItemOwner &owner, Money amount, int decimals)
{
    return isForeign(owner) ? convertAmount(amount, owner.ccy()->exchangeRate(), decimals) : amount;
}

TDate lastDayOfMonth(TDate date)
{
    const QDate d = date.toQDate();
    return TDate::fromYmd(d.year(), d.month(), d.daysInMonth());
}

void widen(Line &line, Money value)
{
    line.minimum = std::min(line.minimum, value);
    line.maximum = std::max(line.maximum, value);
}

void addPoint(Line &line, TDate date, Money value)
{
    line.points.push_back({date, value});
    widen(line, value);
}

void fitAxis(Line &line)
{
    line.minimum -= axisMargin;
    line.maximum += axisMargin;
}

} // namespace

std::vector<Month> monthsOf(const TDateRange &range, bool keepMonthEnds, const TFormatSettings &settings)
{
    std::vector<Month> months;
    if (range.isWholeHistory())
        return months;
    const TDate periodEnd = range.endDate.dateOnly();
    TDate start = range.startDate.dateOnly();
    TDate end = std::min(lastDayOfMonth(start), periodEnd);
    TDate monthEnd = lastDayOfMonth(start);
    while (start <= periodEnd) {
        months.push_back({TDateRange{start, end}, formatDateTime(QStringLiteral("mmm yy"), start, settings)});
        start = end.addDays(1);
        if (keepMonthEnds) {
            monthEnd = incMonthKeepEnd(1, true, monthEnd);
            end = std::min(monthEnd, periodEnd);
        } else {
            end = std::min(incMonthKeepEnd(1, false, start).addDays(-1), periodEnd);
        }
    }
    return months;
}

Flows accountsFlows(const std::vector<TAccount *> &accounts, const TDateRange &range, int currencyDecimals)
{
    Flows flows;
    for (TAccount *account : accounts) {
        const TCustomAccount::SummaryFigures f = account->getSummaryFigures(range);
        flows.inflow += toLocal(*account, f.inflow, currencyDecimals);
        flows.outflow += toLocal(*account, f.outflow, currencyDecimals);
    }
    return flows;
}

Flows accountFlows(TCustomAccount &account, const TDateRange &range)
{
    const TCustomAccount::SummaryFigures f = account.getSummaryFigures(range);
    return {f.inflow, f.outflow};
}

Money balanceAt(TAccount &account, TDate endDate, int currencyDecimals)
{
    account.recalc();
    const int count = endDate.value() == -1.0 ? account.transItemCount()
                                              : account.nearestTransItemIndexByDate(endDate.dateOnly().addDays(1));
    const Money balance = account.balanceAfter(count - 1);
    return toLocal(account, balance, currencyDecimals);
}

BudgetActual budgetActual(TCategory *category, TCategories &topLevel, const TDateRange &range, bool negateExpenses)
{
    auto of = [&](TCategory &c) {
        c.calcBVAGrandSummary(range);
        BudgetActual figures{c.totalBudget(), c.totalAmount()};
        if (negateExpenses && c.isExpense()) {
            figures.budget = -figures.budget;
            figures.actual = -figures.actual;
        }
        return figures;
    };
    if (category)
        return of(*category);
    // The root nets income against expenses whatever the caller asks: a bar of both added
    // together would mean nothing.
    BudgetActual sum;
    for (int i = 0; i < topLevel.count(); ++i) {
        TCategory &c = *topLevel.getCategoryAtIndex(i);
        c.calcBVAGrandSummary(range);
        const int sign = c.isExpense() ? -1 : 1;
        sum.budget += c.totalBudget().times(sign);
        sum.actual += c.totalAmount().times(sign);
    }
    return sum;
}

Line accountBalanceFlow(TCustomAccount &account, const TDateRange &range, const QString &currencyMask,
                        const TFormatSettings &settings)
{
    account.recalc();
    Line line;
    TDate current;
    Money balance;
    int first = 0;
    int last = account.lastIndex();
    if (range.isWholeHistory()) {
        current = account.openingBalanceDate();
        balance = account.openingBalance();
    } else {
        first = account.nearestTransItemIndexByDate(range.startDate);
        last = account.nearestTransItemIndexByDate(range.endDate.addDays(1)) - 1;
        if (first > 0) {
            balance = account.balanceAfter(first - 1);
            current = range.startDate;
        } else {
            balance = account.openingBalance();
            current = std::max(range.startDate, account.openingBalanceDate());
        }
    }
    line.minimum = line.maximum = balance;
    for (int i = first; i <= last; ++i) {
        const TTransItem *item = account.getTransItem(i);
        const TDate date = item->transaction()->date();
        if (date > current)
            addPoint(line, current, balance);
        balance += item->amount();
        current = date;
    }
    addPoint(line, current, balance);
    if (line.points.size() == 1) {
        line.points.clear();
        line.noGraphMessage = QStringLiteral("No balance transition for this account in current period.\r\nCurrent account balance: ") +
                              formatAmount(currencyMask, balance, settings) + QStringLiteral(" (") +
                              (account.ccy() ? account.ccy()->code() : QString()) + u')';
        return line;
    }
    if (!range.isWholeHistory() && range.endDate > current)
        addPoint(line, range.endDate, balance);
    fitAxis(line);
    return line;
}

Line netWorthFlow(TAccounts &accounts, const TDateRange &range, const QString &currencyMask, const QString &localCode,
                  const TFormatSettings &settings)
{
    // Each account's balance before the period, then its items of the period, by day.
    struct Step
    {
        TDate date;
        Money amount;
    };
    std::vector<Step> steps;
    for (int a = 0; a < accounts.count(); ++a) {
        TAccount &account = *accounts.getAccountAtIndex(a);
        account.recalc();
        const int decimals = account.context().currencyDecimals();
        int first = 0;
        int last = account.lastIndex();
        if (!range.isWholeHistory()) {
            first = account.nearestTransItemIndexByDate(range.startDate);
            last = account.nearestTransItemIndexByDate(range.endDate.addDays(1)) - 1;
        }
        if (first == 0 && !account.openingBalance().isZero() &&
            (range.isWholeHistory() || !(range.endDate < account.openingBalanceDate()))) {
            const TDate date = range.isWholeHistory() ? account.openingBalanceDate() : range.startDate;
            steps.push_back({date, toLocal(account, account.openingBalance(), decimals)});
        } else if (first > 0) {
            const TDate date = range.isWholeHistory() ? account.getTransItem(first - 1)->transaction()->date() : range.startDate;
            steps.push_back({date, toLocal(account, account.balanceAfter(first - 1), decimals)});
        }
        for (int i = first; i <= last; ++i) {
            const TTransItem *item = account.getTransItem(i);
            steps.push_back({item->transaction()->date(), toLocal(account, item->amount(), decimals)});
        }
    }
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step &a, const Step &b) { return a.date.dayNumber() < b.date.dayNumber(); });

    Line line;
    Money netWorth;
    TDate current;
    if (!steps.empty()) {
        current = steps.front().date;
        netWorth = steps.front().amount;
        line.minimum = line.maximum = netWorth;
        // The first step is counted above; the walk goes on from the second.
        for (std::size_t i = 1; i < steps.size(); ++i) {
            if (steps[i].date.dayNumber() > current.dayNumber())
                addPoint(line, current, netWorth);
            current = steps[i].date;
            netWorth += steps[i].amount;
        }
    }
    if (line.points.empty()) {
        line.noGraphMessage = QStringLiteral("No net worth transition in current period.\r\nCurrent net worth: ") +
                              formatAmount(currencyMask, netWorth, settings) + QStringLiteral(" (") + localCode + u')';
        return line;
    }
    addPoint(line, current, netWorth);
    if (!range.isWholeHistory() && range.endDate > current)
        addPoint(line, range.endDate, netWorth);
    fitAxis(line);
    return line;
}

Pies incomeExpenseSlices(TCategory *category, TCategories &topLevel, const TDateRange &range)
{
    Pies pies;
    auto place = [&pies](const TCategory &c, Money total) {
        if (total.isZero())
            return;
        const bool income = c.isIncome();
        if (total.isPositive())
            (income ? pies.income : pies.expenses).push_back({c.name(), total});
        else
            (income ? pies.expenses : pies.income).push_back({c.name(), -total});
    };
    TCategories *children = &topLevel;
    if (category) {
        category->calcTrackingTotal(range);
        place(*category, category->totalAmount());
        children = &category->categories();
    }
    for (int i = 0; i < children->count(); ++i) {
        TCategory &child = *children->getCategoryAtIndex(i);
        child.calcTrackingGrandTotal(range);
        place(child, child.totalAmount());
    }
    return pies;
}

} // namespace orvella::chartfigures
