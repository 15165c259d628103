#include "ListsFixture.h"

#include "ui/main/lists/SummaryLists.h"

#include "model/AccountType.h"

namespace liststest {
namespace {

/// Cash 200.00; Checking 1,000.00 with a minimum of 100 and +200.00, -50.00 and -300.00 in March;
/// EU Bank in euros at 0.9 with 100.00 and a minimum of 50; Checking and EU Bank are banks.
class SummaryListsTest : public ListsTest
{
protected:
    SummaryListsTest()
    {
        checking.setMinBalance(100);
        euBank.setMinBalance(50);
        checking.setAccountType(books.accountTypes().getAccountTypeWithName(QStringLiteral("Bank"), true), books.accountTypes());
        euBank.setAccountType(books.accountTypes().getAccountTypeWithName(QStringLiteral("Bank"), true), books.accountTypes());
        cash.setAccountType(books.accountTypes().getAccountTypeWithName(QStringLiteral("Cash"), true), books.accountTypes());
        place(ymd(2024, 3, 2), {{&checking, 200}, {&salary, -200}});
        place(ymd(2024, 3, 3), {{&checking, -50}, {&food, 50}});
        place(ymd(2024, 3, 4), {{&checking, -300, QStringLiteral("1001")}, {&food, 300}});
    }

    TCurrency *eur = addCurrency(QStringLiteral("Euro (EUR)"), 0.9);
    TAccount &cash = addAccount(QStringLiteral("Cash"), 200);
    TAccount &checking = addAccount(QStringLiteral("Checking"), 1000);
    TAccount &euBank = addAccount(QStringLiteral("EU Bank"), 100, eur);
    TCategory &salary = addCategory(QStringLiteral("Salary"), TCategoryType::ctIncome);
    TCategory &food = addCategory(QStringLiteral("Food"));
    const TDateRange march = range(ymd(2024, 3, 1), ymd(2024, 3, 31));
};

TEST_F(SummaryListsTest, ByNameConvertsForeignAccountsAndEndsInTheTotal)
{
    auto &list = make<TAccountListByName>();
    list.loadList(books.accounts(), march);
    ASSERT_EQ(list.rowCount(), 4);
    EXPECT_EQ(rowTexts(list, 1), (QStringList{u"Checking"_qs, u"Bank"_qs, u"USD"_qs, u"1,000.00 "_qs, u"200.00"_qs,
                                              u"350.00"_qs, u"(150.00)"_qs, u"850.00 "_qs, u"100.00 "_qs, u"750.00 "_qs}));
    EXPECT_EQ(rowTexts(list, 2), (QStringList{u"EU Bank"_qs, u"Bank"_qs, u"EUR"_qs, u"90.00 "_qs, u""_qs, u""_qs,
                                              u"0.00 "_qs, u"90.00 "_qs, u"45.00 "_qs, u"45.00 "_qs}));
    EXPECT_EQ(rowTexts(list, 3), (QStringList{u"TOTAL (USD)"_qs, u""_qs, u""_qs, u"1,290.00 "_qs, u"200.00"_qs,
                                              u"350.00"_qs, u"(150.00)"_qs, u"1,140.00 "_qs, u"145.00 "_qs, u"995.00 "_qs}));
    EXPECT_FALSE(list.rowHasData(3));
    EXPECT_EQ(list.rowData(1), &checking);
    EXPECT_TRUE(red(list, 3, 6));
    EXPECT_FALSE(red(list, 1, 6)); // an account row reddens only its available figure
    EXPECT_FALSE(red(list, 3, 9));

    TAccounts empty;
    list.loadList(empty, march);
    EXPECT_EQ(list.rowCount(), 0);
}

TEST_F(SummaryListsTest, ByTypeGroupsWithTotalsAndBlankRowsBetween)
{
    auto &list = make<TAccountListByType>();
    list.loadList(books.accounts(), march);
    EXPECT_EQ(column(list, 0), (QStringList{u"Checking"_qs, u"EU Bank"_qs, u"BANK TOTAL"_qs, u""_qs, u"Cash"_qs, u"CASH TOTAL"_qs}));
    EXPECT_EQ(rowTexts(list, 2), (QStringList{u"BANK TOTAL"_qs, u""_qs, u"1,090.00 "_qs, u"200.00"_qs, u"350.00"_qs,
                                              u"(150.00)"_qs, u"940.00 "_qs, u"145.00 "_qs, u"795.00 "_qs}));
    EXPECT_FALSE(list.rowHasData(3));
}

TEST_F(SummaryListsTest, ByCurrencyKeepsEachAccountInItsOwnCurrency)
{
    euBank.setMinBalance(-20); // a minimum above the balance leaves less than nothing available
    checking.setMinBalance(2000);
    auto &list = make<TAccountListByCurrency>();
    list.loadList(books.accounts(), march);
    EXPECT_EQ(column(list, 0), (QStringList{u"EU Bank"_qs, u"EUR TOTAL"_qs, u""_qs, u"Cash"_qs, u"Checking"_qs, u"USD TOTAL"_qs}));
    EXPECT_EQ(rowTexts(list, 1), (QStringList{u"EUR TOTAL"_qs, u""_qs, u"100.00 "_qs, u"0.00"_qs, u"0.00"_qs, u"0.00 "_qs,
                                              u"100.00 "_qs, u"(20.00)"_qs, u"120.00 "_qs}));
    EXPECT_EQ(cell(list, 4, 8), u"(1,150.00)");
    EXPECT_TRUE(red(list, 4, 8));
    EXPECT_FALSE(red(list, 0, 8));
}

TEST_F(SummaryListsTest, AnAccountWithSubAccountsNamesHowMany)
{
    addSubAccount(checking, QStringLiteral("Visa"));
    addSubAccount(checking, QStringLiteral("Savings"));
    auto &list = make<TAccountListByName>();
    list.loadList(books.accounts(), march);
    EXPECT_EQ(cell(list, 1, 0), u"Checking (2)");
    EXPECT_EQ(cell(list, 0, 0), u"Cash");

    auto &subs = make<TSubAccountList>();
    subs.loadList(checking, march);
    EXPECT_EQ(column(subs, 0), (QStringList{u"Savings"_qs, u"Visa"_qs, u"TOTAL (USD)"_qs}));
    EXPECT_EQ(cell(subs, 0, 4), u""); // a net flow of nothing shows nothing
    EXPECT_EQ(cell(subs, 2, 2), u"0.00");
}

TEST_F(SummaryListsTest, PayeesShowPaidReceivedAndATotalOnlyForSeveral)
{
    TPayee &grocer = addPayee(QStringLiteral("Grocer"));
    place(ymd(2024, 3, 8), {{&checking, -40}, {&food, 40}, {&grocer, 40}});
    auto &list = make<TPayeeList>();
    list.loadList(books.payees(), march);
    ASSERT_EQ(list.rowCount(), 1); // one payee: no total
    EXPECT_EQ(rowTexts(list, 0), (QStringList{u"Grocer"_qs, u""_qs, u"40.00"_qs, u"(40.00)"_qs}));

    addPayee(QStringLiteral("Idle"));
    list.loadList(books.payees(), march);
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(rowTexts(list, 1), (QStringList{u"Idle"_qs, u""_qs, u""_qs, u""_qs}));
    EXPECT_EQ(rowTexts(list, 2), (QStringList{u"TOTAL"_qs, u"0.00"_qs, u"40.00"_qs, u"(40.00)"_qs}));
}

} // namespace
} // namespace liststest
