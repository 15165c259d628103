// The views of the main window over ten years of books with 100,000 transactions, for the whole
// history: each summary list loaded and drawn, each chart computed and drawn. Prints the time of
// each. Run with QT_QPA_PLATFORM=offscreen where there is no desktop.

#include "BenchSupport.h"
#include "WindowBench.h"

#include "app/AppData.h"
#include "model/Account.h"
#include "model/Books.h"
#include "model/Category.h"
#include "model/FormatSettings.h"
#include "ui/main/charts/DblPieChart.h"
#include "ui/main/charts/LineChart.h"
#include "ui/main/charts/MainChart.h"
#include "ui/main/lists/ListEnvironment.h"
#include "ui/main/lists/ListView.h"
#include "ui/main/lists/SummaryLists.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace orvella;
using namespace orvella::bench;

namespace {

/// Runs `load`, then draws `widget` once, and prints the time of both together.
void measure(const char *what, QWidget &widget, const std::function<void()> &load)
{
    QElapsedTimer timer;
    timer.start();
    load();
    widget.grab();
    const double ms = seconds(timer) * 1000.0;
    // A chart with nothing to draw for the period says why instead.
    const auto *chart = qobject_cast<const TChartFrame *>(&widget);
    std::printf("%-36s %8.1f ms%s\n", what, ms,
                chart && chart->noGraphShown() ? qPrintable(QStringLiteral("  (no graph: ") + chart->noGraphText().simplified() + u')') : "");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    constexpr int transactionCount = 100000;
    Books books;
    QElapsedTimer made;
    made.start();
    generateBooks(books, transactionCount, 50);
    std::printf("%d transactions generated in %.2f s\n", transactionCount, seconds(made));
    // The running totals are worked out once, as after opening a file.
    for (int i = 0; i < books.accounts().count(); ++i)
        books.accounts().getAccountAtIndex(i)->recalc();

    const TDateRange all{TDate(-1.0), TDate(-1.0)};
    bench::FixedListEnvironment environment(TDate::fromYmd(2025, 1, 15));
    PrintedQuestions questions;
    QTemporaryDir folder;
    TApplicationData prefs(folder.path(), environment.settings, QRect(0, 0, 1440, 900), questions);

    TListView view;
    view.resize(1100, 600);
    TAccountListByName byName(environment, prefs, &view);
    TAccountListByType byType(environment, prefs, &view);
    TAccountListByCurrency byCcy(environment, prefs, &view);
    TSubAccountList subAccounts(environment, prefs, &view);
    TPayeeList payees(environment, prefs, &view);
    TAccount &busiest = *books.accounts().getAccountAtIndex(0);
    measure("accounts by name", view, [&] { byName.loadList(books.accounts(), all); });
    measure("accounts by type", view, [&] { byType.loadList(books.accounts(), all); });
    measure("accounts by currency", view, [&] { byCcy.loadList(books.accounts(), all); });
    measure("sub-accounts of the busiest account", view, [&] { subAccounts.loadList(busiest, all); });
    measure("payees by name", view, [&] { payees.loadList(books.payees(), all); });

    const auto mask = [] { return QStringLiteral("#,##0.00;(#,##0.00)"); };
    const auto dates = [] { return QStringLiteral("MM/dd/yyyy"); };
    TfrmMainChart bars(environment.settings);
    bars.resize(1100, 600);
    TfrmLineChart line(environment.settings, mask, dates);
    line.resize(1100, 600);
    TfrmDblPieChart pies(environment.settings);
    pies.resize(1100, 600);
    measure("balances of the accounts", bars, [&] { bars.showAccountBalChart(books.accounts(), TDate(-1.0)); });
    measure("net worth transition", line, [&] { line.showNetWorthFlowChart(books.accounts(), all); });
    measure("balance transition, busiest account", line, [&] { line.showAccountBalFlowChart(busiest, all); });
    measure("cash flow summary", bars, [&] { bars.showFlowSummaryChart(books.accounts(), all); });
    measure("cash flow summary, busiest account", bars, [&] { bars.showAccountFlowSummaryChart(busiest, all); });
    measure("cash flow by month", bars, [&] { bars.showMonthlyFlowChart(books.accounts(), all); });
    measure("cash flow by month, busiest account", bars, [&] { bars.showAccountMonthlyFlowChart(busiest, all); });
    measure("budget vs actual by month", bars,
            [&] { bars.showBudgetActualMonthlyChart(nullptr, books.categories(), all); });
    // The monthly charts need a period: the whole ten years as one, 120 months.
    const TDateRange tenYears{TDate::fromYmd(2015, 1, 1), TDate::fromYmd(2024, 12, 31)};
    measure("cash flow by month, 120 months", bars, [&] { bars.showMonthlyFlowChart(books.accounts(), tenYears); });
    measure("  the same, busiest account", bars, [&] { bars.showAccountMonthlyFlowChart(busiest, tenYears); });
    measure("budget vs actual by month, 120 mo.", bars,
            [&] { bars.showBudgetActualMonthlyChart(nullptr, books.categories(), tenYears); });
    measure("income and expenses pies", pies,
            [&] { pies.showIncomeExpensesCharts(nullptr, books.categories(), all); });
    std::printf("peak memory: %ld MiB\n", peakMemoryMiB());
    return 0;
}
