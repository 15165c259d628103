// A small file put together field by field from the layout of a version-888 file, with every
// field's offset beside it, then read and written back. A field moved alike in our writer and
// reader passes any round trip through them; it cannot pass this.
#include "DataFileFixture.h"

#include "datafile/FileStream.h"
#include "model/Books.h"

#include <QDir>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

using namespace orvella;
using namespace orvella::test;

namespace {

enum class F { int32, int16, word, byte, boolean, money, date, hex };

/// One field of a record: its offset within the record, a name for patching it, its kind and
/// value. Money is in currency units, dates are days since 30 December 1899, hex is the bytes.
struct Field
{
    int offset;
    const char *name;
    F kind;
    double value = 0;
    const char *hex = nullptr;
};

// Ten-byte extended floats, worked out by hand: 64-bit mantissa with its integer bit, then the
// 15-bit exponent biased by 16383 and the sign.
constexpr const char *ext1 = "0000000000000080" "ff3f";    // 1.0
constexpr const char *ext1_25 = "00000000000000a0" "ff3f"; // 1.25
constexpr const char *ext0 = "0000000000000000" "0000";    // 0.0
constexpr const char *extMinus2 = "0000000000000080" "00c0"; // -2.0

void putLittleEndian(QByteArray &bytes, int at, std::uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

/// Builds the file piece by piece and remembers where every named field landed.
class FileBuilder
{
public:
    void plainInt32(std::int32_t value)
    {
        QByteArray b(4, '\0');
        putLittleEndian(b, 0, static_cast<std::uint32_t>(value), 4);
        bytes += b;
    }
    void plainByte(int value) { bytes += static_cast<char>(value); }

    /// A String: the length word, then the UTF-8 bytes.
    void text(const QString &value)
    {
        const QByteArray utf8 = value.toUtf8();
        QByteArray b(2, '\0');
        putLittleEndian(b, 0, static_cast<std::uint64_t>(utf8.size()), 2);
        bytes += b + utf8;
    }

    void record(const std::string &name, int size, std::initializer_list<Field> fields)
    {
        QByteArray r(size, '\0');
        for (const Field &f : fields) {
            const int width = widthOf(f);
            EXPECT_LE(f.offset + width, size) << name << '.' << f.name;
            switch (f.kind) {
            case F::int32:
            case F::int16:
            case F::word:
            case F::byte:
            case F::boolean:
                putLittleEndian(r, f.offset, static_cast<std::uint64_t>(static_cast<std::int64_t>(f.value)), width);
                break;
            case F::money:
                putLittleEndian(r, f.offset, static_cast<std::uint64_t>(std::llround(f.value * 10000)), 8);
                break;
            case F::date: putLittleEndian(r, f.offset, std::bit_cast<std::uint64_t>(f.value), 8); break;
            case F::hex: r.replace(f.offset, width, QByteArray::fromHex(f.hex)); break;
            }
            at[name + '.' + f.name] = static_cast<int>(bytes.size()) + f.offset;
        }
        bytes += r;
    }

    QByteArray bytes;
    std::map<std::string, int> at;

private:
    static int widthOf(const Field &f)
    {
        switch (f.kind) {
        case F::int32: return 4;
        case F::int16:
        case F::word: return 2;
        case F::byte:
        case F::boolean: return 1;
        case F::money:
        case F::date: return 8;
        case F::hex: return static_cast<int>(std::strlen(f.hex) / 2);
        }
        return 0;
    }
};

constexpr double jan1 = 45658; // 1 January 2025
constexpr double mar1 = 45717; // 1 March 2025
constexpr double mar2 = 45718;

/// The books of the fixture: dollars (local) and euros at 1.25; the account "Checking" (type
/// "Bank", a contact, cheques from 101) with the sub-account "Bills"; the categories "Groceries"
/// and "Salary"; the payee "Harbour Bakery" with a contact and a phone. Two transactions: pay
/// of 2,500.00 into Checking, and 12.50 of bread from Bills, cheque 101, cleared, at the bakery.
/// `extra` adds a third transaction on 3 March, which no owner has an item of.
FileBuilder smallFile(bool extra = false)
{
    FileBuilder f;
    f.plainInt32(888);
    f.record("header", 48, {
        {0, "cutoffDate", F::date, 0},
        {8, "transactionCount", F::int32, extra ? 3.0 : 2.0},
        {12, "accountCount", F::word, 1},
        {14, "categoryCount", F::word, 2},
        {16, "homeNodeIndex", F::word, 0},
        {18, "importMappingCount", F::word, 0},
        {20, "payeeCount", F::word, 1},
        {22, "pendingTransCount", F::word, 0},
        {24, "scheduleCount", F::word, 0},
        {26, "templateCount", F::word, 0},
        {28, "accountTypeCount", F::byte, 1},
        {29, "backupFrequency", F::byte, 7},
        {30, "currencyCount", F::byte, 2},
        {31, "localCurrencyIndex", F::byte, 0},
        {32, "fileEncrypted", F::boolean, 0},
        {33, "isArchive", F::boolean, 0},
        {34, "silentBackup", F::boolean, 1},
        // 35 spare byte, 36-47 three spare integers
    });
    f.text(QStringLiteral("ATM\r\nXFER\r\n")); // reference codes

    f.record("usd", 16, {{0, "rate", F::hex, 0, ext1}, {10, "code", F::hex, 0, "03555344"}});
    f.record("eur", 16, {{0, "rate", F::hex, 0, ext1_25}, {10, "code", F::hex, 0, "03455552"}});
    f.text(QStringLiteral("Bank")); // account types

    f.record("t0", 16, {{0, "date", F::date, mar1}, {8, "currency", F::byte, 0}});
    f.text(QStringLiteral("March pay"));
    f.record("t1", 16, {{0, "date", F::date, mar2}, {8, "currency", F::byte, 0}});
    f.text(QStringLiteral("Sourdough"));
    if (extra) {
        f.record("t2", 16, {{0, "date", F::date, mar2 + 1}, {8, "currency", F::byte, 0}});
        f.text(QString());
    }

    f.text(QStringLiteral("Checking"));
    f.text(QStringLiteral("12-345")); // account number
    f.record("checking", 40, {
        {0, "openingBalance", F::money, 100},
        {8, "openingBalanceDate", F::date, jan1},
        {16, "itemCount", F::int32, 2},
        {20, "minBalance", F::int32, 50},
        {24, "nextChequeNumber", F::word, 101},
        {26, "subAccountCount", F::word, 1},
        {28, "typeIndex", F::byte, 0},
        {29, "currencyIndex", F::byte, 0},
        {30, "phoneCount", F::byte, 0},
        {31, "hasCard", F::boolean, 0},
        {32, "hasContact", F::boolean, 1},
        {33, "hasOnline", F::boolean, 0},
        {34, "hideSubTransfers", F::boolean, 1},
        {35, "reconcilable", F::boolean, 1},
    });
    for (const char *contact : {"Ann", "", "", ""}) // first name, last name, title, e-mail
        f.text(QString::fromUtf8(contact));
    f.text(QString()); // address
    f.text(QString()); // notes
    f.record("checking.pay", 40, {
        {0, "amount", F::money, 2500},
        {8, "clearBal", F::money, 100},
        {16, "inflow", F::money, 2600},
        {24, "outflow", F::money, 0},
        {32, "transactionID", F::int32, 0},
        {36, "cleared", F::boolean, 0},
        {37, "isExchange", F::boolean, 0},
        {38, "index", F::byte, 0},
    });
    f.text(QString());
    f.record("checking.bread", 40, {
        {0, "amount", F::money, -12.5},
        {8, "clearBal", F::money, 87.5},
        {16, "inflow", F::money, 2600},
        {24, "outflow", F::money, 12.5},
        {32, "transactionID", F::int32, 1},
        {36, "cleared", F::boolean, 1},
        {37, "isExchange", F::boolean, 0},
        {38, "index", F::byte, 0},
    });
    f.text(QStringLiteral("101"));

    f.text(QStringLiteral("Bills"));
    f.record("bills", 24, {
        {0, "openingBalance", F::money, 0},
        {8, "openingBalanceDate", F::date, jan1},
        {16, "itemCount", F::int32, 1},
        {20, "hasCard", F::boolean, 0},
        {21, "hasOnline", F::boolean, 0},
    });
    f.text(QString()); // notes
    f.record("bills.bread", 40, {
        {0, "amount", F::money, -12.5},
        {8, "clearBal", F::money, -12.5}, // cleared through its account's item
        {16, "inflow", F::money, 0},
        {24, "outflow", F::money, 12.5},
        {32, "transactionID", F::int32, 1},
        {36, "index", F::byte, 1},
        {37, "isExchange", F::boolean, 0},
    });
    f.text(QStringLiteral("101")); // the reference of its account's item

    f.text(QStringLiteral("Groceries"));
    f.record("groceries", 16, {
        {0, "itemCount", F::int32, 1},
        {4, "subCategoryCount", F::word, 0},
        {6, "budgetEntryCount", F::word, 0},
        {8, "bizRatio", F::byte, 25},
        {9, "type", F::byte, 1}, // expense
        {10, "isBudgeting", F::boolean, 0},
        {11, "isTracking", F::boolean, 1},
        {12, "isPassiveIncome", F::boolean, 0},
        {13, "isGroup", F::boolean, 0},
    });
    f.text(QString());
    f.record("groceries.bread", 32, {
        {0, "inflow", F::money, 12.5},
        {8, "outflow", F::money, 0},
        {16, "amount", F::money, 12.5},
        {24, "transactionID", F::int32, 1},
        {28, "index", F::byte, 2},
        {29, "isExchange", F::boolean, 0},
    });
    f.text(QStringLiteral("Salary"));
    f.record("salary", 16, {
        {0, "itemCount", F::int32, 1},
        {9, "type", F::byte, 0}, // income
        {10, "isBudgeting", F::boolean, 1},
        {12, "isPassiveIncome", F::boolean, 1},
    });
    f.text(QString());
    f.record("salary.pay", 32, {
        {0, "inflow", F::money, 0},
        {8, "outflow", F::money, 2500},
        {16, "amount", F::money, -2500},
        {24, "transactionID", F::int32, 0},
        {28, "index", F::byte, 1},
        {29, "isExchange", F::boolean, 0},
    });

    f.text(QStringLiteral("Harbour Bakery"));
    f.record("bakery", 8, {
        {0, "itemCount", F::int32, 1},
        {4, "hasContact", F::boolean, 1},
        {5, "hasOnline", F::boolean, 0},
        {6, "phoneCount", F::byte, 1},
    });
    for (const char *contact : {"", "", "Ms", ""})
        f.text(QString::fromUtf8(contact));
    f.record("bakery.phone", 22, {{0, "number", F::hex, 0, "03353535"}, {21, "type", F::byte, 1}}); // "555", office
    f.text(QString()); // address
    f.text(QString()); // notes
    f.record("bakery.bread", 32, {
        {0, "amount", F::money, 12.5},
        {8, "outflow", F::money, 0},
        {16, "inflow", F::money, 12.5},
        {24, "transactionID", F::int32, 1},
        {28, "index", F::byte, 3},
        {29, "isExchange", F::boolean, 0},
    });
    // No import mappings, pending transactions, schedules or templates.
    return f;
}

/// A program folder whose only default account type is the fixture's.
struct FixtureKit : DataSetKit
{
    QTemporaryDir program;
    QString file = path(QStringLiteral("books.ovl"));

    FixtureKit() { EXPECT_TRUE(writeFile(QDir(program.path()).filePath("DefaultAccountTypes.txt"), "Bank\n")); }

    std::unique_ptr<TOrvellaDataSet> load(const QByteArray &bytes)
    {
        EXPECT_TRUE(writeFile(file, bytes));
        auto dataSet = newDataSet(file, program.path());
        EXPECT_TRUE(dataSet->retrieveDataFromFile()) << dataSet->errorMessage().toStdString();
        return dataSet;
    }

    /// Loads the bytes, saves the books over them and answers what was written.
    QByteArray roundTrip(const QByteArray &bytes)
    {
        auto dataSet = load(bytes);
        EXPECT_TRUE(dataSet->saveDataToFile()) << questions.lastText().toStdString();
        return fileContents(file);
    }
};

void patch(FileBuilder &f, const std::string &field, const char *hex)
{
    const QByteArray value = QByteArray::fromHex(hex);
    ASSERT_TRUE(f.at.count(field)) << field;
    f.bytes.replace(f.at.at(field), value.size(), value);
}

} // namespace

TEST(ByteFormat, TheHandMadeFileReadsAsItsFieldsSayAndIsWrittenBackByteForByte)
{
    FixtureKit kit;
    const QByteArray fixture = smallFile().bytes;
    {
        auto dataSet = kit.load(fixture);
        Books &books = dataSet->books();
        ASSERT_EQ(books.accounts().count(), 1);
        ASSERT_EQ(books.transactions().count(), 2);
        ASSERT_EQ(books.payees().count(), 1);
        TAccount &checking = *books.accounts().getAccountAtIndex(0);
        EXPECT_EQ(checking.accountNumber(), QStringLiteral("12-345"));
        EXPECT_EQ(checking.contactFirstName(), QStringLiteral("Ann"));
        EXPECT_EQ(checking.webLink(), QString());
        EXPECT_EQ(checking.nextChequeNumber(), 101);
        EXPECT_EQ(checking.minBalance(), 50);
        EXPECT_TRUE(checking.hideSubTransfers());
        EXPECT_TRUE(checking.reconcilable());
        EXPECT_EQ(books.currencies().getItem(1)->exchangeRate(), 1.25L);

        const TTransaction &bread = *books.transactions().getItem(1);
        ASSERT_EQ(bread.transItemCount(), 4);
        const auto *sub = asSubAccountItem(bread.getTransItem(1));
        ASSERT_NE(sub, nullptr);
        EXPECT_FALSE(sub->isExchange());
        EXPECT_EQ(sub->mainTransItem(), bread.getTransItem(0));
        EXPECT_EQ(sub->reference(), QStringLiteral("101"));
        EXPECT_EQ(bread.fullDescription(), QStringLiteral("Sourdough at Harbour Bakery"));

        const TPayee &bakery = *books.payees().getPayeeAtIndex(0);
        ASSERT_EQ(bakery.transItemCount(), 1);
        ASSERT_EQ(bakery.contactPhones().count(), 1);
        ASSERT_EQ(checking.transItemCount(), 2);
        EXPECT_EQ(bakery.contactTitle(), QStringLiteral("Ms"));
        EXPECT_EQ(bakery.contactPhones().getItem(0)->phoneType(), TPhoneType::ptOffice);
        EXPECT_EQ(bakery.totalsAfter(0).inflow, Money::fromUnits(12) + Money::fromRaw(5000));
        EXPECT_EQ(bakery.totalsAfter(0).outflow, Money());
        EXPECT_TRUE(sub->cleared());
        EXPECT_EQ(checking.totalsAfter(0).clearBal, Money::fromUnits(100));
    }
    EXPECT_EQ(kit.roundTrip(fixture).toHex().toStdString(), fixture.toHex().toStdString());
}

TEST(ByteFormat, StoredRunningTotalsAreTheBooksOwnAfterALoad)
{
    // Whatever an earlier program stored as running totals, the books recalculate them, and the
    // next save writes the right ones.
    const char *cases[] = {"groceries.bread.inflow", "salary.pay.outflow",   "bakery.bread.inflow",
                           "bakery.bread.outflow",   "bills.bread.outflow",  "bills.bread.clearBal",
                           "checking.pay.clearBal",  "checking.bread.inflow"};
    const QByteArray right = smallFile().bytes;
    for (const char *field : cases) {
        FixtureKit kit;
        FileBuilder wrong = smallFile();
        patch(wrong, field, "1027000000000000"); // 1.00
        EXPECT_EQ(kit.roundTrip(wrong.bytes).toHex().toStdString(), right.toHex().toStdString()) << field;
    }
}

TEST(ByteFormat, OnEqualAmountsThePayeeItemReadFirstStays)
{
    // One transaction paid from Checking with three payee items; the payees are read in name
    // order Alder, Birch, Cedar, while their positions are 2, 1 and 3 (a sound file: an item may
    // come before the items that stand in front of it).
    struct Case { double cedar; const char *payee; };
    const Case cases[] = {
        {10, "Alder"},    // all three of one size: the first read, not the first placed
        {-10, "Alder"},   // the sign does not count
        {10.01, "Cedar"}, // strictly larger
    };
    for (const Case &c : cases) {
        FileBuilder f;
        f.plainInt32(888);
        f.record("header", 48, {{8, "transactionCount", F::int32, 1}, {12, "accountCount", F::word, 1},
                                {20, "payeeCount", F::word, 3}, {28, "accountTypeCount", F::byte, 1},
                                {30, "currencyCount", F::byte, 1}});
        f.text(QString());
        f.record("usd", 16, {{0, "rate", F::hex, 0, ext1}, {10, "code", F::hex, 0, "03555344"}});
        f.text(QStringLiteral("Bank"));
        f.record("t0", 16, {{0, "date", F::date, mar1}});
        f.text(QStringLiteral("Rounds"));
        f.text(QStringLiteral("Checking"));
        f.text(QString());
        f.record("checking", 40, {{8, "openingBalanceDate", F::date, jan1}, {16, "itemCount", F::int32, 1}});
        f.text(QString());
        f.text(QString());
        f.record("checking.rounds", 40, {{0, "amount", F::money, -10}, {24, "outflow", F::money, 10}});
        f.text(QString());
        const std::pair<const char *, std::pair<double, int>> payees[] = {
            {"Alder", {10, 2}}, {"Birch", {-10, 1}}, {"Cedar", {c.cedar, 3}}};
        for (const auto &[name, item] : payees) {
            f.text(QString::fromUtf8(name));
            f.record(name, 8, {{0, "itemCount", F::int32, 1}});
            f.text(QString());
            f.text(QString());
            f.record(std::string(name) + ".item", 32,
                     {{0, "amount", F::money, item.first}, {28, "index", F::byte, static_cast<double>(item.second)}});
        }
        FixtureKit kit;
        auto dataSet = kit.load(f.bytes);
        ASSERT_EQ(dataSet->books().transactions().count(), 1) << c.cedar;
        const TTransItem *payeeItem = dataSet->books().transactions().getItem(0)->payeeTransItem();
        ASSERT_NE(payeeItem, nullptr) << c.cedar;
        EXPECT_EQ(payeeItem->owner()->name(), QString::fromUtf8(c.payee)) << c.cedar;
    }
}

TEST(ByteFormat, WhatTheLookupsCannotRelyOnIsDamage)
{
    struct Case { const char *what; const char *field; const char *hex; };
    const Case cases[] = {
        {"transactions out of date order", "t0.date", "00000000e052e640"}, // 3 March 2025
        {"a currency rate of 0", "eur.rate", ext0},
        {"a negative currency rate", "eur.rate", extMinus2},
        {"an item position beyond the items read", "bakery.bread.index", "c8"},
        {"two items in one position", "groceries.bread.index", "03"},
        {"a gap in a transaction's items", "groceries.bread.index", "04"},
    };
    for (const Case &c : cases) {
        FixtureKit kit;
        FileBuilder f = smallFile();
        patch(f, c.field, c.hex);
        auto dataSet = kit.newDataSet(kit.file, kit.program.path());
        EXPECT_THROW(dataSet->readStream(f.bytes), EDataFileDamage) << c.what;
    }

    // A sub-account item whose transaction has no item of its account: the account's item of
    // the bread moves to the pay, and the bread's other items close up.
    {
        FixtureKit kit;
        FileBuilder f = smallFile();
        for (auto [field, hex] : {std::pair{"checking.bread.transactionID", "00000000"}, {"checking.bread.index", "02"},
                                  {"bills.bread.index", "00"}, {"groceries.bread.index", "01"},
                                  {"bakery.bread.index", "02"}})
            patch(f, field, hex);
        auto dataSet = kit.newDataSet(kit.file, kit.program.path());
        EXPECT_THROW(dataSet->readStream(f.bytes), EDataFileDamage) << "a sub-account item without its account item";
    }

    // A transaction that no owner has an item of.
    FixtureKit kit;
    auto dataSet = kit.newDataSet(kit.file, kit.program.path());
    EXPECT_THROW(dataSet->readStream(smallFile(true).bytes), EDataFileDamage);

    // An exchange token whose rate is not above 0: the category item of the bread carries one.
    for (const char *rate : {ext0, extMinus2}) {
        FileBuilder f = smallFile();
        const int flag = f.at.at("groceries.bread.isExchange");
        f.bytes[flag] = 1;
        QByteArray token(24, '\0');
        token.replace(0, 8, QByteArray::fromHex("48e8010000000000")); // 12.50
        token.replace(8, 10, QByteArray::fromHex(rate));
        f.bytes.insert(flag + 3, token); // after the item's two reserved bytes
        FixtureKit tokenKit;
        auto withToken = tokenKit.newDataSet(tokenKit.file, tokenKit.program.path());
        EXPECT_THROW(withToken->readStream(f.bytes), EDataFileDamage) << rate;
    }
}
