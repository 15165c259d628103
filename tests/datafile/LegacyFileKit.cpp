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

} // namespace orvella::test
