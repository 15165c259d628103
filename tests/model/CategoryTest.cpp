#include "BooksFixture.h"

using namespace bookstest;

namespace {

class CategoryTest : public BooksTest
{
protected:
    TAccount *bank = nullptr;
    void SetUp() override { bank = &addAccount(QStringLiteral("Bank")); }

    /// Money into (positive) or out of the category, against the bank.
    void flow(TCategory &category, TDate date, double amount) { place(date, {{bank, -amount}, {&category, amount}}); }
};

} // namespace

TEST_F(CategoryTest, TotalsForAPeriodComeOutPositive)
{
    TCategory &food = addCategory(QStringLiteral("Food"));
    flow(food, ymd(2024, 5, 1), 50);
    flow(food, ymd(2024, 5, 3), -10); // a refund
    flow(food, ymd(2024, 5, 9), 20);
    EXPECT_EQ(food.totalForPeriod(range(ymd(2024, 5, 1), ymd(2024, 5, 31))), money(60));
    EXPECT_EQ(food.totalForPeriod(range(ymd(2024, 5, 2), ymd(2024, 5, 31))), money(10));
    EXPECT_EQ(food.totalForPeriod(range(ymd(2024, 6, 1), ymd(2024, 6, 30))), Money());
    EXPECT_EQ(food.totalForPeriod(TDateRange::wholeHistory()), money(60));

    TCategory &salary = addCategory(QStringLiteral("Salary"), TCategoryType::ctIncome);
    flow(salary, ymd(2024, 5, 1), -1000);
    flow(salary, ymd(2024, 5, 15), -200);
    EXPECT_EQ(salary.totalForPeriod(TDateRange::wholeHistory()), money(1200));

    // Payments: the net inflow of the period, never below zero.
    EXPECT_EQ(food.grandTotalPayments(range(ymd(2024, 5, 1), ymd(2024, 5, 31))), money(60));
    EXPECT_EQ(food.grandTotalPayments(range(ymd(2024, 5, 3), ymd(2024, 5, 3))), Money());
}

TEST_F(CategoryTest, GrandTotalsAddSameTypeAndSubtractTheOther)
{
    const TDateRange may = range(ymd(2024, 5, 1), ymd(2024, 5, 31));
    TCategory &house = addCategory(QStringLiteral("House"));
    TCategory &repairs = addCategory(QStringLiteral("Repairs"), TCategoryType::ctExpense, &house);
    TCategory &rentIn = addCategory(QStringLiteral("Rent received"), TCategoryType::ctIncome, &house);
    TCategory &untracked = addCategory(QStringLiteral("Untracked"), TCategoryType::ctExpense, &house);
    untracked.setIsTracking(false);
    flow(house, ymd(2024, 5, 2), 100);
    flow(repairs, ymd(2024, 5, 3), 40);
    flow(rentIn, ymd(2024, 5, 4), -15);
    flow(untracked, ymd(2024, 5, 5), 1000);

    house.calcTrackingGrandTotal(may);
    EXPECT_EQ(house.totalAmount(), money(125));
    EXPECT_EQ(untracked.totalAmount(), Money());

    // Budget against actual, with the passive income of the income side.
    house.addBudgetEntry(TBudgetEntry::createWith(money(150), TBudgetFrequency::bfMonthly, TDate(-1), TDate(-1)));
    rentIn.addBudgetEntry(TBudgetEntry::createWith(money(20), TBudgetFrequency::bfMonthly, TDate(-1), TDate(-1)));
    rentIn.setIsPassiveIncome(true);
    untracked.setIsBudgeting(false);
    house.calcBVAGrandSummary(may);
    EXPECT_EQ(house.totalAmount(), money(100 + 40 - 15));
    EXPECT_EQ(house.totalBudget(), money(150 - 20));
    EXPECT_EQ(house.totalPassiveIncome(), money(-15));
    EXPECT_EQ(rentIn.totalPassiveIncome(), money(15));
    house.setGroupType(TCategoryType::ctExpense);
    EXPECT_EQ(house.variance(), money(5));
    rentIn.setGroupType(TCategoryType::ctIncome);
    EXPECT_EQ(rentIn.variance(), money(-5));
    EXPECT_EQ(house.budgetForPeriod(TDateRange::wholeHistory()), Money());
    EXPECT_EQ(house.totalBudgetEntryCount(), 2);

    // Payments of the tree: each category applies its own budgeting flag.
    EXPECT_EQ(house.grandTotalPayments(may), money(140));
}

TEST_F(CategoryTest, TreeNamesLevelsAndDeletion)
{
    TCategory &group = addCategory(QStringLiteral("Car"));
    group.setIsGroup(true);
    TCategory &fuel = addCategory(QStringLiteral("Fuel"), TCategoryType::ctExpense, &group);
    TCategory &diesel = addCategory(QStringLiteral("Diesel"), TCategoryType::ctExpense, &fuel);
    addCategory(QStringLiteral("Tyres"), TCategoryType::ctExpense, &group);
    EXPECT_EQ(diesel.fullName(), QStringLiteral("Car\\Fuel\\Diesel"));
    EXPECT_EQ(diesel.level(), 2);
    EXPECT_TRUE(diesel.hasAsParent(&group));
    EXPECT_FALSE(group.hasAsParent(&diesel));
    EXPECT_EQ(books.categories().fullCount(), 4);
    EXPECT_EQ(group.budgetTypeAsText(), QStringLiteral("Payment"));

    TCategory *culprit = nullptr;
    EXPECT_TRUE(group.canBeDeleted(culprit));
    flow(diesel, ymd(2023, 7, 1), 30);
    EXPECT_FALSE(group.canBeDeleted(culprit));
    EXPECT_EQ(culprit, &diesel);
    EXPECT_TRUE(group.usedByCutoffDate(ymd(2023, 7, 1)));
    EXPECT_FALSE(group.usedByCutoffDate(ymd(2023, 6, 30)));

    // Budget entries alone keep a category in use.
    TCategory &gifts = addCategory(QStringLiteral("Gifts"));
    EXPECT_TRUE(gifts.isNotInUse());
    gifts.addBudgetEntry(TBudgetEntry::createWith(money(5), TBudgetFrequency::bfOnce, ymd(2024, 1, 1), TDate(-1)));
    EXPECT_FALSE(gifts.isNotInUse());

    // The tree goes depth first; the items stay with their transactions.
    books.transactions().deleteTransaction(*books.transactions().getItem(0));
    EXPECT_EQ(books.freeCategory(group), 4);
    EXPECT_EQ(books.categories().fullCount(), 1);
}

