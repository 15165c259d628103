#include "ListsFixture.h"

#include "ui/main/lists/BudgetSetupLists.h"
#include "ui/main/lists/CategoryLists.h"
#include "ui/main/views/BudgetActualFrame.h"

#include "model/BudgetEntry.h"
#include "ui/kit/WidgetUtils.h"

#include <QItemSelectionModel>

namespace liststest {
namespace {

/// Checking pays and receives: Salary 3,000.00 in each of January to March, passive Dividends
/// 250.00 in February, Food 400.00, 550.00 and 480.00; monthly budgets of 3,000.00 for Salary,
/// 100.00 for Dividends and 500.00 for Food, from January.
class CategoryListsTest : public ListsTest
{
protected:
    CategoryListsTest()
    {
        dividends.setIsPassiveIncome(true);
        for (int month = 1; month <= 3; ++month)
            place(ymd(2024, month, 5), {{&checking, 3000}, {&salary, -3000}});
        place(ymd(2024, 2, 10), {{&checking, 250}, {&dividends, -250}});
        const double food_[] = {400, 550, 480};
        for (int month = 1; month <= 3; ++month)
            place(ymd(2024, month, 12), {{&checking, -food_[month - 1]}, {&food, food_[month - 1]}});
        addEntry(salary, 3000);
        addEntry(dividends, 100);
        addEntry(food, 500);
    }

    TBudgetEntry &addEntry(TCategory &category, double monthly)
    {
        auto entry = TBudgetEntry::createWith(money(monthly), TBudgetFrequency::bfMonthly, ymd(2024, 1, 1), TDate(-1.0));
        TBudgetEntry &result = *entry;
        category.addBudgetEntry(std::move(entry));
        return result;
    }

    template <typename List> List &watch(std::unique_ptr<List> list)
    {
        List &result = *list;
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            list.get(), QAbstractItemModelTester::FailureReportingMode::Fatal));
        lists.push_back(std::move(list));
        return result;
    }
    TBudgetActualList &budgetList()
    {
        auto &list = watch(std::make_unique<TBudgetActualList>(environment, *preferences, nullptr, nullptr, nullptr));
        list.setCategories(&books.categories());
        return list;
    }
    TIncomeExpensesList &incomeList()
    {
        auto &list = watch(std::make_unique<TIncomeExpensesList>(environment, *preferences, nullptr, nullptr, nullptr));
        list.setCategories(&books.categories());
        return list;
    }
    static int rowOf(const TCategoryTreeList &list, const TCategory &category)
    {
        for (int row = 0; row < list.rowCount(); ++row)
            if (list.rowData(row) == &category)
                return row;
        return -1;
    }

    TAccount &checking = addAccount(QStringLiteral("Checking"), 1000);
    TCategory &salary = addCategory(QStringLiteral("Salary"), TCategoryType::ctIncome);
    TCategory &dividends = addCategory(QStringLiteral("Dividends"), TCategoryType::ctIncome);
    TCategory &food = addCategory(QStringLiteral("Food"));
    const TDateRange quarter = range(ymd(2024, 1, 1), ymd(2024, 3, 31));
};

