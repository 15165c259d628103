#include "BooksSummary.h"
#include "DataFileFixture.h"

#include "datafile/ArchiveFile.h"
#include "model/Books.h"
#include "platform/SafeFile.h"
#include "support/Samples.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace orvella;
using namespace orvella::test;

namespace {

TDate day(int y, int m, int d) { return TDate::fromYmd(y, m, d); }
Money cents(std::int64_t hundredths) { return Money::fromRaw(hundredths * 100); }

/// Home.ovl: "Everyday" open since 2019 with a card and online access, one expense before and
/// one after 31 October 2021, and the budgets of a category in every rhythm.
struct HomeBooks
{
    explicit HomeBooks(DataSetKit &kit) : dataSet(kit.newDataSet(kit.path(QStringLiteral("Home.ovl"))))
    {
        Books &books = dataSet->books();
        usd = books.currencies().setLocalCurrency(TCurrency::createWithName(QStringLiteral("US Dollar (USD)")));
        everyday = addAccount(QStringLiteral("Everyday"), day(2019, 1, 1));
        everyday->setAccountNumber(QStringLiteral("123456789"));
        everyday->setCardNumber(QStringLiteral("4111111111111111"));
        everyday->setNameOnCard(QStringLiteral("A HOLDER"));
        everyday->setPinNumber(QStringLiteral("2468"));
        everyday->setWebLink(QStringLiteral("bank.example"));
        everyday->setPassword(QStringLiteral("secret"));
        everyday->setOpeningBalance(cents(100000));
        auto category = std::make_unique<TCategory>(books);
        category->setName(QStringLiteral("Food"));
        category->setCategoryType(TCategoryType::ctExpense);
        food = category.get();
        books.categories().placeitem(std::move(category));
        const TDate none(-1.0);
        for (const auto &[frequency, start, end] :
             {std::tuple{TBudgetFrequency::bfMonthly, day(2019, 3, 15), none}, {TBudgetFrequency::bfQuarterly, day(2020, 2, 1), none},
              {TBudgetFrequency::bfWeekly, day(2021, 1, 4), none}, {TBudgetFrequency::bfBiWeekly, day(2021, 1, 4), none},
              {TBudgetFrequency::bfAnnually, day(2019, 6, 15), day(2021, 12, 31)}, {TBudgetFrequency::bfDaily, none, none},
              {TBudgetFrequency::bfOnce, day(2022, 1, 1), none}})
            food->addBudgetEntry(TBudgetEntry::createWith(cents(1000), frequency, start, end));
        spend(*everyday, day(2021, 9, 10), 5000);
        spend(*everyday, day(2021, 11, 5), 2000);
    }

    TAccount *addAccount(const QString &name, TDate opening)
    {
        Books &books = dataSet->books();
        auto account = std::make_unique<TAccount>(books);
        account->setName(name);
        account->setAccountType(books.accountTypes().getAccountTypeWithName(QStringLiteral("Checking"), true), books.accountTypes());
        account->setCcy(usd);
        account->setOpeningBalanceDate(opening);
        TAccount *raw = account.get();
        books.accounts().placeitem(std::move(account));
        return raw;
    }

    void spend(TAccount &account, TDate date, std::int64_t hundredths)
    {
        auto transaction = std::make_unique<TTransaction>();
        transaction->setDate(date);
        transaction->setCcy(usd);
        for (auto [owner, amount] : {std::pair<TTransItemOwner *, std::int64_t>{&account, -hundredths}, {food, hundredths}}) {
            auto item = newTransItemFor(*owner);
            item->setAmount(cents(amount));
            ASSERT_TRUE(transaction->addTransItem(std::move(item)));
        }
        TTransaction &placed = *transaction;
        dataSet->books().transactions().placeTransaction(std::move(transaction));
        placed.placeTransItems();
    }

