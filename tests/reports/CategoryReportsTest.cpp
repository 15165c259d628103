#include "ReportsFixture.h"

#include "reports/CategoryReports.h"

#include "model/BudgetEntry.h"

using namespace reportstest;

namespace {

/// March 2024: Salary 3,000.00 in, Rent 1,000.00 and Food 200.00 and 50.00 out; monthly budgets
/// of Food 400.00 and Salary 2,800.00 from January.
class CategoryReportsTest : public ReportsTest
{
protected:
    CategoryReportsTest()
    {
        place(ymd(2024, 3, 1), {{&bank, 3000}, {&salary, -3000}});
        place(ymd(2024, 3, 2), {{&bank, -1000}, {&rent, 1000}});
        place(ymd(2024, 3, 5), {{&bank, -200}, {&food, 200}});
        place(ymd(2024, 3, 20), {{&bank, -50}, {&food, 50}});
        food.addBudgetEntry(TBudgetEntry::createWith(money(400), TBudgetFrequency::bfMonthly, ymd(2024, 1, 1), TDate(-1.0)));
        salary.addBudgetEntry(
            TBudgetEntry::createWith(money(2800), TBudgetFrequency::bfMonthly, ymd(2024, 1, 1), TDate(-1.0)));
    }

    template <class Module> bool run(Module &module, const TDateRange &period, const QString &title = QStringLiteral("T"))
    {
        return module.executeReport(QStringLiteral("2024-04-02"), title, QStringLiteral("FOR THE MONTH OF MARCH 2024"),
                                    QStringLiteral("Home.ovl - OV4"), books.categories(), period, true);
    }

    TAccount &bank = addAccount(QStringLiteral("Bank"));
    TCategory &salary = addCategory(QStringLiteral("Salary"), TCategoryType::ctIncome);
    TCategory &bonus = addCategory(QStringLiteral("Bonus"), TCategoryType::ctIncome);
    TCategory &rent = addCategory(QStringLiteral("Rent"));
    TCategory &food = addCategory(QStringLiteral("Food"));
};

TEST_F(CategoryReportsTest, IncomeAndExpensesPutIncomeFirstAndEndOnTheNetIncome)
{
    TdmIncomeExpensesRep module(settings, output, questions);
    ASSERT_TRUE(run(module, march2024, QStringLiteral("INCOME & EXPENSES")));
    ASSERT_EQ(module.rows().size(), 3u); // Bonus has nothing
    EXPECT_EQ(module.rows()[0].fCategory, &salary);
    EXPECT_EQ(module.rows()[1].fCategory, &food);
    EXPECT_EQ(module.rows()[1].fAmount, money(250));
    EXPECT_EQ(module.rows()[2].fCategory, &rent);
    EXPECT_EQ(module.netIncome(), money(1750));

    const QStringList lines = output.lines();
    EXPECT_TRUE(output.lastWasPreview);
    EXPECT_EQ(lines.value(0), u"INCOME & EXPENSES");
    EXPECT_EQ(lines.value(1), u"FOR THE MONTH OF MARCH 2024");
    EXPECT_TRUE(lines.contains(u"Salary|3,000.00 "_qs)) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(u"TOTAL EXPENSES|1,250.00 "_qs));
    EXPECT_TRUE(lines.contains(u"NET INCOME|1,750.00 "_qs));
    EXPECT_TRUE(lines.contains(u"2024-04-02|Home.ovl - OV4|Page 1 of 1"_qs));
}

TEST_F(CategoryReportsTest, NonTrackingParentsHideTheirBranchAndAnIdlePeriodHasNothingToPrint)
{
    TCategory &household = addCategory(QStringLiteral("Household"));
    TCategory &fuel = addCategory(QStringLiteral("Fuel"), TCategoryType::ctExpense, &household);
    place(ymd(2024, 3, 9), {{&bank, -70}, {&fuel, 70}});
    household.setIsTracking(false);
    TdmIncomeExpensesRep module(settings, output, questions);
    ASSERT_TRUE(run(module, march2024));
    for (const auto &row : module.rows())
        EXPECT_NE(row.fCategory, &fuel);

    EXPECT_FALSE(run(module, range(ymd(2023, 1, 1), ymd(2023, 1, 31))));
    EXPECT_EQ(output.runs, 1);
}

