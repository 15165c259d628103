#include "app/TransactionDraft.h"
#include "model/Account.h"
#include "model/BooksFixture.h"
#include "model/Category.h"
#include "model/Payee.h"
#include "model/PendingTransaction.h"

#include <gtest/gtest.h>

using namespace bookstest;

namespace {

class TransactionDraftTest : public BooksTest
{
protected:
    TransactionDraftTest()
        : bank(addAccount(QStringLiteral("Bank"))), visa(addSubAccount(bank, QStringLiteral("Visa"))),
          food(addCategory(QStringLiteral("Food"))), rent(addCategory(QStringLiteral("Rent"))),
          misc(addCategory(QStringLiteral("Misc"))), grocer(addPayee(QStringLiteral("Grocer")))
    {
    }

    TTransactionBuild regular(TCurrency *ccy = nullptr)
    {
        TTransactionBuild build;
        build.date = ymd(2024, 3, 3);
        build.currency = ccy ? ccy : usd;
        build.localCurrency = books.currencies().localCurrency();
        build.exchanges = &exchanges;
        return build;
    }

    std::vector<QString> captions(const TSplitItems &rows) const
    {
        std::vector<QString> result;
        for (int row = 0; row < rows.count(); ++row)
            result.push_back(rows.caption(row));
        return result;
    }

    TAccount &bank;
    TSubAccount &visa;
    TCategory &food;
    TCategory &rent;
    TCategory &misc;
    TPayee &grocer;
    TCurrencyExchanges exchanges;
};

} // namespace

TEST_F(TransactionDraftTest, AssigningTheRestBalancesASplit)
{
    TSplitItems rows;
    rows.place(bank, QStringLiteral("17"), money(-100));
    rows.place(food, {}, money(60));
    EXPECT_EQ(rows.unassigned(TSplitOwnerKind::okCategory, &rent), money(40));

    rows.assignRest(TSplitOwnerKind::okCategory, rent, {}, -1);
    EXPECT_EQ(rows.unassigned(TSplitOwnerKind::okCategory, &rent), Money());
    // For payees the rest is what the accounts moved, not yet given to a payee.
    EXPECT_EQ(rows.unassigned(TSplitOwnerKind::okPayee, &grocer).abs(), money(100));
    rows.assignRest(TSplitOwnerKind::okPayee, grocer, {}, -1);
    EXPECT_EQ(captions(rows), (std::vector<QString>{QStringLiteral("From Bank account"), QStringLiteral("To Food"),
                                                   QStringLiteral("To Rent"), QStringLiteral("Payee: Grocer")}));
    EXPECT_EQ(rows.item(3)->amount, money(100));
    EXPECT_EQ(rows.unassigned(TSplitOwnerKind::okPayee, &grocer), Money());
    EXPECT_EQ(splitBalanceMessage(rows), QString());

    TWorkTransItems work;
    rows.buildWorkItems(work);
    ASSERT_EQ(work.count(), 4);
    EXPECT_EQ(work.getWorkItem(0)->reference, QStringLiteral("17"));
    auto t = createTransaction(regular(), work);
    EXPECT_TRUE(t->transTestSummary().inflow == t->transTestSummary().outflow);
    EXPECT_EQ(t->payeeTransItem()->owner(), &grocer);

    // Too much assigned: the selected row that holds the excess goes.
    rows.place(misc, {}, money(10));
    EXPECT_EQ(rows.unassigned(TSplitOwnerKind::okCategory, &misc), money(-10));
    EXPECT_EQ(rows.assignRest(TSplitOwnerKind::okCategory, misc, {}, rows.rowOfOwner(&misc)), -1);
    EXPECT_EQ(rows.rowOfOwner(&misc), -1);
    EXPECT_EQ(splitBalanceMessage(rows), QString());
}

TEST_F(TransactionDraftTest, SplitRowsTotalsCaptionsAndChecks)
{
    TCategory &plan = addCategory(QStringLiteral("Plan"));
    plan.setIsTracking(false);
    TSplitItems rows;
    EXPECT_EQ(splitBalanceMessage(rows), QStringLiteral("A transaction must have at least one 'From' and one 'To' item."));
    rows.place(visa, QStringLiteral("5"), money(-100));
    rows.place(bank, QStringLiteral("9"), money(-20));
    rows.place(plan, {}, money(500));
    rows.place(food, {}, money(90));
    EXPECT_EQ(captions(rows)[0], QStringLiteral("From Bank\\Visa account"));
    EXPECT_EQ(rows.item(0)->reference, QStringLiteral("9")) << "an account and its sub-accounts share one reference";
    EXPECT_EQ(rows.totalFrom(), money(120));
    EXPECT_EQ(rows.totalTo(), money(90)) << "a budgeting-only category stays outside the totals";
    EXPECT_EQ(rows.unassigned(TSplitOwnerKind::okCategory, &plan), Money());
    EXPECT_EQ(comboName(&plan), QStringLiteral("Plan (B)"));
    EXPECT_EQ(splitBalanceMessage(rows), QStringLiteral("Unbalanced transaction items, please review your entries."));

    rows.replace(3, rent, {}, money(120));
    EXPECT_EQ(rows.item(3)->owner, &rent);
    EXPECT_EQ(rows.totalTo(), money(120));
    rows.replace(0, bank, QStringLiteral("9"), money(5)); // keeps its direction
    EXPECT_EQ(rows.item(0)->amount, money(-5));

    EXPECT_EQ(rows.moveRow(3, 0), 0);
    EXPECT_EQ(rows.item(0)->owner, &rent);
    EXPECT_EQ(rows.moveRow(0, rows.count()), rows.count() - 1);
    EXPECT_EQ(rows.item(rows.count() - 1)->owner, &rent);

    TCategory &sub = addCategory(QStringLiteral("Fresh"), TCategoryType::ctExpense, &food);
    (void)sub;
    rows.place(food, {}, money(1));
    EXPECT_EQ(rows.masterCategoryRow(), rows.rowOfOwner(&food));

    TSplitItems payees;
    payees.place(grocer, {}, money(10));
    EXPECT_FALSE(payees.hasAccountOrCategory());
    EXPECT_EQ(missingItemMessage(TTransGroup::tgTemplate),
              QStringLiteral("Transaction templates must have at least one account or category item."));
}