TEST_F(CategoryListsTest, BudgetAgainstActualGroupsIncomeFirstWithTotalsAndTheResidual)
{
    auto &list = budgetList();
    Money chartBudget, chartActual, passive, expenses;
    list.showSummaryChart = [&](Money budget, Money actual) { chartBudget = budget, chartActual = actual; };
    list.setPassiveIncome = [&](Money p, Money e) { passive = p, expenses = e; };
    list.loadList(nullptr, quarter);
    ASSERT_EQ(list.rowCount(), 8);
    EXPECT_EQ(rowTexts(list, 0), (QStringList{u"Dividends (Passive)"_qs, u"300.00 "_qs, u"250.00 "_qs, u"(50.00)"_qs}));
    EXPECT_EQ(rowTexts(list, 1), (QStringList{u"Salary"_qs, u"9,000.00 "_qs, u"9,000.00 "_qs, u"0.00 "_qs}));
    EXPECT_EQ(rowTexts(list, 2), (QStringList{u"Total Income"_qs, u"9,300.00 "_qs, u"9,250.00 "_qs, u"(50.00)"_qs}));
    EXPECT_EQ(rowTexts(list, 3), (QStringList{u""_qs, u""_qs, u""_qs, u""_qs}));
    EXPECT_EQ(rowTexts(list, 4), (QStringList{u"Food"_qs, u"1,500.00 "_qs, u"1,430.00 "_qs, u"70.00 "_qs}));
    EXPECT_EQ(rowTexts(list, 5), (QStringList{u"Total Payments"_qs, u"1,500.00 "_qs, u"1,430.00 "_qs, u"70.00 "_qs}));
    EXPECT_EQ(rowTexts(list, 7), (QStringList{u"Residual Income"_qs, u"7,800.00 "_qs, u"7,820.00 "_qs, u"20.00 "_qs}));
    EXPECT_TRUE(red(list, 0, 3));
    EXPECT_TRUE(red(list, 2, 3));
    EXPECT_FALSE(red(list, 4, 3));
    EXPECT_FALSE(list.rowHasData(2));
    EXPECT_EQ(chartBudget, money(7800));
    EXPECT_EQ(chartActual, money(7820));
    EXPECT_EQ(passive, money(250));
    EXPECT_EQ(expenses, money(1430));
    EXPECT_EQ(financialFreedomPercent(passive, expenses), 17);

    // The whole history has no variance, and its totals no budget.
    list.loadList(nullptr, TDateRange::wholeHistory());
    EXPECT_EQ(rowTexts(list, 1), (QStringList{u"Salary"_qs, u""_qs, u"9,000.00 "_qs, u""_qs}));
    EXPECT_EQ(rowTexts(list, 2), (QStringList{u"Total Income"_qs, u"N / A"_qs, u"9,250.00 "_qs, u"N / A"_qs}));
}

TEST_F(CategoryListsTest, TotalRowsComeAndGoWithTheirGroups)
{
    TCategories &top = books.categories();
    top.freeCategory(&salary);
    top.freeCategory(&dividends);
    auto &list = incomeList();
    list.loadList(nullptr, quarter);
    EXPECT_EQ(column(list, 0), (QStringList{u"Food"_qs, u"Total Expenses"_qs}));
    EXPECT_EQ(cell(list, 1, 1), u"1,430.00 "_qs);

    TCategory &gifts = addCategory(QStringLiteral("Gifts"), TCategoryType::ctIncome);
    list.onNewCategory(&gifts);
    EXPECT_EQ(column(list, 0), (QStringList{u"Gifts"_qs, u"Total Income"_qs, u""_qs, u"Food"_qs, u"Total Expenses"_qs,
                                            u""_qs, u"Net Income / Loss"_qs}));
    EXPECT_EQ(list.selectedRow(), 0);
    EXPECT_EQ(cell(list, 6, 1), u"(1,430.00)"_qs);

    // A new expense category goes in name order inside its group.
    TCategory &car = addCategory(QStringLiteral("Car"));
    list.onNewCategory(&car);
    EXPECT_EQ(column(list, 0).mid(3, 3), (QStringList{u"Car"_qs, u"Food"_qs, u"Total Expenses"_qs}));
}

TEST_F(CategoryListsTest, AnExpandedSubCategoryOfTheOtherTypeCountsAgainstItsGroup)
{
    TCategory &refunds = addCategory(QStringLiteral("Refunds"), TCategoryType::ctIncome, &food);
    TCategory &snacks = addCategory(QStringLiteral("Snacks"), TCategoryType::ctExpense, &food);
    place(ymd(2024, 2, 20), {{&checking, 30}, {&refunds, -30}});
    place(ymd(2024, 2, 21), {{&checking, -20}, {&snacks, 20}});
    auto &list = incomeList();
    list.loadList(nullptr, quarter);
    const int foodRow = rowOf(list, food);
    ASSERT_EQ(foodRow, 4);
    EXPECT_EQ(list.row(foodRow).image, TCategoryTreeList::collapsed);
    EXPECT_EQ(cell(list, foodRow, 1), u"1,420.00 "_qs);
    const QString totalBefore = cell(list, foodRow + 1, 1);

    // A press right of the expander selects; inside it, the row opens.
    EXPECT_FALSE(list.expanderPressed(foodRow, 40));
    EXPECT_TRUE(list.expanderPressed(foodRow, 5));
    EXPECT_EQ(column(list, 0).mid(foodRow, 4),
              (QStringList{u"Food"_qs, u"Refunds (Income)"_qs, u"Snacks"_qs, u"Total Expenses"_qs}));
    EXPECT_EQ(cell(list, foodRow + 1, 1), u"(30.00)"_qs);
    EXPECT_EQ(list.data(list.index(foodRow + 1, 0), ListRole::Indent).toInt(), 1);
    EXPECT_EQ(cell(list, foodRow + 3, 1), totalBefore); // the sums count top-level rows only
    EXPECT_EQ(list.expenseItemCount(), 3);

    // It stays open across loads, and collapses back.
    list.loadList(nullptr, quarter);
    EXPECT_EQ(list.rowCount(), 10);
    list.collapseAll();
    EXPECT_EQ(list.rowCount(), 8);
    EXPECT_FALSE(food.expanded());
    list.expandAll();
    EXPECT_EQ(list.rowCount(), 10);

    // A category node: its own row at indent -1 with its own items, the income sub-category in
    // the income group.
    list.loadList(&food, quarter);
    EXPECT_EQ(column(list, 0), (QStringList{u"Refunds"_qs, u"Total Income"_qs, u""_qs, u"Food"_qs, u"Snacks"_qs,
                                            u"Total Expenses"_qs, u""_qs, u"Net Income / Loss"_qs}));
    EXPECT_EQ(list.row(3).indent, -1);
    EXPECT_EQ(list.row(3).image, TCategoryTreeList::noExpander);
    EXPECT_EQ(cell(list, 3, 1), u"1,430.00 "_qs);
}

