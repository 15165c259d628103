#pragma once

#include "model/Date.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace orvella::test {

/// Builds the bytes of a plain file of the older generations, record by record, in the order the
/// caller adds them. Every record starts as zeros; the setters place fields at their offsets.
class LegacyRecord
{
public:
    explicit LegacyRecord(int size) : fBytes(size, '\0') {}
    LegacyRecord &byte(int offset, int value);
    LegacyRecord &word(int offset, int value);
    LegacyRecord &int32(int offset, std::int32_t value);
    /// An amount in whole hundredths (12345 is 123.45).
    LegacyRecord &cents(int offset, std::int64_t hundredths);
    LegacyRecord &date(int offset, TDate date);
    LegacyRecord &single(int offset, float value);
    LegacyRecord &shortString(int offset, const QByteArray &text);
    const QByteArray &bytes() const { return fBytes; }

private:
    QByteArray fBytes;
};

/// The header of versions 783 to 787 with the given counts; texts and everything else empty.
struct HeaderVer3
{
    int accountCount = 0, accountTypeCount = 0, backupFolderLength = 0, referenceCodesLength = 0;
    int categoryCount = 0, currencyCount = 0, occasionalPayeeCount = 0, regularPayeeCount = 0;
    int scheduleCount = 0, templateCount = 0, transactionCount = 0;
    QByteArray bytes(int version) const;
};

// Records of version 786 (the long forms with the short currencies and tokens).
QByteArray currency786(const QByteArray &code, float rate);
QByteArray accountType786(const QByteArray &name, bool reconcilable, bool checking);
/// The 14-byte record and the description.
QByteArray transaction786(int currencyIndex, TDate date, const QByteArray &description = {}, bool flag = false);
QByteArray account786(const QByteArray &name, int typeIndex, int currencyIndex, int itemCount, int nextCheque = 0);
QByteArray accountItem786(int link, std::int64_t cents, int index);
QByteArray category786(const QByteArray &name, int type, int itemCount, int subCategoryCount,
                       std::int64_t budgetCents = 0, int periodCode = 0, int divisor = 1);
QByteArray categoryItem786(int link, std::int64_t cents, int index, bool projection = false);
QByteArray payee786(const QByteArray &name, int itemCount);
QByteArray payeeItem786(int link, std::int64_t cents, int index);
/// The 14-byte record, the 30-byte record and the description of a schedule.
QByteArray schedule786(int currencyIndex, TDate date, int frequency, int repeatCount, int itemCount,
                       const QByteArray &description = {}, bool projection = false);

/// A file of version 786 holding one of everything its conversion changes, naming
/// `backupFolder` as its backup folder.
QByteArray convertedOnOpening(const QString &backupFolder);
/// A file of version 581 whose account's last item names the transaction `lastItemID` (the
/// transactions are 10, 20 and 30).
QByteArray version581(int lastItemID);

} // namespace orvella::test