TEST_F(TransactionDraftTest, ASplitHoldsAtMost256ItemsWithTheImplicitOnes)
{
    TSplitItems rows;
    rows.place(visa, {}, money(-1)); // brings an item of Bank
    for (int i = 0; i < 254; ++i)
        rows.place(addCategory(QStringLiteral("C%1").arg(i)), {}, money(1));
    EXPECT_TRUE(rows.canAdd(rows.item(5)->owner ? *rows.item(5)->owner : food)) << "an owner with a row adds nothing";
    EXPECT_FALSE(rows.canAdd(grocer));
    EXPECT_TRUE(rows.canAdd(bank)) << "the account's own row replaces its implicit item";
    rows.removeRow(0);
    EXPECT_TRUE(rows.canAdd(grocer));
}

TEST_F(TransactionDraftTest, SimpleWorkItemsByType)
{
    TWorkTransItems work;
    buildSimpleWorkItems(TTransType::ttIncome, nullptr, &bank, &food, &grocer, QStringLiteral("7"), money(25), work);
    ASSERT_EQ(work.count(), 3);
    EXPECT_EQ(work.getWorkItem(0)->owner, &food);
    EXPECT_EQ(work.getWorkItem(0)->amount, money(-25));
    EXPECT_EQ(work.getWorkItem(1)->reference, QStringLiteral("7"));
    EXPECT_EQ(work.getWorkItem(2)->amount, money(-25));
    buildSimpleWorkItems(TTransType::ttExpense, &bank, nullptr, nullptr, &grocer, QStringLiteral("7"), money(25), work);
    ASSERT_EQ(work.count(), 2) << "a combo without a selection gives no item";
    EXPECT_EQ(work.getWorkItem(1)->amount, money(25));
    buildSimpleWorkItems(TTransType::ttTransfer, &bank, &visa, &food, &grocer, QStringLiteral("7"), money(25), work);
    ASSERT_EQ(work.count(), 2);
    EXPECT_EQ(work.getWorkItem(1)->reference, QString());
}

TEST_F(TransactionDraftTest, CurrencyPairsAndRates)
{
    TCurrency *eur = usd; // the books' local currency plays EUR here
    TCurrency *dollar = addCurrency(QStringLiteral("Canadian Dollar (CAD)"), 0.9L);
    TAccount &cad = addAccount(QStringLiteral("Loonie"), 0, dollar);
    TWorkTransItems work;
    buildSimpleWorkItems(TTransType::ttExpense, &cad, nullptr, &food, &grocer, {}, money(50), work);
    buildCurrencyExchanges(exchanges, work, dollar, books.currencies(), TTransGroup::tgRegular);
    ASSERT_EQ(exchanges.count(), 1);
    TCurrencyExchange &pair = *exchanges.getCurrencyExchange(0);
    EXPECT_EQ(pair.toCurrency(), eur);
    EXPECT_EQ(pair.amount(), money(50)) << "the first item's amount";
    EXPECT_TRUE(exchangeConfirmationPending(exchanges));

    TExchangeRateEntry entry;
    entry.load(pair);
    EXPECT_NEAR(static_cast<double>(entry.rate()), 0.9, 1e-12);
    EXPECT_NEAR(static_cast<double>(entry.convertedAmount()), 45.0, 1e-9);
    entry.setConvertedAmount(46.37L);
    EXPECT_NEAR(static_cast<double>(entry.rate()), 0.9274, 1e-12);
    for (Extended bad : {0.0L, -0.9274L})
        EXPECT_FALSE(TExchangeRateEntry::rateAcceptable(bad)) << static_cast<double>(bad);
    EXPECT_TRUE(TExchangeRateEntry::rateAcceptable(0.000001L));

    // A confirmed rate is proposed again for the pair; a schedule needs no pair confirmed.
    pair.setExchangeRate(1.1L);
    buildCurrencyExchanges(exchanges, work, dollar, books.currencies(), TTransGroup::tgRegular);
    EXPECT_EQ(exchanges.count(), 1);
    EXPECT_EQ(pair.exchangeRate(), 1.1L);
    buildCurrencyExchanges(exchanges, work, dollar, books.currencies(), TTransGroup::tgSchedule);
    EXPECT_FALSE(exchangeConfirmationPending(exchanges));

    // Set as default, from the local currency: the other currency's rate is the inverse.
    TCurrencyExchange fromLocal(eur, dollar, 2.0L, money(1));
    entry.load(fromLocal);
    EXPECT_TRUE(entry.setRateAsDefault(fromLocal, eur));
    EXPECT_EQ(dollar->exchangeRate(), 0.5L);
    entry.setRate(-2.0L);
    EXPECT_FALSE(entry.setRateAsDefault(fromLocal, eur));
    EXPECT_EQ(dollar->exchangeRate(), 0.5L);

    // The items of a foreign transaction are booked through tokens at the confirmed rate.
    pair.setExchangeRate(0.5L);
    buildSimpleWorkItems(TTransType::ttExpense, &cad, nullptr, &food, &grocer, {}, money(1.25), work);
    auto t = createTransaction(regular(dollar), work);
    ASSERT_EQ(t->transItemCount(), 3);
    EXPECT_EQ(t->getTransItem(0)->amount(), money(-1.25));
    EXPECT_FALSE(t->getTransItem(0)->isExchange());
    EXPECT_EQ(t->getTransItem(1)->amount(), money(0.63));
    EXPECT_EQ(t->getTransItem(1)->amountInTransCcy(), money(1.25));
}

