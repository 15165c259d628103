#include "LegacyFileKit.h"

#include <bit>
#include <cstring>

namespace orvella::test {
namespace {

template <typename T> void store(QByteArray &bytes, int offset, T value)
{
    auto raw = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes[offset + static_cast<int>(i)] = static_cast<char>((raw >> (8 * i)) & 0xFF);
}

} // namespace

LegacyRecord &LegacyRecord::byte(int offset, int value) { return store<std::uint8_t>(fBytes, offset, std::uint8_t(value)), *this; }
LegacyRecord &LegacyRecord::word(int offset, int value) { return store<std::uint16_t>(fBytes, offset, std::uint16_t(value)), *this; }
LegacyRecord &LegacyRecord::int32(int offset, std::int32_t value) { return store(fBytes, offset, value), *this; }
LegacyRecord &LegacyRecord::cents(int offset, std::int64_t hundredths) { return store<std::int64_t>(fBytes, offset, hundredths * 100), *this; }
LegacyRecord &LegacyRecord::date(int offset, TDate date)
{
    return store(fBytes, offset, std::bit_cast<std::uint64_t>(date.value())), *this;
}
LegacyRecord &LegacyRecord::single(int offset, float value) { return store(fBytes, offset, std::bit_cast<std::uint32_t>(value)), *this; }
LegacyRecord &LegacyRecord::shortString(int offset, const QByteArray &text)
{
    fBytes[offset] = static_cast<char>(text.size());
    std::memcpy(fBytes.data() + offset + 1, text.constData(), static_cast<std::size_t>(text.size()));
    return *this;
}

QByteArray HeaderVer3::bytes(int version) const
{
    LegacyRecord versionRecord(4);
    versionRecord.int32(0, version);
    LegacyRecord h(88);
    h.word(8, accountCount).byte(12, accountTypeCount).word(20, backupFolderLength).word(22, referenceCodesLength);
    h.word(24, categoryCount).byte(29, currencyCount).word(52, occasionalPayeeCount).word(58, regularPayeeCount);
    h.word(60, scheduleCount).int32(72, transactionCount).word(76, templateCount);
    return versionRecord.bytes() + h.bytes();
}

QByteArray currency786(const QByteArray &code, float rate)
{
    return LegacyRecord(40).shortString(0, code).shortString(5, code + " name").single(36, rate).bytes();
}

QByteArray accountType786(const QByteArray &name, bool reconcilable, bool checking)
{
    return LegacyRecord(23).shortString(0, name).byte(21, reconcilable).byte(22, checking).bytes();
}

QByteArray transaction786(int currencyIndex, TDate date, const QByteArray &description, bool flag)
{
    QByteArray text = description.isEmpty() ? QByteArray() : description + '\0';
    return LegacyRecord(14).byte(0, currencyIndex).word(1, int(text.size())).byte(3, flag).date(6, date).bytes() + text;
}

QByteArray account786(const QByteArray &name, int typeIndex, int currencyIndex, int itemCount, int nextCheque)
{
    return LegacyRecord(192).shortString(0, name).int32(116, nextCheque).byte(180, typeIndex).byte(181, currencyIndex)
        .int32(184, itemCount).bytes();
}

QByteArray accountItem786(int link, std::int64_t cents, int index)
{
    return LegacyRecord(50).int32(0, link).cents(4, cents).byte(48, index).bytes();
}

QByteArray category786(const QByteArray &name, int type, int itemCount, int subCategoryCount, std::int64_t budgetCents,
                       int periodCode, int divisor)
{
    return LegacyRecord(54).cents(0, budgetCents).int32(8, itemCount).int32(12, subCategoryCount).shortString(16, name)
        .byte(47, periodCode).byte(48, divisor).byte(50, type).bytes();
}

QByteArray categoryItem786(int link, std::int64_t cents, int index, bool projection)
{
    return LegacyRecord(31).int32(0, link).cents(4, cents).byte(28, index).byte(29, projection).bytes();
}

QByteArray payee786(const QByteArray &name, int itemCount)
{
    return LegacyRecord(46).shortString(0, name).int32(31, itemCount).bytes();
}

QByteArray payeeItem786(int link, std::int64_t cents, int index)
{
    return LegacyRecord(30).int32(0, link).cents(4, cents).byte(28, index).bytes();
}

QByteArray schedule786(int currencyIndex, TDate date, int frequency, int repeatCount, int itemCount,
                       const QByteArray &description, bool projection)
{
    QByteArray text = description.isEmpty() ? QByteArray() : description + '\0';
    const QByteArray head = LegacyRecord(14).byte(0, currencyIndex).word(1, int(text.size())).byte(3, projection).date(6, date).bytes();
    const QByteArray body = LegacyRecord(30).date(0, date).word(13, itemCount).word(19, repeatCount).byte(21, frequency)
                                .date(22, date).bytes();
    return head + body + text;
}

namespace {

TDate day(int y, int m, int d) { return TDate::fromYmd(y, m, d); }

constexpr int kindAccount = 2;
constexpr int kindCategory = 4;
QByteArray kind(int k) { return QByteArray(1, static_cast<char>(k)); }

/// A file of version 786 holding one of everything that its conversion changes.
} // namespace

QByteArray convertedOnOpening(const QString &backupFolder)
{
    const QByteArray folder = backupFolder.toUtf8() + '\0';
    const QByteArray codes = "chk\r\nabc";
    HeaderVer3 h;
    h.backupFolderLength = int(folder.size());
    h.referenceCodesLength = int(codes.size());
    h.currencyCount = 3;
    h.accountTypeCount = 1;
    h.transactionCount = 4;
    h.accountCount = 1;
    h.categoryCount = 2;
    h.occasionalPayeeCount = 2;
    h.scheduleCount = 2;
    QByteArray file = h.bytes(786) + folder + codes;
    file += currency786("USD", 1.0f) + currency786("ROL", 0.5f) + currency786("EEK", 2.0f);
    file += accountType786("Savings", true, false);
    file += transaction786(0, day(2021, 1, 5), "Groceries");
    file += transaction786(0, day(2021, 1, 1));
    file += transaction786(0, day(2021, 2, 1));
    file += transaction786(0, day(2021, 1, 10), "Caf\xe9 books");
    // Owners by position: 0 Wallet, 1 Food, 2 food, 3 Leisure, 4 Corner Shop, 5 Book Barn.
    file += account786("Wallet", 0, 0, 3, 12);
    file += accountItem786(1, 10000, 0) + accountItem786(0, -5000, 0) + accountItem786(3, -3000, 0);
    file += category786("Food", 1, 2, 1, 120000, 2, 12);
    file += categoryItem786(0, 5000, 1) + categoryItem786(2, -7500, 0, true);
    file += category786("food", 1, 0, 0, 30000, 9, 0);
    file += category786("Leisure", 1, 1, 0);
    file += categoryItem786(3, 3000, 1);
    file += payee786("Corner Shop", 1) + payeeItem786(0, 5000, 2);
    file += payee786("Book Barn", 1) + payeeItem786(3, 4000, 2);
    // A weekly projection every 3 weeks, with an item of an account that cannot hold a budget.
    file += schedule786(0, day(2021, 3, 3), 1, 3, 2, {}, true);
    file += kind(kindCategory) + categoryItem786(1, 10000, 0) + kind(kindCategory) + categoryItem786(0, 5000, 1);
    file += schedule786(0, day(2021, 1, 30), 2, 1, 2, "Rent &MMMM; (&Occ#; of &#ofOcc;)");
    file += kind(kindAccount) + accountItem786(0, -100000, 0) + kind(kindCategory) + categoryItem786(3, 100000, 1);
    return file;
}


/// A file of version 581: three transactions (the third a transfer), an account, an income
/// category with a budget, and a payee, each followed by its items.
QByteArray version581(int lastItemID)
{
    QByteArray file = LegacyRecord(4).int32(0, 581).bytes() + QByteArray(16, '\0');
    file += LegacyRecord(16).word(0, 1).word(2, 1).word(4, 1).word(6, 2).int32(8, 3).bytes();
    file += LegacyRecord(21).shortString(0, " chq-number-long").bytes() + LegacyRecord(21).shortString(0, "atm").bytes();
    auto transaction = [](int id, TDate date, const QByteArray &description, const QByteArray &reference, int type) {
        return LegacyRecord(66).int32(0, id).shortString(4, description).shortString(45, reference).date(52, date)
            .byte(60, type).bytes();
    };
    file += transaction(10, day(2020, 5, 1), "Opening", "", 0);
    file += transaction(20, day(2020, 5, 2), "Pay", "R1", 0);
    file += transaction(30, day(2020, 5, 3), "Move", "R2", 2);
    file += LegacyRecord(76).shortString(0, "Checking").byte(21, 1).int32(72, 4).bytes();
    auto item = [](int id, std::int64_t hundredths) { return LegacyRecord(34).int32(0, id).cents(4, hundredths).bytes(); };
    file += item(10, 50000) + item(20, 120000) + item(30, 5000) + item(lastItemID, -2500);
    file += LegacyRecord(48).cents(0, -30000).byte(8, 1).shortString(10, "Salary").byte(35, 0).int32(44, 2).bytes();
    file += item(20, 120000) + item(25, 999);
    file += LegacyRecord(180).shortString(0, "Anna").shortString(94, "Anna Maria Smith").shortString(131, "555-0101")
                .int32(176, 1).bytes();
    file += item(20, 120000);
    return file;
}


} // namespace orvella::test
