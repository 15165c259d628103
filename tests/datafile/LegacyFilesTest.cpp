#include "DataFileFixture.h"
#include "LegacyFileKit.h"

#include "datafile/FileStream.h"
#include "datafile/legacy/LegacyConversions.h"
#include "model/Books.h"
#include "support/Samples.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace orvella;
using namespace orvella::test;

namespace {

TDate day(int y, int m, int d) { return TDate::fromYmd(y, m, d); }
Money cents(std::int64_t hundredths) { return Money::fromRaw(hundredths * 100); }

TBudgetEntry *entryOf(TCategory &category, TBudgetFrequency frequency)
{
    for (int i = 0; i < category.budgetEntries().count(); ++i)
        if (category.getBudgetEntry(i)->frequency() == frequency)
            return category.getBudgetEntry(i);
    return nullptr;
}

} // namespace

TEST(LegacyFiles, VersionThreeIsConvertedWhileItIsRead)
{
    DataSetKit kit;
    const QString path = kit.path(QStringLiteral("old.ovl"));
    ASSERT_TRUE(writeFile(path, convertedOnOpening(kit.folder.path())));
    // Keep the projections, fold the occasional payees.
    kit.questions.answer({ModalResult::mrNo, ModalResult::mrYes});
    auto dataSet = kit.newDataSet(path);
    ASSERT_TRUE(dataSet->retrieveDataFromFile()) << dataSet->errorMessage().toStdString();
    Books &books = dataSet->books();
    EXPECT_TRUE(dataSet->fileModified());
    ASSERT_EQ(kit.questions.shown().size(), 2u);
    EXPECT_TRUE(kit.questions.shown()[0].text.startsWith("1 budget projections found in this file."));
    EXPECT_TRUE(kit.questions.shown()[1].text.startsWith("2 occasional payees found in this file."));
    EXPECT_EQ(kit.host.backupLocations, QStringList{kit.folder.path()});
    EXPECT_EQ(dataSet->referenceCodes(), (QStringList{"ABC", "CHK"}));

    // ROL and EEK became RON and EUR, named from the supported list and sorted by name.
    ASSERT_EQ(books.currencies().count(), 3);
    EXPECT_EQ(books.currencies().getItem(0)->code(), "EUR");
    EXPECT_EQ(books.currencies().getItem(1)->code(), "RON");
    EXPECT_EQ(books.currencies().getItem(1)->name(), "Romanian Leu");
    EXPECT_EQ(books.localCurrency()->code(), "USD");

    // The one-item transaction became the opening balance; the projection's transaction went.
    TAccount &wallet = *books.accounts().getAccountAtIndex(0);
    EXPECT_EQ(wallet.openingBalance(), cents(10000));
    EXPECT_EQ(wallet.openingBalanceDate(), day(2021, 1, 1));
    EXPECT_EQ(wallet.nextChequeNumber(), 0) << "a reconcilable type that is not a checking type keeps no cheques";
    ASSERT_EQ(books.transactions().count(), 2);
    TTransaction &groceries = *books.transactions().getItem(0);
    EXPECT_EQ(groceries.description(), "Groceries at Corner Shop");
    EXPECT_EQ(groceries.transItemCount(), 2);
    EXPECT_EQ(groceries.payeeTransItem(), nullptr);
    EXPECT_EQ(books.transactions().getItem(1)->description(), QString::fromUtf8("Caf\u00e9 books"));
    ASSERT_EQ(books.payees().count(), 1);
    EXPECT_EQ(books.payees().getItemAtIndex(0)->name(), "Book Barn");

    // Food kept items and budgets of its own: they moved to a new sub-category.
    TCategory &food = *books.categories().getCategoryAtIndex(0);
    EXPECT_TRUE(food.isGroup());
    EXPECT_EQ(food.transItemCount(), 0);
    EXPECT_EQ(food.budgetEntries().count(), 0);
    ASSERT_EQ(food.categories().count(), 2);
    TCategory &lower = *food.categories().getCategoryAtIndex(0);
    TCategory &heir = *food.categories().getCategoryAtIndex(1);
    EXPECT_EQ(heir.fullName(), "Food\\Food_1");
    EXPECT_TRUE(heir.isBudgeting() && heir.isTracking() && heir.isExpense());
    EXPECT_EQ(heir.transItemCount(), 1);
    ASSERT_EQ(heir.budgetEntries().count(), 3);
    ASSERT_TRUE(entryOf(heir, TBudgetFrequency::bfMonthly));
    EXPECT_EQ(entryOf(heir, TBudgetFrequency::bfMonthly)->amount(), cents(10000)) << "1,200.00 over 12, code 2";
    EXPECT_FALSE(entryOf(heir, TBudgetFrequency::bfMonthly)->hasStartDate());
    ASSERT_TRUE(entryOf(heir, TBudgetFrequency::bfOnce));
    EXPECT_EQ(entryOf(heir, TBudgetFrequency::bfOnce)->amount(), cents(7500));
    EXPECT_EQ(entryOf(heir, TBudgetFrequency::bfOnce)->startDate(), day(2021, 2, 1));
    ASSERT_TRUE(entryOf(heir, TBudgetFrequency::bfWeekly)) << "the projection's account item is left out";
    EXPECT_EQ(entryOf(heir, TBudgetFrequency::bfWeekly)->amount(), cents(3333));
    // A divisor of 0 counts as 1, a period code beyond 3 is monthly.
    ASSERT_EQ(lower.budgetEntries().count(), 1);
    EXPECT_EQ(lower.getBudgetEntry(0)->amount(), cents(30000));
    EXPECT_EQ(lower.getBudgetEntry(0)->frequency(), TBudgetFrequency::bfMonthly);

    ASSERT_EQ(books.schedules().count(), 1);
    const TTransactionSchedule &rent = *books.schedules().getItem(0);
    EXPECT_EQ(rent.description(), "Rent [MMMM] ([NextOcc#] of [MaxOcc#])");
    EXPECT_EQ(rent.monthEndOffset(), 6);
    EXPECT_FALSE(rent.isAutoAccept());
    EXPECT_EQ(wallet.scheduleCount(), 1);
}