    TDate startOf(TBudgetFrequency frequency) const
    {
        for (int i = 0; i < food->budgetEntries().count(); ++i)
            if (food->getBudgetEntry(i)->frequency() == frequency)
                return food->getBudgetEntry(i)->startDate();
        return TDate(-99.0);
    }

    std::unique_ptr<TOrvellaDataSet> dataSet;
    TCurrency *usd = nullptr;
    TAccount *everyday = nullptr;
    TCategory *food = nullptr;
};

const TDate cutoff = day(2021, 10, 31);

} // namespace

TEST(Archive, TheOldTransactionsMoveIntoTheArchiveAndTheBooksCarryTheirBalancesForward)
{
    DataSetKit kit;
    HomeBooks home(kit);
    ASSERT_TRUE(home.dataSet->saveDataToFile());
    const QString archivePath = kit.path(QStringLiteral("Home archive 2021-10.ovl"));
    ASSERT_EQ(archiveTransCountAsOf(home.dataSet->books(), cutoff), 1);
    ASSERT_TRUE(home.dataSet->archiveFile(archivePath, 1, cutoff)) << kit.questions.lastText().toStdString();

    TOrvellaDataSet &open = *home.dataSet;
    EXPECT_TRUE(open.fileModified());
    EXPECT_EQ(open.cutoffDate(), cutoff);
    EXPECT_EQ(open.books().transactions().count(), 1);
    EXPECT_EQ(home.everyday->openingBalance(), cents(95000));
    EXPECT_EQ(home.everyday->openingBalanceDate(), day(2021, 11, 1));
    EXPECT_EQ(home.everyday->getSummaryFigures(TDateRange::wholeHistory()).endBal, cents(93000));
    EXPECT_EQ(home.startOf(TBudgetFrequency::bfMonthly), day(2021, 11, 1));
    EXPECT_EQ(home.startOf(TBudgetFrequency::bfQuarterly), day(2021, 11, 1));
    EXPECT_EQ(home.startOf(TBudgetFrequency::bfWeekly), day(2021, 11, 1));
    EXPECT_EQ(home.startOf(TBudgetFrequency::bfBiWeekly), day(2021, 11, 8));
    EXPECT_EQ(home.startOf(TBudgetFrequency::bfAnnually).value(), -99.0) << "it ends before its next start";
    EXPECT_EQ(home.startOf(TBudgetFrequency::bfOnce), day(2022, 1, 1));
    EXPECT_FALSE(home.startOf(TBudgetFrequency::bfDaily).value() >= 0) << "an entry without a start keeps none";

    auto archive = kit.newDataSet(archivePath);
    ASSERT_TRUE(archive->retrieveDataFromFile()) << archive->errorMessage().toStdString();
    EXPECT_TRUE(archive->isArchive());
    EXPECT_FALSE(archive->passwordProtected());
    EXPECT_EQ(archive->cutoffDate().value(), 0) << "the first archive names no earlier cut-off";
    EXPECT_EQ(archive->backupFrequency(), 0);
    Books &books = archive->books();
    ASSERT_EQ(books.transactions().count(), 1);
    ASSERT_EQ(books.accounts().count(), 1);
    TAccount &kept = *books.accounts().getAccountAtIndex(0);
    EXPECT_EQ(kept.accountNumber(), "6789");
    EXPECT_EQ(kept.cardNumber(), "1111");
    EXPECT_EQ(kept.nameOnCard(), "");
    EXPECT_EQ(kept.pinNumber(), "");
    EXPECT_EQ(kept.password(), "");
    EXPECT_EQ(kept.webLink(), "bank.example");
    EXPECT_EQ(kept.openingBalance(), cents(100000));
    ASSERT_EQ(kept.transItemCount(), 1);
    EXPECT_TRUE(kept.getItem(0)->cleared());
    EXPECT_EQ(kept.totalsAfter(0).clearBal, cents(95000));
    // Entries starting after the cut-off stay behind; the others are copied as they were.
    TCategory &food = *books.categories().getCategoryAtIndex(0);
    EXPECT_EQ(food.budgetEntries().count(), 6);
    EXPECT_EQ(food.getBudgetEntry(0)->startDate(), day(2019, 3, 15));
}