TEST_F(CategoryListsTest, DeletingACategoryNeverTakesATotalOrBlankRowForItsParent)
{
    TCategory &snacks = addCategory(QStringLiteral("Snacks"), TCategoryType::ctExpense, &food);
    TCategory &rent = addCategory(QStringLiteral("Rent"));
    auto &list = incomeList();
    list.loadList(nullptr, quarter);
    list.expandRow(rowOf(list, food));
    ASSERT_EQ(column(list, 0), (QStringList{u"Dividends"_qs, u"Salary"_qs, u"Total Income"_qs, u""_qs, u"Food"_qs,
                                            u"Snacks"_qs, u"Rent"_qs, u"Total Expenses"_qs, u""_qs,
                                            u"Net Income / Loss"_qs}));

    // The first expense row sits under the blank row: a top-level row has no parent to look for.
    books.categories().freeCategory(&food);
    list.onCategoryDeleted(&food);
    EXPECT_EQ(column(list, 0), (QStringList{u"Dividends"_qs, u"Salary"_qs, u"Total Income"_qs, u""_qs, u"Rent"_qs,
                                            u"Total Expenses"_qs, u""_qs, u"Net Income / Loss"_qs}));
    (void)snacks;

    // A deeper one finds its parent among the category rows, which loses its expander.
    TCategory &deposit = addCategory(QStringLiteral("Deposit"), TCategoryType::ctExpense, &rent);
    list.loadList(nullptr, quarter);
    list.expandAll();
    list.selectAndShowItem(rowOf(list, deposit));
    rent.categories().freeCategory(&deposit);
    list.onCategoryDeleted(&deposit);
    EXPECT_EQ(list.row(rowOf(list, rent)).image, TCategoryTreeList::noExpander);
    EXPECT_EQ(list.selectedRow(), rowOf(list, rent));
    EXPECT_EQ(list.expenseItemCount(), 1);
}

TEST_F(CategoryListsTest, BudgetEntriesPaneMovesTheBudgetOfTheCategoryItsAncestorsAndTotals)
{
    TCategory &groceries = addCategory(QStringLiteral("Groceries"), TCategoryType::ctExpense, &food);
    auto &list = budgetList();
    list.loadList(nullptr, quarter);
    list.expandRow(rowOf(list, food));
    const int row = rowOf(list, groceries);
    list.selectAndShowItem(row);
    auto &pane = watch(std::make_unique<TDetailBudgetSetupList>(environment, *preferences, nullptr, nullptr));
    pane.setBudgetActualList(&list);
    pane.setDateRange(quarter);
    pane.setCategory(&groceries);
    EXPECT_EQ(pane.rowCount(), 0);

    // 100.00 for the quarter, spread over three months.
    auto entry = TBudgetEntry::createWith(money(100), TBudgetFrequency::bfQuarterly, ymd(2024, 1, 1), TDate(-1.0));
    TBudgetEntry *added = entry.get();
    groceries.addBudgetEntry(std::move(entry));
    pane.onNewBudgetEntry(added);
    EXPECT_EQ(pane.selectionBudget(), money(-100));
    EXPECT_EQ(cell(pane, 0, 5), u"100.00 "_qs);
    EXPECT_EQ(cell(list, row, 1), u"100.00 "_qs);
    EXPECT_EQ(cell(list, rowOf(list, food), 1), u"1,600.00 "_qs);
    EXPECT_EQ(cell(list, row + 1, 1), u"1,600.00 "_qs); // Total Payments
    EXPECT_EQ(cell(list, list.rowCount() - 1, 1), u"7,700.00 "_qs);

    // An edit that grows the entry passes on the difference; a deletion takes it back.
    added->setAmount(money(130));
    pane.onBudgetEntryUpdated();
    EXPECT_EQ(cell(list, rowOf(list, food), 1), u"1,630.00 "_qs);
    groceries.freeBudgetEntry(added);
    pane.onBudgetEntriesDeleted();
    EXPECT_EQ(pane.rowCount(), 0);
    EXPECT_EQ(cell(list, row, 1), u""_qs);
    EXPECT_EQ(cell(list, list.rowCount() - 1, 1), u"7,800.00 "_qs);
}

