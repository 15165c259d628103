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

TEST(RecordLayout, OptionalGroupsFollowTheirFlagsInStreamOrderAndPhonesAreCut)
{
    // The groups are flagged card, contact, online but stored card, online, contact; one filled
    // text brings its whole group, and an empty group writes nothing.
    DataSetKit kit;
    const QString path = kit.path(QStringLiteral("books.ovl"));
    {
        auto dataSet = kit.newDataSet(path);
        fillSmallBooks(*dataSet);
        Books &books = dataSet->books();
        TAccount &account = *books.accounts().getAccountAtIndex(0);
        account.setSecurityCode(QStringLiteral("123"));
        account.setUserId(QStringLiteral("jo"));
        account.setContactEmail(QStringLiteral("a@b.c"));
        account.contactPhones().add(std::make_unique<TPhone>(TPhoneType::ptMobile, QStringLiteral("1234567890123456789012345")));
        account.contactPhones().add(std::make_unique<TPhone>(TPhoneType::ptHome, QStringLiteral("555")));
        account.contactPhones().add(std::make_unique<TPhone>(TPhoneType::ptFax, QStringLiteral("9")));
        TPayee &payee = *books.payees().getPayeeAtIndex(0);
        payee.setWebLink(QStringLiteral("w"));
        payee.setContactTitle(QStringLiteral("Ms"));
        ASSERT_TRUE(dataSet->saveDataToFile()) << kit.questions.lastText().toStdString();
    }
    const QByteArray bytes = fileContents(path);

    const QByteArray accountHead = QByteArray::fromHex("1100") + "Everyday Checking" + QByteArray::fromHex("0000");
    const qsizetype account = bytes.indexOf(accountHead);
    ASSERT_GT(account, 0);
    const qsizetype record = account + accountHead.size();
    EXPECT_EQ(bytes.mid(record, 16).toHex(), QByteArray("40420f0000000000" "00000000404be640")); // 100.00 on 1 Jan 2025
    EXPECT_EQ(bytes.mid(record + 30, 4).toHex(), QByteArray("03010101")); // phones, card, contact, online
    const QByteArray afterAccount = QByteArray::fromHex(
        "000000000000" "0300313233" "00000000"  // card: only the security code
        "0000" "02006a6f" "0000"                 // online: only the user id
        "000000000000" "0500614062" "2e63"       // contact: only the e-mail
        "14" "3132333435363738393031323334353637383930" "02"          // cut to 20, mobile
        "03" "353535" "0000000000000000000000000000000000" "00"        // home
        "01" "39" "00000000000000000000000000000000000000" "04"        // fax
        "0000" "0000");                          // address, notes
    EXPECT_EQ(bytes.mid(record + 40, afterAccount.size()).toHex().toStdString(), afterAccount.toHex().toStdString());

    const QByteArray payeeHead = QByteArray::fromHex("0e00") + "Harbour Bakery";
    const qsizetype payee = bytes.indexOf(payeeHead);
    ASSERT_GT(payee, 0);
    const QByteArray payeeRecord = QByteArray::fromHex(
        "01000000" "01" "01" "00" "00"  // one item, contact, online, no phones
        "010077" "0000" "0000"          // online: the web link
        "0000" "0000" "02004d73" "0000" // contact: the title
        "0000" "0000");                 // address, notes
    EXPECT_EQ(bytes.mid(payee + payeeHead.size(), payeeRecord.size()).toHex().toStdString(), payeeRecord.toHex().toStdString());

    auto dataSet = kit.newDataSet(path);
    ASSERT_TRUE(dataSet->retrieveDataFromFile());
    const TAccount &read = *dataSet->books().accounts().getAccountAtIndex(0);
    EXPECT_EQ(read.securityCode(), QStringLiteral("123"));
    EXPECT_EQ(read.userId(), QStringLiteral("jo"));
    EXPECT_EQ(read.contactEmail(), QStringLiteral("a@b.c"));
    ASSERT_EQ(read.contactPhones().count(), 3);
    EXPECT_EQ(read.contactPhones().getItem(0)->number(), QStringLiteral("12345678901234567890"));
    EXPECT_EQ(read.contactPhones().getItem(2)->phoneType(), TPhoneType::ptFax);
    const TPayee &readPayee = *dataSet->books().payees().getPayeeAtIndex(0);
    EXPECT_EQ(readPayee.webLink(), QStringLiteral("w"));
    EXPECT_EQ(readPayee.contactTitle(), QStringLiteral("Ms"));
}
