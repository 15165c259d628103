#include "model/BooksFixture.h"

#include "ui/main/charts/DblPieChart.h"
#include "ui/main/charts/LineChart.h"
#include "ui/main/charts/MainChart.h"
#include "ui/main/charts/PieChartCtrl.h"


#include <QLabel>
#include <QPieSeries>
#include <QSlider>

namespace {

using namespace bookstest;

class ChartsTest : public BooksTest
{
protected:
    ChartsTest()
    {
        place(ymd(2024, 1, 20), {{&checking, 3000}, {&salary, -3000}});
        place(ymd(2024, 2, 3), {{&checking, -120}, {&food, 120}});
        place(ymd(2024, 3, 4), {{&savings, 80}, {&food, -80}});
    }

    TFormatSettings settings;
    TAccount &checking = addAccount(QStringLiteral("Checking"), 1000);
    TAccount &savings = addAccount(QStringLiteral("Savings"));
    TCategory &salary = addCategory(QStringLiteral("Salary"), TCategoryType::ctIncome);
    TCategory &food = addCategory(QStringLiteral("Food"));
};

TEST_F(ChartsTest, MonthlyChartsNeedAPeriodAndGiveAPairAMonth)
{
    TfrmMainChart chart(settings);
    chart.showMonthlyFlowChart(books.accounts(), TDateRange::wholeHistory());
    EXPECT_TRUE(chart.noGraphShown());
    EXPECT_EQ(chart.noGraphText(), u"No period selected.");
    chart.showBudgetActualMonthlyChart(nullptr, books.categories(), TDateRange::wholeHistory());
    EXPECT_TRUE(chart.noGraphShown());
    chart.showFlowSummaryChart(books.accounts(), TDateRange::wholeHistory());
    EXPECT_FALSE(chart.noGraphShown()); // the summary still has its bars

    chart.showMonthlyFlowChart(books.accounts(), range(ymd(2024, 1, 15), ymd(2024, 3, 10)));
    EXPECT_FALSE(chart.noGraphShown());
    const TfrmMainChart::Bars bars = chart.bars();
    EXPECT_EQ(bars.categories, (QStringList{u"Jan 24"_qs, u"Feb 24"_qs, u"Mar 24"_qs}));
    ASSERT_EQ(bars.sets.size(), 2u);
    EXPECT_EQ(bars.sets[0].first, u"Inflow");
    EXPECT_EQ(bars.sets[0].second, (std::vector<double>{3000, 0, 80}));
    EXPECT_EQ(bars.sets[1].second, (std::vector<double>{0, 120, 0}));
    EXPECT_EQ(chart.leftAxisTitle(), u"US Dollar (USD)");
}

TEST_F(ChartsTest, BalancesAreOneBarAnAccountAtThePeriodsEnd)
{
    TfrmMainChart chart(settings);
    chart.showAccountBalChart(books.accounts(), ymd(2024, 2, 29));
    const TfrmMainChart::Bars bars = chart.bars();
    ASSERT_EQ(bars.sets.size(), 2u);
    EXPECT_EQ(bars.sets[0].first, u"Checking");
    EXPECT_EQ(bars.sets[0].second, std::vector<double>{3880});
    EXPECT_EQ(bars.sets[1].second, std::vector<double>{0});
}

TEST_F(ChartsTest, ALineWithoutTransitionExplainsItself)
{
    TfrmLineChart chart(settings, [] { return QStringLiteral("#,##0.00;-#,##0.00"); }, [] { return QStringLiteral("mm/dd/yyyy"); });
    chart.showAccountBalFlowChart(savings, range(ymd(2024, 1, 1), ymd(2024, 1, 31)));
    EXPECT_TRUE(chart.noGraphShown());
    EXPECT_EQ(chart.noGraphText(), u"No balance transition for this account in current period.\nCurrent account balance: 0.00 (USD)");
    chart.showAccountBalFlowChart(checking, range(ymd(2024, 1, 1), ymd(2024, 3, 31)));
    EXPECT_FALSE(chart.noGraphShown());
    // From the opening day, which the first item moved back to 20 January, to the period's end.
    ASSERT_EQ(chart.line().points.size(), 3u);
    EXPECT_EQ(chart.line().points[0].date, ymd(2024, 1, 20));
    EXPECT_EQ(chart.line().points[0].value, money(4000));
    chart.showNetWorthFlowChart(books.accounts(), range(ymd(2024, 1, 1), ymd(2024, 3, 31)));
    EXPECT_FALSE(chart.noGraphShown());
    EXPECT_EQ(chart.line().points.back().value, money(3960));
}

TEST_F(ChartsTest, PiesTakeTheirSlicesAndTheControlsTurnThem)
{
    TfrmDblPieChart pies(settings);
    pies.showIncomeExpensesCharts(nullptr, books.categories(), range(ymd(2024, 3, 1), ymd(2024, 3, 31)));
    // Food's refund is larger than its spending in March: it counts as income.
    ASSERT_EQ(pies.incomePie().series()->count(), 1);
    EXPECT_EQ(pies.incomePie().slices().front().label, u"Food");
    EXPECT_EQ(pies.expensesPie().series()->count(), 0);

    pies.showIncomeExpensesCharts(nullptr, books.categories(), range(ymd(2024, 1, 1), ymd(2024, 2, 29)));
    pies.expensesPie().setOthers(TOthersStyle::value, 500);
    EXPECT_EQ(pies.expensesPie().series()->count(), 1); // Food alone, grouped into "Others"
    EXPECT_EQ(pies.expensesPie().series()->slices().front()->value(), 120);

    TfmPieChartCtrl controls(pies.incomePie());
    auto *angle = controls.findChild<QSlider *>(QStringLiteral("trkAngle"));
    ASSERT_TRUE(angle);
    angle->setValue(360);
    EXPECT_EQ(pies.incomePie().rotation(), 0);
    EXPECT_EQ(controls.findChild<QLabel *>(QStringLiteral("laAngle"))->text(), QStringLiteral("360") + QChar(0x00B0));
}

} // namespace
