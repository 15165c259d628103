#include "ListsFixture.h"

#include "ui/main/lists/TransItemListViewDelegate.h"

#include "model/Observers.h"

namespace liststest {
namespace {

enum { date, code, description, inflow, outflow, balance, cleared, clearBalance };

class OwnerListsTest : public ListsTest
{
protected:
    OwnerListsTest() : savings(addAccount(u"Savings"_qs, 100)), food(addCategory(u"Food"_qs)), shop(addPayee(u"Shop"_qs))
    {
        savings.setReconcilable(true);
        savings.setOpeningBalanceDate(ymd(2024, 1, 1));
    }

    TTransaction &move(TDate when, double amount, TTransItemOwner *other = nullptr)
    {
        return place(when, {{&savings, amount}, {other ? other : &food, -amount}});
    }
    TAccountTransItem *itemOf(TTransaction &t) { return static_cast<TAccountTransItem *>(t.transItemForOwner(&savings)); }
    /// Every item row shows the owner's item at its place.
    static void expectRowsMirror(const TCustomTransItemListViewDelegate &list)
    {
        const int first = list.rowHasData(0) ? 0 : 1;
        for (int row = first; row < list.rowCount(); ++row)
            EXPECT_EQ(list.transItemAt(row), list.owner()->getTransItem(list.startIndex() + row - first)) << row;
    }

