// The records after the owners, pinned byte for byte: a writer and a reader that agreed on a wrong
// place for a field would still read their own files back.
#include "DataFileFixture.h"

#include "model/Books.h"

#include <gtest/gtest.h>

using namespace orvella;
using namespace orvella::test;

namespace {

std::unique_ptr<TImportMapping> mapping(const QString &key, TAccount *account, TCategory *category)
{
    auto m = std::make_unique<TImportMapping>();
    m->setKey(key);
    if (account)
        m->setAccount(account);
    else
        m->setCategory(category);
    return m;
}

} // namespace

TEST(RecordLayout, MappingsPendingSchedulesAndTemplatesStandWhereTheFormatPutsThem)
{
    DataSetKit kit;
    const QString path = kit.path(QStringLiteral("books.ovl"));
    {
        auto dataSet = kit.newDataSet(path);
        fillSmallBooks(*dataSet);
        Books &books = dataSet->books();
        TCurrency *usd = books.localCurrency();
        // Owners are numbered Everyday Checking 0, Bills 1, Groceries 2, Salary 3, Harbour Bakery 4.
        books.importMappings().add(mapping(QStringLiteral("bakery"), nullptr, books.categories().getCategoryAtIndex(0)));
        books.importMappings().add(mapping(QStringLiteral("grocer"), books.accounts().getAccountAtIndex(0), nullptr));

        auto pending = std::make_unique<TPendingTransaction>();
        pending->setDate(TDate(45748));
        pending->setCcy(usd);
        pending->setCreationTime(TDate(45744.75));
        pending->setImportMapping(books.importMappings().getImportMapping(1));
        pending->setSource(TTransSource::tsImported);
        books.pendingTransactions().add(std::move(pending));

        auto schedule = std::make_unique<TTransactionSchedule>();
        schedule->setDate(TDate(45762));
        schedule->setCcy(usd);
        schedule->setDescriptionDate(TDate(45762));
        schedule->setStopDate(TDate(46387));
        schedule->setOccurrenceNumber(3);
        schedule->setRepeatCount(2);
        schedule->setTopOccurrence(12);
        schedule->setMonthEndOffset(5);
        schedule->setIsUntil(true);
        schedule->setIsAutoAccept(false);
        schedule->setRepeatFrequency(TFrequency::frMonthly);
        books.schedules().add(std::move(schedule));

        auto rent = std::make_unique<TTransactionTemplate>();
        rent->setDate(TDate(45748));
        rent->setCcy(usd);
        rent->setName(QStringLiteral("Rent"));
        rent->setDescription(QStringLiteral("Due"));
        rent->setShortcut(0x4000 | 0x74); // Ctrl+F5
        books.templates().add(std::move(rent));
        ASSERT_TRUE(dataSet->saveDataToFile()) << kit.questions.lastText().toStdString();
    }

    const QByteArray tail = QByteArray::fromHex(
        // category mapping without payee: no account, category 2, no payee; key; description
        "ffff0200ffff" "0600" "62616b657279" "0000"
        // account mapping: account 0, the other two fields -1
        "0000ffffffff" "0600" "67726f636572" "0000"
        // pending: transaction record, then creation time, mapping 1, no items, imported
        "000000008056e640" "00" "00000000000000"
        "000000001856e640" "01000000" "0000" "01" "00" "0000"
        // schedule: transaction record, then description date, stop date, items, occurrence 3,
        // repeat 2, top 12, month-end offset 5, reserved, until, not auto-accept, monthly
        "000000004058e640" "00" "00000000000000"
        "000000004058e640" "0000000060a6e640" "0000" "0300" "0200" "0c00" "05" "00" "01" "00" "02" "000000" "0000"
        // template: transaction record, then items and shortcut, the name before the description
        "000000008056e640" "00" "00000000000000"
        "0000" "7440" "0000" "0400" "52656e74" "0300" "447565");
    const QByteArray bytes = fileContents(path);
    EXPECT_EQ(bytes.right(tail.size()).toHex().toStdString(), tail.toHex().toStdString());

    auto dataSet = kit.newDataSet(path);
    ASSERT_TRUE(dataSet->retrieveDataFromFile());
    Books &books = dataSet->books();
    ASSERT_EQ(books.importMappings().count(), 2);
    const TImportMapping &bakery = *books.importMappings().getImportMapping(0);
    EXPECT_EQ(bakery.account(), nullptr);
    EXPECT_EQ(bakery.category(), books.categories().getCategoryAtIndex(0));
    EXPECT_EQ(bakery.payee(), nullptr);
    const TPendingTransaction &pending = *books.pendingTransactions().getPendingTrans(0);
    EXPECT_EQ(pending.importMapping(), books.importMappings().getImportMapping(1));
    EXPECT_EQ(pending.source(), TTransSource::tsImported);
    EXPECT_EQ(pending.creationTime(), TDate(45744.75));
    const TTransactionSchedule &schedule = *books.schedules().getItem(0);
    EXPECT_EQ(schedule.descriptionDate(), TDate(45762));
    EXPECT_EQ(schedule.stopDate(), TDate(46387));
    EXPECT_EQ(schedule.occurrenceNumber(), 3);
    EXPECT_EQ(schedule.repeatCount(), 2);
    EXPECT_EQ(schedule.topOccurrence(), 12);
    EXPECT_EQ(schedule.monthEndOffset(), 5);
    EXPECT_TRUE(schedule.isUntil());
    EXPECT_FALSE(schedule.isAutoAccept());
    EXPECT_EQ(schedule.repeatFrequency(), TFrequency::frMonthly);
    const TTransactionTemplate &rent = *books.templates().getItem(0);
    EXPECT_EQ(rent.name(), QStringLiteral("Rent"));
    EXPECT_EQ(rent.description(), QStringLiteral("Due"));
    EXPECT_EQ(dataSet->reservedKeys(), QStringList{QStringLiteral("Ctrl+F5")});
}