TEST_F(TransactionDraftTest, BuildingKeepsPayeeItemPendingFieldsAndChequeNumbers)
{
    TPayee &other = addPayee(QStringLiteral("Other"));
    struct Case { double first; double second; TPayee *expected; };
    for (const Case &c : {Case{30, 70, &other}, Case{50, 50, &grocer}}) {
        TSplitItems rows;
        rows.place(bank, {}, money(-100));
        rows.place(food, {}, money(100));
        rows.place(grocer, {}, money(c.first));
        rows.place(other, {}, money(c.second));
        TWorkTransItems work;
        rows.buildWorkItems(work);
        EXPECT_EQ(createTransaction(regular(), work)->payeeTransItem()->owner(), c.expected) << c.first;
    }

    TPendingTransaction loaded;
    loaded.setCreationTime(ymd(2023, 5, 6));
    loaded.setSource(TTransSource::tsImported);
    TTransactionBuild pending = regular();
    pending.group = TTransGroup::tgPendingTrans;
    pending.original = &loaded;
    TWorkTransItems none;
    auto made = createTransaction(pending, none);
    auto *p = dynamic_cast<TPendingTransaction *>(made.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->creationTime(), ymd(2023, 5, 6));
    EXPECT_EQ(p->source(), TTransSource::tsImported);

    // A series: each occurrence takes the next cheque number, never beyond what the file keeps.
    bank.setNextChequeNumber(100);
    TWorkTransItems work;
    buildSimpleWorkItems(TTransType::ttExpense, &visa, nullptr, &food, nullptr, QStringLiteral("100"), money(5), work);
    std::vector<QString> references;
    for (int i = 0; i < 3; ++i)
        references.push_back(createTransaction(regular(), work)->getTransItem(1)->reference());
    EXPECT_EQ(references, (std::vector<QString>{QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("102")}));
    EXPECT_EQ(bank.nextChequeNumber(), 103);

    bank.setNextChequeNumber(65534);
    buildSimpleWorkItems(TTransType::ttExpense, &bank, nullptr, &food, nullptr, QStringLiteral("65534"), money(5), work);
    for (int i = 0; i < 3; ++i)
        createTransaction(regular(), work);
    EXPECT_EQ(bank.nextChequeNumber(), TAccount::maxNextChequeNumber);
    EXPECT_EQ(work.getWorkItem(0)->reference, QStringLiteral("65535"));

    // Schedules and templates keep amounts and references as entered.
    TTransactionBuild schedule = regular();
    schedule.group = TTransGroup::tgSchedule;
    buildSimpleWorkItems(TTransType::ttExpense, &bank, nullptr, &food, nullptr, chequePlaceholder, money(5), work);
    auto s = createTransaction(schedule, work);
    EXPECT_EQ(s->getTransItem(0)->reference(), QStringLiteral("CHECK#"));
}

TEST(TransactionChecks, RepeatCycleVerdicts)
{
    bool question = false;
    EXPECT_EQ(repeatCycleMessage(true, 2, question), QString());
    EXPECT_TRUE(repeatCycleMessage(true, 1, question).contains(QStringLiteral("would produce only one.\r\n\r\n")));
    EXPECT_FALSE(question);
    EXPECT_TRUE(repeatCycleMessage(true, 0, question).contains(QStringLiteral("not produce any.")));
    EXPECT_EQ(repeatCycleMessage(false, 1, question), QString());
    EXPECT_TRUE(repeatCycleMessage(false, 0, question).endsWith(QStringLiteral("Continue as is?")));
    EXPECT_TRUE(question);
}