TEST(LegacyFiles, ABackupFolderIsTakenOnlyWhenItIsAnExistingAbsoluteFolder)
{
    DataSetKit kit;
    const QString file = kit.path(QStringLiteral("plain file"));
    ASSERT_TRUE(writeFile(file, "x"));
    for (const QString &folder : {QStringLiteral("backups"), kit.path(QStringLiteral("gone")), file, QStringLiteral("x")}) {
        SCOPED_TRACE(folder.toStdString());
        const QByteArray text = folder.toUtf8() + '\0';
        HeaderVer3 h;
        h.backupFolderLength = int(text.size());
        h.currencyCount = 1;
        kit.host.backupLocations.clear();
        auto dataSet = kit.newDataSet(QStringLiteral("old.ovl"));
        ASSERT_TRUE(dataSet->readStream(h.bytes(785) + text + LegacyRecord(40).shortString(0, "USD").single(36, 1).bytes()));
        EXPECT_TRUE(kit.host.backupLocations.isEmpty());
    }
}

TEST(LegacyFiles, EveryProperPrefixOfAnOlderSampleIsDamage)
{
    if (samplesFolder().isEmpty())
        GTEST_SKIP() << samplesMissingReason().toStdString();
    DataSetKit kit;
    kit.host.password = QStringLiteral("harbour7");
    kit.host.legacyCurrency = QStringLiteral("US Dollar (USD)");
    kit.questions.defaultAnswer = ModalResult::mrYes;
    for (const char *name : {"v581.ovl", "v682.ovl", "v783.ovl", "v784-locked.ovl", "v785.ovl", "v786-locked.ovl",
                             "v787.ovl", "v787-questions.ovl"}) {
        SCOPED_TRACE(name);
        const QByteArray whole = fileContents(QDir(samplesFolder()).filePath(QString::fromLatin1(name)));
        auto dataSet = kit.newDataSet(QStringLiteral("old.ovl"));
        ASSERT_TRUE(dataSet->readStream(whole));
        expectEveryPrefixIsDamage(*dataSet, whole, 600, 13);
    }
}

