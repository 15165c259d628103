#include "BooksFixture.h"

#include <QTemporaryDir>

#include <limits>

using namespace bookstest;

namespace {

class AccountTest : public BooksTest
{
protected:
    // The checking account of the register: 1,000.00 on 1 Feb 2024, cheques from 101.
    TAccount &openChecking()
    {
        TAccount &checking = addAccount(QStringLiteral("Checking"), 1000);
        checking.setOpeningBalanceDate(ymd(2024, 2, 1));
        checking.setNextChequeNumber(101);
        return checking;
    }
};

std::vector<Money> moneyList(std::initializer_list<double> values)
{
    std::vector<Money> result;
    for (double v : values)
        result.push_back(money(v));
    return result;
}

std::vector<Money> clearedBalances(TCustomAccount &account)
{
    account.recalc();
    std::vector<Money> result;
    for (int i = 0; i < account.transItemCount(); ++i)
        result.push_back(account.totalsAfter(i).clearBal);
    return result;
}

} // namespace

TEST_F(AccountTest, RegisterRunsBalancesInflowsFirstAndTheChequeBook)
{
    TAccount &checking = openChecking();
    TCategory &food = addCategory(QStringLiteral("Food"));
    TCategory &salary = addCategory(QStringLiteral("Salary"), TCategoryType::ctIncome);

    TTransaction &groceries = place(ymd(2024, 3, 1), {{&checking, -50}, {&food, 50}});
    place(ymd(2024, 3, 1), {{&salary, -200}, {&checking, 200}});
    place(ymd(2024, 3, 2), {{&checking, -300, QStringLiteral("150")}, {&food, 300}});

    EXPECT_EQ(amounts(checking), moneyList({200, -50, -300}));
    EXPECT_EQ(balances(checking), moneyList({1200, 1150, 850}));
    EXPECT_EQ(checking.nextChequeNumber(), 151);
    EXPECT_EQ(checking.openingBalanceDate(), ymd(2024, 2, 1));

    struct Case { TDateRange period; double startBal, inflow, outflow, netFlow, endBal; };
    const Case cases[] = {
        {range(ymd(2024, 3, 2), ymd(2024, 3, 31)), 1150, 0, 300, -300, 850},
        {range(ymd(2024, 3, 1), ymd(2024, 3, 1)), 1000, 200, 50, 150, 1150},
        {TDateRange::wholeHistory(), 1000, 200, 350, -150, 850},
        {range(ymd(2024, 4, 1), ymd(2024, 4, 30)), 850, 0, 0, 0, 850},  // after the last item
        {range(ymd(2024, 1, 1), ymd(2024, 1, 31)), 1000, 0, 0, 0, 1000}, // before the first
    };
    for (const Case &c : cases) {
        const auto f = checking.getSummaryFigures(c.period);
        EXPECT_EQ(f.startBal, money(c.startBal)) << c.period.startDate.value();
        EXPECT_EQ(f.inflow, money(c.inflow)) << c.period.startDate.value();
        EXPECT_EQ(f.outflow, money(c.outflow)) << c.period.startDate.value();
        EXPECT_EQ(f.netFlow, money(c.netFlow)) << c.period.startDate.value();
        EXPECT_EQ(f.endBal, money(c.endBal)) << c.period.startDate.value();
    }

    EXPECT_EQ(clearedBalances(checking), moneyList({1000, 1000, 1000}));
    auto *groceriesItem = static_cast<TAccountTransItem *>(groceries.transItemForOwner(&checking));
    checking.clearTransItem(groceriesItem, true);
    EXPECT_EQ(clearedBalances(checking), moneyList({1000, 950, 950}));
    EXPECT_EQ(balances(checking), moneyList({1200, 1150, 850})) << "clearing leaves the balances";
}

TEST_F(AccountTest, ChequeNumbersBeyondTheNextMoveIt)
{
    TAccount &checking = openChecking();
    TCategory &food = addCategory(QStringLiteral("Food"));
    struct Case { double amount; const char *reference; int nextAfter; };
    const Case cases[] = {
        {-10, "150", 151}, // beyond the next number
        {-10, "151", 151}, // at the next number: the editor advanced it already
        {-10, "90", 151},
        {10, "200", 151}, // an inflow
        {0, "300", 301},  // a zero amount counts as outgoing
        {-10, "CHECK#", 301},
        {-10, "400.5", 301},
        // The file keeps the next number in 16 bits: it never rises past 65,535.
        {-10, "65534", 65535},
        {-10, "65535", 65535},
        {-10, "123456", 65535},
        {-10, "2147483647", 65535},
    };
    for (const Case &c : cases) {
        place(ymd(2024, 3, 5), {{&checking, c.amount, QString::fromLatin1(c.reference)}, {&food, -c.amount}});
        EXPECT_EQ(checking.nextChequeNumber(), c.nextAfter) << c.reference;
    }

    TAccount &savings = addAccount(QStringLiteral("Savings"));
    place(ymd(2024, 3, 5), {{&savings, -10, QStringLiteral("500")}, {&food, 10}});
    EXPECT_EQ(savings.nextChequeNumber(), 0) << "an account without a cheque book keeps none";
}