TEST_F(CategoryListsTest, BudgetSetupShowsATotalForTwoEntriesOrMoreInAPeriod)
{
    auto &list = watch(std::make_unique<TMainBudgetSetupList>(environment, *preferences, nullptr, nullptr));
    std::vector<TCategory *> top;
    for (int i = 0; i < books.categories().count(); ++i)
        top.push_back(books.categories().getCategoryAtIndex(i));
    list.loadList(&food, top, quarter);
    ASSERT_EQ(list.rowCount(), 1); // one entry: no total
    EXPECT_EQ(rowTexts(list, 0), (QStringList{u"Food"_qs, u"Payment"_qs, u"500.00 "_qs, u"Monthly"_qs, u"01/01/2024"_qs,
                                              u"---"_qs, u"(1,500.00)"_qs}));

    list.loadList(nullptr, top, quarter);
    EXPECT_EQ(column(list, 0), (QStringList{u"Dividends"_qs, u"Food"_qs, u"Salary"_qs, u"TOTAL"_qs}));
    EXPECT_EQ(cell(list, 3, 6), u"7,800.00 "_qs);
    list.loadList(nullptr, top, TDateRange::wholeHistory());
    EXPECT_EQ(list.rowCount(), 3);

    // Deleting the last of three focuses the total, which drops its budget.
    list.loadList(nullptr, top, quarter);
    list.selectAndShowItem(2);
    EXPECT_EQ(list.selectionBudget(), money(9000));
    salary.freeBudgetEntry(salary.getBudgetEntry(0));
    list.onBudgetEntriesDeleted();
    EXPECT_EQ(column(list, 0), (QStringList{u"Dividends"_qs, u"Food"_qs, u"TOTAL"_qs}));
    EXPECT_EQ(cell(list, 2, 6), u"(1,200.00)"_qs);
    EXPECT_EQ(list.selectionModel()->currentIndex().row(), 2);
    EXPECT_EQ(list.selectedCount(), 0);
    // Deleting the second of two removes the total and focuses the entry left.
    list.selectAndShowItem(1);
    EXPECT_EQ(list.selectionBudget(), money(-1500));
    food.freeBudgetEntry(food.getBudgetEntry(0));
    list.onBudgetEntriesDeleted();
    EXPECT_EQ(column(list, 0), (QStringList{u"Dividends"_qs}));
    EXPECT_EQ(list.selectionModel()->currentIndex().row(), 0);

    // A new entry takes its place in the tree's order and brings the total back.
    TBudgetEntry &more = addEntry(food, 50);
    list.onNewBudgetEntry(&more);
    EXPECT_EQ(column(list, 0), (QStringList{u"Dividends"_qs, u"Food"_qs, u"TOTAL"_qs}));
    EXPECT_EQ(cell(list, 1, 6), u"(150.00)"_qs);
    EXPECT_EQ(list.selectedRow(), 1);
}

TEST(FinancialFreedom, BarShowsTheShareOfPaymentsThatPassiveIncomeCovers)
{
    const struct { double passive, payments; int percent; } cases[] = {
        {500, 2000, 25}, {2500, 2000, 100}, {2000, 2000, 100}, {0, 2000, 0}, {-10, 2000, 0}, {1999.99, 2000, 99},
    };
    for (const auto &c : cases)
        EXPECT_EQ(financialFreedomPercent(money(c.passive), money(c.payments)), c.percent) << c.passive;
}

} // namespace
} // namespace liststest