TEST(LegacyFiles, VersionsOneAndTwoAskForTheirCurrencyAndReadByTransactionID)
{
    DataSetKit kit;
    const QString path = kit.path(QStringLiteral("old.ovl"));
    ASSERT_TRUE(writeFile(path, version581(30)));

    // Without a currency nothing is read, and the box says why.
    auto refused = kit.newDataSet(path);
    EXPECT_FALSE(refused->retrieveDataFromFile());
    EXPECT_EQ(refused->errorMessage(), "Local currency selection required for this file.");
    EXPECT_EQ(kit.host.legacyCurrencyRequests, 1);

    kit.host.legacyCurrency = QStringLiteral("Euro (EUR)");
    auto dataSet = kit.newDataSet(path);
    ASSERT_TRUE(dataSet->retrieveDataFromFile()) << dataSet->errorMessage().toStdString();
    Books &books = dataSet->books();
    EXPECT_EQ(books.localCurrency()->code(), "EUR");
    EXPECT_EQ(dataSet->referenceCodes(), (QStringList{"ATM", "CHQ-NUMBE"})) << "the first ten characters, trimmed";

    TAccount &account = *books.accounts().getAccountAtIndex(0);
    EXPECT_EQ(account.accountType()->name(), "Checking");
    EXPECT_TRUE(account.reconcilable());
    EXPECT_EQ(account.openingBalance(), cents(50000));
    EXPECT_EQ(account.openingBalanceDate(), day(2020, 5, 1));
    ASSERT_EQ(books.transactions().count(), 2);
    // The negative item stands first in its transaction; the positive one of a transfer has no
    // reference, the negative one keeps the transaction's.
    const TTransaction &move = *books.transactions().getItem(1);
    ASSERT_EQ(move.transItemCount(), 2);
    EXPECT_EQ(move.getTransItem(0)->amount(), cents(-2500));
    EXPECT_EQ(move.getTransItem(0)->reference(), "R2");
    EXPECT_EQ(move.getTransItem(1)->reference(), "");
    const TTransaction &pay = *books.transactions().getItem(0);
    EXPECT_EQ(pay.getTransItem(0)->reference(), "R1");

    // An income item is stored as received; its missing-ID neighbour is left out.
    TCategory &salary = *books.categories().getCategoryAtIndex(0);
    ASSERT_EQ(salary.transItemCount(), 1);
    EXPECT_EQ(salary.getTransItem(0)->amount(), cents(-120000));
    ASSERT_EQ(salary.budgetEntries().count(), 1);
    EXPECT_EQ(salary.getBudgetEntry(0)->frequency(), TBudgetFrequency::bfBiWeekly);
    EXPECT_EQ(salary.getBudgetEntry(0)->amount(), cents(30000));

    TPayee &payee = *books.payees().getPayeeAtIndex(0);
    EXPECT_EQ(payee.contactFirstName(), "Anna");
    EXPECT_EQ(payee.contactLastName(), "Maria Smith");
    ASSERT_EQ(payee.contactPhones().count(), 1);
    EXPECT_EQ(payee.contactPhones().getItem(0)->phoneType(), TPhoneType::ptFax);
    EXPECT_EQ(pay.payeeTransItem(), payee.getTransItem(0));
}

TEST(LegacyFiles, AnItemOfVersionOneBeyondTheLastTransactionIsDamage)
{
    DataSetKit kit;
    kit.host.legacyCurrency = QStringLiteral("Euro (EUR)");
    auto dataSet = kit.newDataSet(QStringLiteral("old.ovl"));
    EXPECT_THROW(dataSet->readStream(version581(31)), EDataFileDamage);
}