    TAccount &savings;
    TCategory &food;
    TPayee &shop;
    const TDateRange april = range(ymd(2024, 4, 1), ymd(2024, 4, 30));
    const TDateRange aprilMay = range(ymd(2024, 4, 1), ymd(2024, 5, 31));
};

TEST_F(OwnerListsTest, AccountRegisterStartsFromTheLastItemBeforeThePeriod)
{
    TTransaction &march = move(ymd(2024, 3, 20), -30);
    savings.clearTransItem(itemOf(march), true);
    move(ymd(2024, 4, 10), 50);
    move(ymd(2024, 4, 10), -20);
    move(ymd(2024, 5, 20), -5);
    auto &list = make<TAccountTransList>();
    list.loadList(savings, aprilMay);

    ASSERT_EQ(list.rowCount(), 4);
    EXPECT_FALSE(list.rowHasData(0));
    EXPECT_EQ(cell(list, 0, date), u"04/01/2024"_qs);
    EXPECT_EQ(cell(list, 0, description), u"Period Starting Balance"_qs);
    EXPECT_EQ(cell(list, 0, balance), u"70.00 "_qs);
    EXPECT_EQ(cell(list, 0, clearBalance), u"70.00 "_qs);
    EXPECT_EQ(cell(list, 0, inflow), QString());
    EXPECT_EQ(column(list, inflow).mid(1), (QStringList{u"50.00"_qs, QString(), QString()}));
    EXPECT_EQ(column(list, outflow).mid(1), (QStringList{QString(), u"20.00"_qs, u"5.00"_qs}));
    EXPECT_EQ(column(list, balance).mid(1), (QStringList{u"120.00 "_qs, u"100.00 "_qs, u"95.00 "_qs}));
    EXPECT_EQ(column(list, clearBalance).mid(1), (QStringList{u"70.00 "_qs, u"70.00 "_qs, u"70.00 "_qs}));
    EXPECT_EQ(cell(list, 1, cleared), u"No"_qs);
    // Uncleared rows bold, the starting row not; the future row in its colour.
    EXPECT_FALSE(list.data(list.index(0, 0), Qt::FontRole).isValid());
    EXPECT_TRUE(list.data(list.index(1, 0), Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(list.data(list.index(3, 0), Qt::ForegroundRole).value<QColor>(), QColor(0x80, 0, 0));

    list.initialSelection();
    EXPECT_EQ(list.selectedRows(), std::vector<int>{2}) << "the last row dated today or earlier";
    list.clearSelection();
    list.selectAndShowItem(0);
    EXPECT_FALSE(list.canBeginDrag()) << "the starting row stays";

    // A selected row keeps the view's own text colour here, and the future colour in the
    // register of a non-reconcilable account.
    list.clearSelection();
    list.selectAndShowItem(3);
    EXPECT_FALSE(list.data(list.index(3, 0), Qt::ForegroundRole).isValid());
    auto &plain = make<TSubAccountTransList>();
    plain.loadList(savings, aprilMay);
    plain.selectAndShowItem(3);
    EXPECT_EQ(plain.data(plain.index(3, 0), Qt::ForegroundRole).value<QColor>(), QColor(0x80, 0, 0));
}

TEST_F(OwnerListsTest, StartingRowCaptions)
{
    move(ymd(2024, 4, 10), 5);
    auto &list = make<TAccountTransList>();
    list.loadList(savings, TDateRange::wholeHistory());
    EXPECT_EQ(cell(list, 0, date), u"01/01/2024"_qs);
    EXPECT_EQ(cell(list, 0, description), u"Account Opening Balance"_qs);
    EXPECT_EQ(cell(list, 0, balance), u"100.00 "_qs);
    list.loadList(savings, april);
    EXPECT_EQ(cell(list, 0, description), u"Period Starting Balance"_qs);
    EXPECT_EQ(cell(list, 0, date), u"04/01/2024"_qs);
    EXPECT_EQ(cell(list, 0, balance), u"100.00 "_qs);

    TSubAccount &sub = addSubAccount(savings, u"Holiday"_qs);
    sub.setOpeningBalance(money(-12));
    sub.setOpeningBalanceDate(ymd(2024, 2, 1));
    auto &subList = make<TSubAccountTransList>();
    subList.loadList(sub, TDateRange::wholeHistory());
    ASSERT_EQ(subList.rowCount(), 1);
    EXPECT_EQ(cell(subList, 0, description), u"Sub-Account Opening Balance"_qs);
    EXPECT_EQ(cell(subList, 0, balance), u"(12.00)"_qs);

    TAccount &empty = addAccount(u"Empty"_qs);
    subList.loadList(empty, april);
    EXPECT_EQ(subList.rowCount(), 0) << "no opening balance and nothing before";
}

TEST_F(OwnerListsTest, AnAccountWithoutOpeningBalanceStartsWithARowOnlyAfterEarlierItems)
{
    TAccount &wallet = addAccount(u"Wallet"_qs);
    wallet.setOpeningBalanceDate(ymd(2024, 1, 1));
    place(ymd(2024, 3, 5), {{&wallet, 40}, {&food, -40}});
    place(ymd(2024, 4, 10), {{&wallet, -15}, {&food, 15}});
    auto &list = make<TAccountTransList>();
    // Nothing before March: the first row is the first item.
    list.loadList(wallet, range(ymd(2024, 3, 1), ymd(2024, 4, 30)));
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_TRUE(list.rowHasData(0));
    // The March item comes before April: a starting row carries its balance.
    list.loadList(wallet, april);
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_FALSE(list.rowHasData(0));
    EXPECT_EQ(cell(list, 0, description), u"Period Starting Balance"_qs);
    EXPECT_EQ(cell(list, 0, balance), u"40.00 "_qs);
    EXPECT_EQ(cell(list, 1, balance), u"25.00 "_qs);
}

TEST_F(OwnerListsTest, NewItemsPutInflowsFirstAndEarlierOnesRestartTheBalance)
{
    move(ymd(2024, 4, 10), 50);
    move(ymd(2024, 4, 10), -20);
    auto &list = make<TAccountTransList>();
    list.loadList(savings, april);
    TTransaction &in = move(ymd(2024, 4, 10), 10);
    TTransaction &out = move(ymd(2024, 4, 10), -7);
    list.transactionItemsCreated({&in, &out});
    EXPECT_EQ(column(list, balance).mid(1), (QStringList{u"150.00 "_qs, u"160.00 "_qs, u"140.00 "_qs, u"133.00 "_qs}));
    EXPECT_EQ(list.transItemAt(2), itemOf(in));
    EXPECT_EQ(list.transItemAt(4), itemOf(out));
    EXPECT_EQ(list.selectedRows(), (std::vector<int>{2, 4}));
    expectRowsMirror(list);

    TTransaction &early = move(ymd(2024, 2, 1), 1000);
    list.transactionItemsCreated({&early});
    EXPECT_EQ(list.rowCount(), 5);
    EXPECT_EQ(cell(list, 0, balance), u"1,100.00 "_qs);
    EXPECT_EQ(cell(list, 4, balance), u"1,133.00 "_qs);
}

TEST_F(OwnerListsTest, HidingClearedItemsKeepsTheSelection)
{
    TTransaction &a = move(ymd(2024, 4, 10), 50);
    TTransaction &b = move(ymd(2024, 4, 11), -20);
    move(ymd(2024, 4, 12), -5);
    savings.clearTransItem(itemOf(a), true);
    auto &list = make<TAccountTransList>();
    list.loadList(savings, april);
    list.selectAndShowItem(2);
    list.setHiddenClearTrans(true);
    EXPECT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.transItemAt(list.selectedRow()), itemOf(b)) << "an uncleared item stays selected";

    list.setHiddenClearTrans(false);
    list.clearSelection();
    list.selectAndShowItem(1);
    list.setHiddenClearTrans(true);
    EXPECT_EQ(list.selectedRows(), std::vector<int>{1}) << "the row now at its position";
    EXPECT_EQ(list.transItemAt(1), itemOf(b));
}

TEST_F(OwnerListsTest, InternalTransfersHideOnTheAccountsOwnNodeOnly)
{
    TSubAccount &holiday = addSubAccount(savings, u"Holiday"_qs);
    TSubAccount &car = addSubAccount(savings, u"Car"_qs);
    savings.setReconcilable(false);
    savings.setHideSubTransfers(true);
    place(ymd(2024, 4, 10), {{&holiday, 25}, {&car, -25}});
    move(ymd(2024, 4, 11), 5);
    auto &list = make<TSubAccountTransList>();
    list.loadList(savings, april);
    EXPECT_EQ(list.rowCount(), 2);
    list.loadList(holiday, april);
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(cell(list, 0, balance), u"25.00 "_qs);
}

TEST_F(OwnerListsTest, EditsFollowTheItemsPlaces)
{
    move(ymd(2024, 4, 10), 50);
    TTransaction &b = move(ymd(2024, 4, 11), -20);
    move(ymd(2024, 4, 12), -5);
    auto &list = make<TAccountTransList>();
    list.loadList(savings, april);
    list.selectAndShowItem(2);

    // The date moves before the period: the row goes and the starting balance takes it in.
    auto edited = build(ymd(2024, 3, 1), {{&savings, -20}, {&food, 20}});
    TTransaction *replacement = edited.get();
    books.transactions().deleteTransaction(b);
    books.transactions().placeTransaction(std::move(edited));
    replacement->placeTransItems();
    list.transactionReplacedWith(replacement, true);
    EXPECT_EQ(list.rowCount(), 3);
    EXPECT_EQ(cell(list, 0, balance), u"80.00 "_qs);
    EXPECT_EQ(cell(list, 2, balance), u"125.00 "_qs);
    EXPECT_EQ(list.selectedRows(), std::vector<int>{2});
    expectRowsMirror(list);

    // An edit that leaves the owner removes its row.
    list.clearSelection();
    list.selectAndShowItem(1);
    TTransaction &first = *list.transItemAt(1)->transaction();
    auto elsewhere = build(ymd(2024, 4, 10), {{&shop, 50}, {&food, -50}});
    TTransaction *moved = elsewhere.get();
    books.transactions().deleteTransaction(first);
    books.transactions().placeTransaction(std::move(elsewhere));
    moved->placeTransItems();
    list.transactionReplacedWith(moved, false);
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(cell(list, 0, balance), u"80.00 "_qs);
    EXPECT_EQ(cell(list, 1, balance), u"75.00 "_qs);
    expectRowsMirror(list);
}

TEST_F(OwnerListsTest, DefaultItemFromTheDetailsPanel)
{
    TTransaction &a = move(ymd(2024, 4, 10), 50);
    move(ymd(2024, 4, 11), -20);
    TTransaction &old = move(ymd(2024, 3, 1), 1);
    auto &list = make<TAccountTransList>();
    TTransItem *panelItem = itemOf(a);
    list.setDefaultTransItemSource([&panelItem] { return std::exchange(panelItem, nullptr); });
    list.loadList(savings, april);
    list.initialSelection();
    EXPECT_EQ(list.selectedRows(), std::vector<int>{1});
    EXPECT_EQ(panelItem, nullptr) << "taken over";

    panelItem = itemOf(old); // outside the period: not found, the last row
    list.initialSelection();
    EXPECT_EQ(list.selectedRows(), std::vector<int>{2});
    EXPECT_TRUE(list.selectTransItem(itemOf(a)));
    EXPECT_EQ(list.selectedRows(), std::vector<int>{1});
    EXPECT_FALSE(list.selectTransItem(itemOf(old)));
}

TEST_F(OwnerListsTest, CategoryListTitlesAndSignsFollowTheCategoryType)
{
    TCategory &snacks = addCategory(u"Snacks"_qs, TCategoryType::ctExpense, &food);
    place(ymd(2024, 3, 5), {{&savings, -7}, {&food, 7}});
    place(ymd(2024, 4, 5), {{&savings, -20}, {&food, 20}});
    place(ymd(2024, 4, 6), {{&savings, -30}, {&food, 30}});
    auto &list = make<TCategoryTransList>();
    food.setIsTracking(false);
    list.loadList(food, april);
    EXPECT_EQ(list.headerData(2, Qt::Horizontal).toString(), u"Payment"_qs);
    EXPECT_EQ(list.headerData(3, Qt::Horizontal).toString(), u"Total USD"_qs);
    EXPECT_EQ(column(list, 2), (QStringList{u"20.00 "_qs, u"30.00 "_qs}));
    EXPECT_EQ(column(list, 3), (QStringList{u"20.00 "_qs, u"50.00 "_qs}));
    food.setIsTracking(true);
    list.loadList(food, april);
    EXPECT_EQ(list.headerData(2, Qt::Horizontal).toString(), u"Expense"_qs);

    food.setCategoryType(TCategoryType::ctIncome);
    TCategoryChangeRec change;
    change.category = &food;
    change.typeChanged = true;
    list.categoryObserver().onCategoryUpdated(&change);
    EXPECT_EQ(list.headerData(2, Qt::Horizontal).toString(), u"Income"_qs);
    EXPECT_EQ(column(list, 3), (QStringList{u"(20.00)"_qs, u"(50.00)"_qs}));
    list.setEnabled(false);
    EXPECT_FALSE(list.categoryObserver().enabled);

    // A sub-category's transaction has no item of the shown category: it adds nothing.
    TTransaction &sub = place(ymd(2024, 4, 7), {{&savings, -3}, {&snacks, 3}});
    list.transactionItemsCreated({&sub});
    EXPECT_EQ(list.rowCount(), 2);
}

TEST_F(OwnerListsTest, PayeeListRunsTheNetPaid)
{
    TTransaction &received = place(ymd(2024, 4, 5), {{&savings, 50}, {&shop, -50}});
    received.setDescription(u"Refund"_qs);
    place(ymd(2024, 4, 6), {{&savings, -20}, {&shop, 20}});
    auto &list = make<TPayeeTransList>();
    list.loadList(shop, april);
    // The payee's items run the other way: money from the payee is its outflow.
    EXPECT_EQ(cell(list, 0, 1), u"Refund"_qs);
    EXPECT_EQ(list.headerData(4, Qt::Horizontal).toString(), u"Total USD"_qs);
    const QStringList paid = column(list, 2);
    const QStringList receivedCells = column(list, 3);
    EXPECT_EQ(paid, (QStringList{u"50.00"_qs, QString()}));
    EXPECT_EQ(receivedCells, (QStringList{QString(), u"20.00"_qs}));
    EXPECT_EQ(column(list, 4), (QStringList{u"50.00 "_qs, u"30.00 "_qs}));
}

} // namespace
} // namespace liststest