TEST_F(AccountTest, ClearingAnAccountItemMovesTheClearedBalancesOfItsSubAccounts)
{
    // A sub-account item reads its cleared mark from its account's item in the same transaction.
    TAccount &checking = openChecking();
    TSubAccount &bills = addSubAccount(checking, QStringLiteral("Bills"));
    TCategory &power = addCategory(QStringLiteral("Power"));
    TTransaction &first = place(ymd(2024, 3, 1), {{&bills, -40}, {&power, 40}});
    place(ymd(2024, 3, 2), {{&bills, -10}, {&power, 10}});
    EXPECT_EQ(clearedBalances(bills), moneyList({0, 0}));

    auto *main = static_cast<TAccountTransItem *>(first.transItemForOwner(&checking));
    checking.clearTransItem(main, true);
    EXPECT_EQ(clearedBalances(bills), moneyList({-40, -40}));
    EXPECT_EQ(clearedBalances(checking), moneyList({960, 960}));
    checking.clearTransItem(main, false);
    EXPECT_EQ(clearedBalances(bills), moneyList({0, 0}));
}

TEST_F(AccountTest, OpeningBalanceAndDateRules)
{
    TAccount &overdrawn = addAccount(QStringLiteral("Overdrawn"), -500);
    const auto f = overdrawn.getSummaryFigures(TDateRange::wholeHistory());
    EXPECT_EQ(f.startBal, money(-500));
    EXPECT_EQ(f.inflow, Money());
    EXPECT_EQ(f.outflow, Money());
    EXPECT_EQ(f.endBal, money(-500));

    // A negative opening balance starts the outflow; the period's flows leave it out.
    TCategory &food = addCategory(QStringLiteral("Food"));
    overdrawn.setOpeningBalanceDate(ymd(2021, 6, 1));
    place(ymd(2020, 1, 1), {{&overdrawn, -20}, {&food, 20}});
    EXPECT_EQ(overdrawn.openingBalanceDate(), ymd(2020, 1, 1));
    const auto g = overdrawn.getSummaryFigures(TDateRange::wholeHistory());
    EXPECT_EQ(g.outflow, money(20));
    EXPECT_EQ(g.endBal, money(-520));

    // Changing the opening balance moves every running total.
    overdrawn.setOpeningBalance(money(100));
    EXPECT_EQ(balances(overdrawn), moneyList({80}));
}

TEST_F(AccountTest, SubAccountsShareTheParentsCurrencyAndChequeBook)
{
    TCurrency *eur = addCurrency(QStringLiteral("Euro (EUR)"), 1.1L);
    TAccount &account = addAccount(QStringLiteral("Euro Cash"), 0, eur);
    account.setNextChequeNumber(7);
    TSubAccount &sub = addSubAccount(account, QStringLiteral("Travel"));
    EXPECT_EQ(sub.ccy(), eur);
    EXPECT_TRUE(sub.isChequing());
    EXPECT_EQ(sub.nextChequeNumber(), 7);
    EXPECT_EQ(sub.fullName(), QStringLiteral("Euro Cash\\Travel"));
    EXPECT_TRUE(account.isForeign());
    EXPECT_FALSE(sub.isForeign());

    // The sub-account's flow is carried by an implicit item of the parent, which runs the rule.
    TCategory &fare = addCategory(QStringLiteral("Fares"));
    place(ymd(2024, 5, 1), {{&sub, -30, QStringLiteral("9")}, {&fare, 30}});
    EXPECT_EQ(account.nextChequeNumber(), 10);
    EXPECT_EQ(balances(account), moneyList({-30}));
    EXPECT_EQ(balances(sub), moneyList({-30}));
}