TEST(Archive, NothingChangesUntilTheArchiveIsWholeOnDisk)
{
    DataSetKit kit;
    HomeBooks home(kit);
    ASSERT_TRUE(home.dataSet->saveDataToFile());
    const QJsonObject before = booksSummary(*home.dataSet);
    const QString archivePath = kit.path(QStringLiteral("Home archive.ovl"));
    // Each step of the safe write failing in turn.
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        TWriteFaults faults(step);
        home.dataSet->setWriteFaults(&faults);
        kit.questions.clear();
        EXPECT_FALSE(home.dataSet->archiveFile(archivePath, 1, cutoff));
        EXPECT_EQ(kit.questions.shown().back().kind, TMsgDlgType::mtError);
        EXPECT_EQ(booksSummary(*home.dataSet), before);
        EXPECT_EQ(home.dataSet->cutoffDate().value(), 0);
        EXPECT_FALSE(QFileInfo::exists(archivePath));
    }
    home.dataSet->setWriteFaults(nullptr);

    // The open file and its recovery copy, however named, are never the archive.
    ASSERT_TRUE(home.dataSet->saveDataToFile());
    ASSERT_TRUE(QFileInfo::exists(TOrvellaDataSet::recoveryFileName(home.dataSet->fileName())));
    for (const QString &own : {kit.path(QStringLiteral("./Home.ovl")), kit.path(QStringLiteral("Home.~ovl"))}) {
        const QByteArray stored = fileContents(own);
        kit.questions.clear();
        EXPECT_FALSE(home.dataSet->archiveFile(own, 1, cutoff));
        EXPECT_TRUE(kit.questions.lastText().startsWith("The archive can not replace the open file"));
        EXPECT_EQ(fileContents(own), stored);
    }

    // An account opened after the cut-off with an entry before it is named and nothing moves.
    TAccount *late = home.addAccount(QStringLiteral("Late Savings"), day(2021, 11, 1));
    home.spend(*late, day(2021, 10, 15), 700);
    late->setOpeningBalanceDate(day(2021, 11, 1)); // placing the item moved it back
    const QJsonObject withLate = booksSummary(*home.dataSet);
    kit.questions.clear();
    EXPECT_FALSE(home.dataSet->archiveFile(archivePath, 2, cutoff));
    EXPECT_TRUE(kit.questions.lastText().startsWith("The account 'Late Savings' opens after the cutoff date"));
    EXPECT_EQ(booksSummary(*home.dataSet), withLate);
    EXPECT_FALSE(QFileInfo::exists(archivePath));
}

TEST(Archive, TheSampleArchiveEndsOnTheOpeningBalancesOfItsFile)
{
    if (samplesFolder().isEmpty())
        GTEST_SKIP() << samplesMissingReason().toStdString();
    DataSetKit kit;
    auto archive = kit.newDataSet(QDir(samplesFolder()).filePath(QStringLiteral("household-archive.ovl")));
    auto household = kit.newDataSet(QDir(samplesFolder()).filePath(QStringLiteral("household.ovl")));
    ASSERT_TRUE(archive->retrieveDataFromFile());
    ASSERT_TRUE(household->retrieveDataFromFile());
    const QJsonArray ended = booksSummary(*archive)["accounts"].toArray();
    const QJsonArray opened = booksSummary(*household)["accounts"].toArray();
    ASSERT_EQ(ended.size(), opened.size());
    for (qsizetype i = 0; i < ended.size(); ++i) {
        EXPECT_EQ(ended[i]["name"], opened[i]["name"]);
        EXPECT_EQ(ended[i]["end"], opened[i]["opening"]) << ended[i]["name"].toString().toStdString();
    }
}
