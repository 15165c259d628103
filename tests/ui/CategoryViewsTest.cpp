// The category views of the main window over a sample book.

#include "MainFormFixture.h"

#include "model/Category.h"
#include "ui/main/lists/BudgetSetupLists.h"
#include "ui/main/lists/CategoryLists.h"
#include "ui/main/tree/OwnerTree.h"
#include "ui/main/views/BudgetActualFrame.h"
#include "ui/main/views/ViewFrames.h"

#include <QTreeWidgetItem>

namespace orvella::test {
namespace {

class CategoryViewsTest : public MainFormTest
{
protected:
    static QString cell0(const TCustomListViewDelegate &list, int row)
    {
        return list.data(list.index(row, 0)).toString();
    }
    void showTab(const QString &caption)
    {
        for (int tab = 0; tab < tabs()->count(); ++tab)
            if (tabs()->tabText(tab) == caption) {
                tabs()->setCurrentIndex(tab);
                return;
            }
        ADD_FAILURE() << caption.toStdString();
    }
};

TEST_F(CategoryViewsTest, TheCategoriesRootOffersItsViewsAndTheirCommandsFollowTheSelection)
{
    select(form->treeView().categoriesNode());
    ASSERT_GE(tabs()->count(), 3);
    EXPECT_EQ(tabs()->tabText(0), u"Income && Expenses"_qs);
    EXPECT_EQ(tabs()->tabText(1), u"Budget vs Actual"_qs);
    EXPECT_EQ(tabs()->tabText(2), u"Budget Setup"_qs);

    // Expand All opens every level; Collapse All closes them again.
    TIncomeExpensesList &income = form->viewFrames().incomeExpensesList();
    ASSERT_EQ(form->viewIndex(), TViewIndex::viIncomeExpenses);
    EXPECT_TRUE(income.enabled());
    const int collapsed = income.rowCount();
    command("acExpandAllCategories")->trigger();
    EXPECT_GT(income.rowCount(), collapsed);
    command("acCollapseAllCategories")->trigger();
    EXPECT_EQ(income.rowCount(), collapsed);
    EXPECT_EQ(income.selectedRow(), 0);

    // Budget vs Actual: the pane shows the selected category's entries.
    showTab(u"Budget vs Actual"_qs);
    TBudgetActualList &budgets = form->viewFrames().budgetActualList();
    TDetailBudgetSetupList &pane = form->viewFrames().detailBudgetSetupList();
    EXPECT_FALSE(income.enabled());
    EXPECT_TRUE(pane.enabled());
    budgets.expandAll();
    int withEntries = -1;
    for (int row = 0; row < budgets.rowCount() && withEntries < 0; ++row)
        if (const TCategory *c = budgets.categoryAt(row); c && !c->isGroup() && c->budgetEntries().count() > 1)
            withEntries = row;
    ASSERT_GE(withEntries, 0);
    budgets.clearSelection();
    budgets.selectAndShowItem(withEntries);
    EXPECT_EQ(pane.category(), budgets.categoryAt(withEntries));
    EXPECT_EQ(pane.rowCount(), budgets.categoryAt(withEntries)->budgetEntries().count());
    TfrmListLeftChartRight &frame = form->viewFrames().listLeftChartRight();
    EXPECT_TRUE(frame.action("acAddBudgetEntry")->isEnabled());
    EXPECT_TRUE(frame.action("acEditBudgetEntry")->isEnabled()); // the last entry is selected
    pane.selectAll();
    EXPECT_FALSE(frame.action("acEditBudgetEntry")->isEnabled());
    EXPECT_TRUE(frame.action("acDeleteBudgetEntries")->isEnabled());
    // A total row is no category: nothing to show, nothing to add to.
    budgets.clearSelection();
    budgets.selectAndShowItem(budgets.rowCount() - 1);
    EXPECT_EQ(pane.category(), nullptr);
    EXPECT_FALSE(frame.action("acAddBudgetEntry")->isEnabled());

    // Budget Setup, for a year, ends in its total; the pane no longer follows the books.
    host->periodController().setDateRangeWithRefresh({TDate::fromYmd(2025, 1, 1), TDate::fromYmd(2025, 12, 31)});
    showTab(u"Budget Setup"_qs);
    TMainBudgetSetupList &setup = form->viewFrames().budgetSetupList();
    EXPECT_FALSE(pane.enabled());
    ASSERT_GT(setup.rowCount(), 2);
    EXPECT_EQ(cell0(setup, setup.rowCount() - 1), u"TOTAL"_qs);
    EXPECT_FALSE(setup.rowHasData(setup.rowCount() - 1));
}

} // namespace
} // namespace orvella::test
