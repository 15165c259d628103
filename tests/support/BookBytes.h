#pragma once

// Small data files built byte by byte, for the tests and benchmarks that read many items with
// nothing else around them. Header only, so that the benchmarks take it without the test
// libraries.

#include "datafile/FileStream.h"
#include "datafile/RecordTypes.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

namespace orvella::test {

/// One currency, one account type and `count` transactions, each with one item of the one
/// account at the position `positionOf` gives.
inline QByteArray oneItemEach(int count, const std::function<int(int)> &positionOf)
{
    TFileWriter out;
    out.writePlainInt32(888);
    THeaderRec header;
    header.transactionCount = count;
    header.accountCount = 1;
    header.accountTypeCount = 1;
    header.currencyCount = 1;
    const QByteArray head = header.encode();
    out.writePlain(head.constData(), THeaderRec::size);
    out.writeString(QString());
    TRecordBuffer currency(RecSize::currency);
    currency.setExtended(0, 1.0L);
    currency.setShortString(10, currencyCodeLength, "USD");
    out.writeRecord(currency);
    out.writeString(QStringLiteral("Bank"));
    for (int i = 0; i < count; ++i) {
        TRecordBuffer t(RecSize::transaction);
        t.setDate(0, TDate(45000 + i / 100));
        out.writeRecord(t);
        out.writeString(QStringLiteral("Rent"));
    }
    out.writeString(QStringLiteral("Checking"));
    out.writeString(QString());
    TRecordBuffer account(RecSize::account);
    account.setDate(8, TDate(45000));
    account.setInt32(16, count);
    out.writeRecord(account);
    out.writeString(QString());
    out.writeString(QString());
    for (int i = 0; i < count; ++i) {
        TRecordBuffer item(RecSize::accountTransItem);
        item.setCurrency(0, Money::fromUnits(1));
        item.setInt32(32, i);
        item.setByte(38, static_cast<std::uint8_t>(positionOf(i)));
        out.writeRecord(item);
        out.writeString(QString());
    }
    return out.takeBytes();
}

} // namespace orvella::test