TEST(LegacyConversions, ProjectionSchedulesBecomeBudgetsOfTheirCycle)
{
    struct Case
    {
        TFrequency unit;
        int repeatCount;
        std::int64_t amount;
        TBudgetFrequency frequency;
        std::int64_t budget;
        TDate start;
    };
    const TDate mid = day(2021, 3, 17);
    const Case cases[] = {
        {TFrequency::frWeekly, 2, 10000, TBudgetFrequency::bfBiWeekly, 10000, mid},
        {TFrequency::frWeekly, 3, 10000, TBudgetFrequency::bfWeekly, 3333, mid},
        {TFrequency::frMonthly, 6, 60000, TBudgetFrequency::bfSemiAnnually, 60000, day(2021, 3, 1)},
        {TFrequency::frMonthly, 24, -60000, TBudgetFrequency::bfAnnually, 30000, day(2021, 3, 1)},
        {TFrequency::frMonthly, 9, 9000, TBudgetFrequency::bfQuarterly, 3000, day(2021, 3, 1)},
        {TFrequency::frMonthly, 2, 9000, TBudgetFrequency::bfMonthly, 4500, day(2021, 3, 1)},
        {TFrequency::frDaily, 0x0100, 700, TBudgetFrequency::bfDaily, 700, mid}, // a low byte of 0 counts as 1
        {TFrequency::frYearly, 1, 1200, TBudgetFrequency::bfAnnually, 1200, day(2021, 3, 1)},
    };
    Books books;
    TCurrency ccy;
    ccy.setExchangeRate(1.0L);
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.unit) * 1000 + c.repeatCount);
        TTransactionSchedule schedule;
        schedule.setCcy(&ccy);
        schedule.setDate(mid);
        schedule.setRepeatFrequency(c.unit);
        schedule.setRepeatCount(c.repeatCount);
        schedule.setIsUntil(true);
        schedule.setStopDate(day(2022, 7, 9));
        const auto entry = projectionBudgetEntry(schedule, cents(c.amount), 2);
        EXPECT_EQ(entry->frequency(), c.frequency);
        EXPECT_EQ(entry->amount(), cents(c.budget));
        EXPECT_EQ(entry->startDate(), c.start);
        EXPECT_EQ(entry->endDate(), c.start == mid ? day(2022, 7, 9) : day(2022, 7, 1));
    }
}

TEST(LegacyConversions, MonthEndOffsetsAndBudgetCodes)
{
    const std::pair<TDate, int> offsets[] = {
        {day(2021, 1, 31), 1}, {day(2021, 1, 30), 6}, {day(2021, 1, 29), 7}, {day(2021, 1, 28), 0},
        {day(2021, 2, 28), 1}, {day(2020, 2, 28), 0}, {day(2020, 2, 29), 1}, {day(2021, 4, 30), 1}, {day(2021, 4, 3), 0},
    };
    for (const auto &[date, offset] : offsets)
        EXPECT_EQ(monthEndOffsetForDate(date), offset) << date.toQDate().toString().toStdString();
    EXPECT_EQ(budgetFrequencyVer3(0), TBudgetFrequency::bfDaily);
    EXPECT_EQ(budgetFrequencyVer3(3), TBudgetFrequency::bfAnnually);
    EXPECT_EQ(budgetFrequencyVer3(4), TBudgetFrequency::bfMonthly);
    EXPECT_EQ(budgetFrequencyVer1n2(4), TBudgetFrequency::bfSemiAnnually);
    EXPECT_EQ(budgetFrequencyVer1n2(6), TBudgetFrequency::bfMonthly);
    EXPECT_EQ(budgetAmountOf(cents(100000), 1.0L, 0, 2), cents(100000));
    EXPECT_EQ(budgetAmountOf(cents(-100000), 1.0L, 3, 2), cents(33333));
}