TEST_F(CategoryReportsTest, BudgetAgainstActualSignsVarianceBySectionAndTotalsIncomeLessPayments)
{
    TdmBVAByCatgRep module(settings, output, questions);
    ASSERT_TRUE(run(module, march2024));
    ASSERT_EQ(module.rows().size(), 3u);
    const auto &salaryRow = module.rows()[0];
    EXPECT_EQ(salaryRow.fCategory, &salary);
    EXPECT_EQ(salaryRow.fBudget, money(2800));
    EXPECT_EQ(salaryRow.fActual, money(3000));
    EXPECT_EQ(salaryRow.fVariance, money(200));
    const auto &foodRow = module.rows()[1];
    EXPECT_EQ(foodRow.fCategory, &food);
    EXPECT_EQ(foodRow.fVariance, money(150));
    const auto &rentRow = module.rows()[2];
    EXPECT_EQ(rentRow.fBudget, Money());
    EXPECT_EQ(rentRow.fVariance, money(-1000));
    EXPECT_EQ(module.totalBudget(), money(2400));
    EXPECT_EQ(module.totalActual(), money(1750));
    EXPECT_EQ(module.totalVariance(), money(-650));
    const QStringList lines = output.lines();
    EXPECT_TRUE(lines.contains(u"Rent|0.00 |1,000.00 |(1,000.00)"_qs)) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(u"PAYMENTS"_qs));
    EXPECT_TRUE(lines.contains(u"NET|2,400.00 |1,750.00 |(650.00)"_qs));
}

TEST_F(CategoryReportsTest, ByMonthGivesARowForEveryMonthOfThePeriod)
{
    const TDateRange firstQuarter = range(ymd(2024, 1, 1), ymd(2024, 3, 31));
    TdmIncomeExpensesByMonthRep byMonth(settings, output, questions);
    ASSERT_TRUE(run(byMonth, firstQuarter));
    ASSERT_EQ(byMonth.rows().size(), 3u);
    EXPECT_EQ(byMonth.rows()[0].month, u"2024 - JANUARY");
    EXPECT_EQ(byMonth.rows()[0].netIncome, Money());
    EXPECT_EQ(byMonth.rows()[2].month, u"2024 - MARCH");
    EXPECT_EQ(byMonth.rows()[2].income, money(3000));
    EXPECT_EQ(byMonth.rows()[2].expenses, money(1250));
    EXPECT_EQ(byMonth.rows()[2].netIncome, money(1750));
    // The zero months show blanks through the no-zero mask, the net column its zero.
    EXPECT_TRUE(output.lines().contains(u"2024 - JANUARY|0.00 "_qs)) << output.lines().join(u'\n').toStdString();
    EXPECT_TRUE(output.lines().contains(u"2024 TOTAL|3,000.00 |1,250.00 |1,750.00 "_qs));

    TdmBVAByMonthRep bva(settings, output, questions);
    ASSERT_TRUE(run(bva, firstQuarter));
    ASSERT_EQ(bva.rows().size(), 3u);
    EXPECT_EQ(bva.rows()[0].fBudget, money(2400)); // 2,800 in less 400 out
    EXPECT_EQ(bva.rows()[0].fActual, Money());
    EXPECT_EQ(bva.rows()[2].fActual, money(1750));
    EXPECT_EQ(bva.rows()[2].fVariance, money(-650));
}

TEST_F(CategoryReportsTest, BusinessSharesAreRoundedToTheCurrencyDecimals)
{
    salary.setBizRatio(100);
    food.setBizRatio(33);
    place(ymd(2024, 3, 21), {{&bank, -10.01}, {&food, 10.01}});
    TdmBizIncExpByCatgRep module(settings, output, questions);
    ASSERT_TRUE(run(module, march2024));
    ASSERT_EQ(module.rows().size(), 2u); // Rent has no business share
    EXPECT_EQ(module.rows()[0].fBizAmount, money(3000));
    EXPECT_EQ(module.rows()[1].fAmount, money(260.01));
    EXPECT_EQ(module.rows()[1].fRatio, u"33");
    EXPECT_EQ(module.rows()[1].fBizAmount, money(85.80)); // 85.8033
    EXPECT_EQ(module.totalBizAmount(), money(3000 - 85.80));

    TdmBizIncExpByMonthRep byMonth(settings, output, questions);
    ASSERT_TRUE(run(byMonth, march2024));
    ASSERT_EQ(byMonth.rows().size(), 1u);
    EXPECT_EQ(byMonth.rows()[0].expenses, money(85.80));
}

TEST_F(CategoryReportsTest, MonthsRunFromTheFirstMonthToTheLast)
{
    const auto months = TCategoryReport::monthsOf(range(ymd(2023, 11, 1), ymd(2024, 2, 29)), settings.format);
    ASSERT_EQ(months.size(), 4u);
    EXPECT_EQ(months[0].label, u"2023 - NOVEMBER");
    EXPECT_EQ(months[3].label, u"2024 - FEBRUARY");
    EXPECT_EQ(months[3].range.endDate, ymd(2024, 2, 29));
}

} // namespace
