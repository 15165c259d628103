// The category views over ten years of a busy household: 100,000 transactions, every category
// with a monthly budget. Prints the time to build the income-and-expense list, the budget-against-
// actual list and the budget setup for the whole history and for one year, and to open every row.

#include "BenchSupport.h"
#include "WindowBench.h"

#include "app/AppData.h"
#include "model/BudgetEntry.h"
#include "model/Books.h"
#include "model/Category.h"
#include "ui/main/lists/BudgetSetupLists.h"
#include "ui/main/lists/CategoryLists.h"
#include "ui/main/lists/ListEnvironment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRect>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace orvella;

namespace {

void budgetEverything(TCategories &categories)
{
    for (int i = 0; i < categories.count(); ++i) {
        TCategory &category = *categories.getCategoryAtIndex(i);
        category.addBudgetEntry(TBudgetEntry::createWith(Money::fromUnits(100), TBudgetFrequency::bfMonthly,
                                                         TDate::fromYmd(2015, 1, 1), TDate(-1.0)));
        budgetEverything(category.categories());
    }
}

/// Formats every cell, as a list view showing all rows would.
void drawAll(const TCustomListViewDelegate &list)
{
    for (int row = 0; row < list.rowCount(); ++row)
        for (int column = 0; column < list.columnCount(); ++column)
            (void)list.data(list.index(row, column));
}

void time(const char *what, const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    std::printf("%-58s %8.1f ms\n", what, bench::seconds(timer) * 1000);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Books books;
    bench::generateBooks(books, 100000);
    budgetEverything(books.categories());
    QTemporaryDir folder;
    bench::PrintedQuestions questions;
    TApplicationData preferences(folder.path(), TFormatSettings(), QRect(0, 0, 1440, 900), questions);
    bench::FixedListEnvironment environment(TDate::fromYmd(2025, 1, 1));
    TIncomeExpensesList income(environment, preferences, nullptr, nullptr, nullptr);
    TBudgetActualList budgets(environment, preferences, nullptr, nullptr, nullptr);
    TMainBudgetSetupList setup(environment, preferences, nullptr, nullptr);
    income.setCategories(&books.categories());
    budgets.setCategories(&books.categories());
    Money passive, payments;
    budgets.setPassiveIncome = [&](Money p, Money e) { passive = p, payments = e; };
    std::vector<TCategory *> top;
    for (int i = 0; i < books.categories().count(); ++i)
        top.push_back(books.categories().getCategoryAtIndex(i));
    const TDateRange year{TDate::fromYmd(2020, 1, 1), TDate::fromYmd(2020, 12, 31)};
    const TDateRange all = TDateRange::wholeHistory();

    time("Income & Expenses, whole history (load and draw)", [&] { income.loadList(nullptr, all); drawAll(income); });
    time("Income & Expenses, one year (load and draw)", [&] { income.loadList(nullptr, year); drawAll(income); });
    time("Income & Expenses, Expand All and draw", [&] { income.expandAll(); drawAll(income); });
    time("Budget vs Actual, whole history (load and draw)", [&] { budgets.loadList(nullptr, all); drawAll(budgets); });
    time("Budget vs Actual, one year with passive income (load and draw)",
         [&] { budgets.loadList(nullptr, year); drawAll(budgets); });
    time("Budget Setup, one year (load and draw)", [&] { setup.loadList(nullptr, top, year); drawAll(setup); });
    std::printf("rows: %d income and expenses, %d budget against actual, %d budget setup\n", income.rowCount(),
                budgets.rowCount(), setup.rowCount());
    const int net = budgets.rowCount() - 1;
    std::printf("%s, one year: %s / %s / %s\n", qPrintable(budgets.data(budgets.index(net, 0)).toString()),
                qPrintable(budgets.data(budgets.index(net, 1)).toString()),
                qPrintable(budgets.data(budgets.index(net, 2)).toString()),
                qPrintable(budgets.data(budgets.index(net, 3)).toString()));
    return 0;
}
