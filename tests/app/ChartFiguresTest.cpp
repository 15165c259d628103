#include "model/BooksFixture.h"

#include "app/ChartFigures.h"

#include "model/BudgetEntry.h"

namespace {

using namespace bookstest;
namespace cf = orvella::chartfigures;

const QString mask = QStringLiteral("#,##0.00;-#,##0.00");

class ChartFiguresTest : public BooksTest
{
protected:
    TAccount &checking = addAccount(QStringLiteral("Checking"), 1000);
    TCategory &salary = addCategory(QStringLiteral("Salary"), TCategoryType::ctIncome);
    TCategory &food = addCategory(QStringLiteral("Food"));
    const TDateRange march = range(ymd(2024, 3, 1), ymd(2024, 3, 31));
    TFormatSettings settings;
};

TEST_F(ChartFiguresTest, MonthsRunWithinThePeriodAndAreLabelledByTheirFirstDay)
{
    for (const bool keepMonthEnds : {false, true}) {
        const auto months = cf::monthsOf(range(ymd(2024, 1, 15), ymd(2024, 3, 10)), keepMonthEnds, settings);
        ASSERT_EQ(months.size(), 3u);
        EXPECT_EQ(months[0].label, u"Jan 24");
        EXPECT_EQ(months[0].range.endDate, ymd(2024, 1, 31));
        EXPECT_EQ(months[1].range.startDate, ymd(2024, 2, 1));
        EXPECT_EQ(months[1].range.endDate, ymd(2024, 2, 29));
        EXPECT_EQ(months[2].label, u"Mar 24");
        EXPECT_EQ(months[2].range.endDate, ymd(2024, 3, 10));

        const auto part = cf::monthsOf(range(ymd(2024, 1, 5), ymd(2024, 1, 20)), keepMonthEnds, settings);
        ASSERT_EQ(part.size(), 1u);
        EXPECT_EQ(part[0].range, range(ymd(2024, 1, 5), ymd(2024, 1, 20)));
        EXPECT_EQ(cf::monthsOf(range(ymd(2024, 6, 30), ymd(2024, 6, 30)), keepMonthEnds, settings).size(), 1u);
        EXPECT_TRUE(cf::monthsOf(TDateRange::wholeHistory(), keepMonthEnds, settings).empty());
    }
}

TEST_F(ChartFiguresTest, BalanceTransitionGivesOnePointADayWithItsClosingBalance)
{
    place(ymd(2024, 3, 1), {{&checking, 200}, {&salary, -200}});
    place(ymd(2024, 3, 1), {{&checking, -50}, {&food, 50}});
    place(ymd(2024, 3, 2), {{&checking, -300, QStringLiteral("1001")}, {&food, 300}});
    const cf::Line line = cf::accountBalanceFlow(checking, march, mask, settings);
    ASSERT_EQ(line.points.size(), 3u);
    EXPECT_EQ(line.points[0].date, ymd(2024, 3, 1));
    EXPECT_EQ(line.points[0].value, money(1150));
    EXPECT_EQ(line.points[1].date, ymd(2024, 3, 2));
    EXPECT_EQ(line.points[1].value, money(850));
    EXPECT_EQ(line.points[2].date, ymd(2024, 3, 31));
    EXPECT_EQ(line.minimum, money(849)); // widened by 1.00 either way
    EXPECT_EQ(line.maximum, money(1151));
    EXPECT_TRUE(line.noGraphMessage.isEmpty());

    TAccount &idle = addAccount(QStringLiteral("Idle"), 25);
    const cf::Line none = cf::accountBalanceFlow(idle, march, mask, settings);
    EXPECT_TRUE(none.points.empty());
    EXPECT_EQ(none.noGraphMessage,
              u"No balance transition for this account in current period.\r\nCurrent account balance: 25.00 (USD)");
}

TEST_F(ChartFiguresTest, NetWorthStartsFromTheBalancesBeforeThePeriodInTheLocalCurrency)
{
    TCurrency *eur = addCurrency(QStringLiteral("Euro (EUR)"), 2.0);
    TAccount &euros = addAccount(QStringLiteral("Euros"), 0, eur);
    place(ymd(2024, 2, 10), {{&euros, 10}, {&salary, -20}});
    place(ymd(2024, 3, 5), {{&checking, -100}, {&food, 100}});
    const cf::Line line = cf::netWorthFlow(books.accounts(), march, mask, QStringLiteral("USD"), settings);
    ASSERT_EQ(line.points.size(), 3u);
    EXPECT_EQ(line.points[0].date, ymd(2024, 3, 1));
    EXPECT_EQ(line.points[0].value, money(1020)); // 1,000.00 and 10.00 euros at 2.0
    EXPECT_EQ(line.points[1].value, money(920));
    EXPECT_EQ(line.points[2].date, ymd(2024, 3, 31));

    TAccounts empty;
    const cf::Line none = cf::netWorthFlow(empty, march, mask, QStringLiteral("USD"), settings);
    EXPECT_EQ(none.noGraphMessage, u"No net worth transition in current period.\r\nCurrent net worth: 0.00 (USD)");
    // A single day of items draws no line either, and its net worth is counted once.
    const cf::Line oneDay = cf::netWorthFlow(books.accounts(), range(ymd(2024, 3, 5), ymd(2024, 3, 5)), mask,
                                             QStringLiteral("USD"), settings);
    EXPECT_EQ(oneDay.noGraphMessage, u"No net worth transition in current period.\r\nCurrent net worth: 920.00 (USD)");
}

TEST_F(ChartFiguresTest, BudgetAgainstActualAtTheRootIsIncomeLessExpenses)
{
    place(ymd(2024, 3, 1), {{&checking, 3000}, {&salary, -3000}});
    place(ymd(2024, 3, 2), {{&checking, -250}, {&food, 250}});
    food.addBudgetEntry(TBudgetEntry::createWith(money(400), TBudgetFrequency::bfMonthly, ymd(2024, 1, 1), TDate(-1.0)));
    salary.addBudgetEntry(TBudgetEntry::createWith(money(2800), TBudgetFrequency::bfMonthly, ymd(2024, 1, 1), TDate(-1.0)));
    for (const bool negate : {true, false}) {
        const cf::BudgetActual root = cf::budgetActual(nullptr, books.categories(), march, negate);
        EXPECT_EQ(root.budget, money(2400));
        EXPECT_EQ(root.actual, money(2750));
    }
    EXPECT_EQ(cf::budgetActual(&food, books.categories(), march, true).actual, money(-250));
    EXPECT_EQ(cf::budgetActual(&food, books.categories(), march, false).actual, money(250));
}

TEST_F(ChartFiguresTest, SlicesGoToThePieOfTheirSign)
{
    TCategory &car = addCategory(QStringLiteral("Car"));
    TCategory &fuel = addCategory(QStringLiteral("Fuel"), TCategoryType::ctExpense, &car);
    place(ymd(2024, 3, 1), {{&checking, 3000}, {&salary, -3000}});
    place(ymd(2024, 3, 2), {{&checking, -60}, {&fuel, 60}});
    place(ymd(2024, 3, 3), {{&checking, 40}, {&food, -40}}); // a refund larger than the spending
    const cf::Pies pies = cf::incomeExpenseSlices(nullptr, books.categories(), march);
    ASSERT_EQ(pies.income.size(), 2u);
    EXPECT_EQ(pies.income[0].label, u"Food");
    EXPECT_EQ(pies.income[0].value, money(40));
    EXPECT_EQ(pies.income[1].label, u"Salary");
    ASSERT_EQ(pies.expenses.size(), 1u);
    EXPECT_EQ(pies.expenses[0].label, u"Car");
    EXPECT_EQ(pies.expenses[0].value, money(60));

    const cf::Pies carOnly = cf::incomeExpenseSlices(&car, books.categories(), march);
    ASSERT_EQ(carOnly.expenses.size(), 1u); // nothing of its own, Fuel below it
    EXPECT_EQ(carOnly.expenses[0].label, u"Fuel");
}

TEST_F(ChartFiguresTest, FlowsOfSeveralAccountsAreSummedInTheLocalCurrency)
{
    TCurrency *eur = addCurrency(QStringLiteral("Euro (EUR)"), 1.5);
    TAccount &euros = addAccount(QStringLiteral("Euros"), 0, eur);
    place(ymd(2024, 3, 1), {{&checking, 100}, {&salary, -100}});
    place(ymd(2024, 3, 2), {{&euros, -10}, {&food, 15}});
    const cf::Flows all = cf::accountsFlows({&checking, &euros}, march, 2);
    EXPECT_EQ(all.inflow, money(100));
    EXPECT_EQ(all.outflow, money(15));
    EXPECT_EQ(cf::accountFlows(euros, march).outflow, money(10));
    EXPECT_EQ(cf::balanceAt(euros, ymd(2024, 3, 31), 2), money(-15));
    EXPECT_EQ(cf::balanceAt(checking, ymd(2024, 2, 1), 2), money(1000));
    EXPECT_EQ(cf::balanceAt(checking, TDate(-1.0), 2), money(1100));
}

} // namespace