TEST(BudgetEntry, BudgetForAPeriodByFrequency)
{
    const TDate none(-1.0);
    struct Case
    {
        TBudgetFrequency frequency;
        double amount;
        TDate start, end;
        TDate from, to;
        double expected;
    };
    using F = TBudgetFrequency;
    const Case cases[] = {
        // Weekly from Monday 1 January 2024: the 1st, 8th, 15th, 22nd and 29th.
        {F::bfWeekly, 10, ymd(2024, 1, 1), none, ymd(2024, 1, 1), ymd(2024, 1, 31), 50},
        {F::bfWeekly, 10, ymd(2024, 1, 1), none, ymd(2024, 1, 2), ymd(2024, 1, 14), 10},
        {F::bfWeekly, 10, none, none, ymd(2024, 1, 1), ymd(2024, 1, 31), 40}, // 7th, 14th, 21st, 28th
        {F::bfBiWeekly, 40, ymd(2024, 1, 5), none, ymd(2024, 2, 1), ymd(2024, 2, 29), 80},
        {F::bfDaily, 1, ymd(2024, 1, 10), none, ymd(2024, 1, 1), ymd(2024, 1, 31), 22},
        {F::bfDaily, 1, none, ymd(2023, 12, 31), ymd(2024, 1, 1), ymd(2024, 1, 31), 0},
        {F::bfDaily, 1, none, ymd(2024, 1, 10), ymd(2024, 1, 1), ymd(2024, 1, 31), 10},
        // Months count whole.
        {F::bfSemiMonthly, 100, none, none, ymd(2024, 3, 1), ymd(2024, 3, 31), 200},
        {F::bfMonthly, 25, none, ymd(2024, 3, 5), ymd(2024, 3, 1), ymd(2024, 3, 31), 25},
        {F::bfMonthly, 25, ymd(2024, 2, 20), none, ymd(2024, 1, 1), ymd(2024, 6, 30), 125},
        {F::bfQuarterly, 300, ymd(2024, 1, 15), none, ymd(2024, 2, 1), ymd(2024, 2, 29), 0},
        {F::bfQuarterly, 300, ymd(2024, 1, 15), none, ymd(2024, 1, 1), ymd(2024, 12, 31), 1200},
        {F::bfQuarterly, 300, ymd(2024, 1, 15), none, ymd(2024, 1, 20), ymd(2024, 1, 20), 300},
        {F::bfSemiAnnually, 60, ymd(2023, 11, 1), none, ymd(2024, 1, 1), ymd(2024, 12, 31), 120},
        {F::bfAnnually, 500, none, none, ymd(2024, 1, 1), ymd(2024, 12, 31), 500},
        {F::bfAnnually, 500, none, none, ymd(2024, 1, 1), ymd(2024, 6, 30), 0},
        {F::bfOnce, 70, ymd(2024, 3, 10), none, ymd(2024, 3, 1), ymd(2024, 3, 31), 70},
        {F::bfOnce, 70, ymd(2024, 3, 10), none, ymd(2024, 3, 11), ymd(2024, 3, 31), 0},
        {F::bfOnce, 70, none, none, ymd(2024, 3, 1), ymd(2024, 3, 31), 0},
    };
    for (const Case &c : cases) {
        const auto entry = TBudgetEntry::createWith(money(c.amount), c.frequency, c.start, c.end);
        EXPECT_EQ(entry->getBudgetForPeriod(range(c.from, c.to)), money(c.expected))
            << entry->repeatCycleAsString().toStdString() << " from " << c.from.value();
        EXPECT_EQ(entry->getBudgetForPeriod(TDateRange::wholeHistory()), Money());
    }
    // A budget beyond what an amount can hold stops at the top instead of turning negative.
    const auto huge = TBudgetEntry::createWith(Money::maxValue(), F::bfDaily, none, none);
    EXPECT_EQ(huge->getBudgetForPeriod(range(ymd(2024, 1, 1), ymd(2024, 1, 31))), Money::maxValue());
}

TEST(BudgetEntry, DatesAsText)
{
    TFormatSettings settings;
    const auto entry = TBudgetEntry::createWith(money(1), TBudgetFrequency::bfBiWeekly, ymd(2024, 3, 9), TDate(-1.0));
    EXPECT_EQ(entry->startDateAsString(QStringLiteral("dd/mm/yyyy"), settings), QStringLiteral("09/03/2024"));
    EXPECT_EQ(entry->endDateAsString(QStringLiteral("dd/mm/yyyy"), settings), QStringLiteral("---"));
    EXPECT_EQ(entry->repeatCycleAsString(), QStringLiteral("Bi-Weekly"));
}