TEST(LegacyConversions, AParentsOwnItemsMoveToASubCategoryOfAFreeName)
{
    Books books;
    const QString name = QStringLiteral("Household maintenance upkeep");  // 28 characters
    const QString stem = name.left(27);
    auto parent = std::make_unique<TCategory>(books);
    parent->setName(name);
    parent->setCategoryType(TCategoryType::ctExpense);
    TCategory &car = *parent;
    books.categories().addItem(std::move(parent));
    for (const QString &taken : {name.toUpper(), stem + "_1"}) {
        auto sub = std::make_unique<TCategory>(books);
        sub->setName(taken);
        car.addSubCategory(std::move(sub));
    }
    car.addBudgetEntry(TBudgetEntry::createWith(cents(100), TBudgetFrequency::bfMonthly, TDate(-1.0), TDate(-1.0)));
    car.increaseTemplateCount();

    convertParentCategories(books);
    EXPECT_TRUE(car.isGroup());
    ASSERT_EQ(car.categories().count(), 3);
    TCategory *heir = static_cast<TCategory *>(car.categories().itemByName(stem + "_2"));
    ASSERT_NE(heir, nullptr);
    EXPECT_EQ(heir->budgetEntries().count(), 1);
    EXPECT_EQ(heir->getBudgetEntry(0)->category(), heir);
    EXPECT_EQ(heir->templateCount(), 1);
    EXPECT_EQ(car.templateCount(), 0);
    EXPECT_EQ(car.budgetEntries().count(), 0);
}

TEST(LegacyConversions, SubAccountItemsOfATemplateFoldIntoTheirAccountItem)
{
    Books books;
    auto ownedAccount = std::make_unique<TAccount>(books);
    TAccount &account = *ownedAccount;
    books.accounts().addItem(std::move(ownedAccount));
    auto ownedSub = std::make_unique<TSubAccount>(books);
    TSubAccount &sub = *ownedSub;
    account.addSubAccount(std::move(ownedSub));

    TTransactionTemplate transTemplate;
    auto add = [&](std::unique_ptr<TCustomAccountTransItem> item, TTransItemOwner &owner, std::int64_t amount) {
        item->setOwner(&owner);
        item->setAmount(cents(amount));
        item->setReference(QStringLiteral("CHECK#"));
        ASSERT_TRUE(transTemplate.addTransItem(std::move(item)));
    };
    add(std::make_unique<TAccountTransItem>(), account, -4000);
    add(std::make_unique<TSubAccountTransItem>(), sub, -4000);
    mergeSubAccountItems(transTemplate);
    ASSERT_EQ(transTemplate.transItemCount(), 1);
    EXPECT_EQ(transTemplate.getTransItem(0)->owner(), &sub);
    EXPECT_EQ(transTemplate.getTransItem(0)->reference(), "CHECK#");
}

TEST(LegacyConversions, OldTextsAreReadInTheirCodePage)
{
    EXPECT_EQ(legacyText(QByteArrayView("Caf\xe9 \x80\0junk", 11)), QString::fromUtf8("Caf\u00e9 \u20ac"));
}

TEST(LegacyConversions, FoldedAmountsBeyondWhatTheBooksAddUpAreDamage)
{
    // A template's account and sub-account items that fold into one amount too large to add up.
    Books books;
    books.currencies().setLocalCurrency(TCurrency::createWithName(QStringLiteral("US Dollar (USD)")));
    auto ownedAccount = std::make_unique<TAccount>(books);
    TAccount &account = *ownedAccount;
    books.accounts().addItem(std::move(ownedAccount));
    auto ownedSub = std::make_unique<TSubAccount>(books);
    TSubAccount &sub = *ownedSub;
    account.addSubAccount(std::move(ownedSub));
    auto transTemplate = std::make_unique<TTransactionTemplate>();
    const Money large = Money::fromRaw(std::int64_t(1) << 62);
    for (auto [owner, amount] : {std::pair<TTransItemOwner *, Money>{&account, Money::fromRaw(1)}, {&sub, -large}}) {
        auto item = newTransItemFor(*owner);
        item->setAmount(amount);
        ASSERT_TRUE(transTemplate->addTransItem(std::move(item)));
    }
    mergeSubAccountItems(*transTemplate);
    books.templates().add(std::move(transTemplate));
    EXPECT_THROW(finishLegacyBooks(books), EDataFileDamage);
}