TEST_F(AccountTest, CurrencyAndTypeCountsFollowTheAccount)
{
    TCurrency *eur = addCurrency(QStringLiteral("Euro (EUR)"), 1.1L);
    TAccountTypes &types = books.accountTypes();
    TAccountType *bank = types.getAccountTypeWithName(QStringLiteral("Bank"), true);
    TAccountType *cash = types.getAccountTypeWithName(QStringLiteral("Cash"), true);

    TAccount &a = addAccount(QStringLiteral("A"));
    TAccount &b = addAccount(QStringLiteral("B"));
    a.setAccountType(bank, types);
    b.setAccountType(bank, types);
    EXPECT_EQ(bank->accountCount(), 2);
    EXPECT_EQ(usd->accountCount(), 2);

    a.setCcy(eur);
    EXPECT_EQ(usd->accountCount(), 1);
    EXPECT_EQ(eur->accountCount(), 1);

    a.setAccountType(cash, types);
    b.setAccountType(cash, types); // the last user leaves Bank, which goes
    EXPECT_EQ(types.getAccountTypeWithName(QStringLiteral("Bank"), false), nullptr);
    EXPECT_EQ(cash->accountCount(), 2);

    books.freeAccount(a);
    EXPECT_EQ(eur->accountCount(), 0);
    EXPECT_EQ(cash->accountCount(), 1);
    EXPECT_TRUE(eur->isNotInUse());
}

TEST_F(AccountTest, FreeUnusedAccountsKeepsWhatIsUsed)
{
    TCategory &food = addCategory(QStringLiteral("Food"));
    addAccount(QStringLiteral("Empty"));
    addAccount(QStringLiteral("Opened"), 10);
    TAccount &used = addAccount(QStringLiteral("Used"));
    place(ymd(2024, 1, 2), {{&used, -1}, {&food, 1}});
    TAccount &parent = addAccount(QStringLiteral("Parent"));
    addSubAccount(parent, QStringLiteral("Scheduled")).increaseScheduleCount();

    EXPECT_EQ(books.accounts().freeUnusedAccounts(), 1);
    EXPECT_EQ(books.accounts().itemByName(QStringLiteral("Empty")), nullptr);
    EXPECT_EQ(books.accounts().count(), 3);
}

TEST_F(AccountTest, AccountsByTypeCompareTypeThenName)
{
    TAccountTypes &types = books.accountTypes();
    TAccount &zed = addAccount(QStringLiteral("Zed"));
    TAccount &able = addAccount(QStringLiteral("Able"));
    zed.setAccountType(types.getAccountTypeWithName(QStringLiteral("Bank"), true), types);
    able.setAccountType(types.getAccountTypeWithName(QStringLiteral("Credit"), true), types);
    EXPECT_LT(compareAccountsByType(zed, able), 0);
    EXPECT_GT(compareAccountsByType(able, zed), 0);
}

TEST(AccountTypes, LookupIgnoresCaseAndKeepsNameOrder)
{
    TAccountTypes types;
    types.getAccountTypeWithName(QStringLiteral("Credit Card"), true);
    types.getAccountTypeWithName(QStringLiteral("Bank"), true);
    TAccountType *loan = types.getAccountTypeWithName(QStringLiteral("Loan"), true);
    EXPECT_EQ(types.getAccountTypeWithName(QStringLiteral("LOAN"), false), loan);
    EXPECT_EQ(types.getAccountTypeWithName(QStringLiteral("Cash"), false), nullptr);
    EXPECT_EQ(types.count(), 3);
    EXPECT_EQ(types.getItem(0)->name(), QStringLiteral("Bank"));
    EXPECT_EQ(types.getItem(2), loan);

    EXPECT_EQ(types.placeAccountType(TAccountType::createWithName(QStringLiteral("Cash"))), 1);
    loan->increaseAccountCount();
    types.dropUnusedTypes();
    ASSERT_EQ(types.count(), 1);
    EXPECT_EQ(types.getItem(0), loan);
    EXPECT_TRUE(types.decreaseCountFor(loan));
    EXPECT_EQ(types.count(), 0);
}

TEST(AccountTypes, DefaultTypesAreSortedAndNeverUnused)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("DefaultAccountTypes.txt"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Savings\r\nbank\r\n\r\nCredit Card\r\n");
    file.close();

    TAccountTypes types;
    ASSERT_TRUE(types.loadDefaultAccountTypes(fileName));
    ASSERT_EQ(types.count(), 3);
    EXPECT_EQ(types.getItem(0)->name(), QStringLiteral("bank"));
    EXPECT_EQ(types.getItem(1)->name(), QStringLiteral("Credit Card"));
    EXPECT_EQ(types.getItem(2)->name(), QStringLiteral("Savings"));
    types.dropUnusedTypes();
    EXPECT_EQ(types.count(), 3);

    EXPECT_FALSE(types.loadDefaultAccountTypes(dir.filePath(QStringLiteral("missing.txt"))));
}
