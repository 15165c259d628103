#include "RecordTypes.h"

#include "FileStream.h"

namespace orvella {

THeaderRec THeaderRec::decode(const std::uint8_t *bytes)
{
    const TRecordView r(bytes, size);
    THeaderRec h;
    h.cutoffDate = r.dateAt(0);
    h.transactionCount = r.int32At(8);
    h.accountCount = r.wordAt(12);
    h.categoryCount = r.wordAt(14);
    h.homeNodeIndex = r.wordAt(16);
    h.importMappingCount = r.wordAt(18);
    h.payeeCount = r.wordAt(20);
    h.pendingTransCount = r.wordAt(22);
    h.scheduleCount = r.wordAt(24);
    h.templateCount = r.wordAt(26);
    h.accountTypeCount = r.byteAt(28);
    h.backupFrequency = r.byteAt(29);
    h.currencyCount = r.byteAt(30);
    h.localCurrencyIndex = r.byteAt(31);
    h.fileEncrypted = r.booleanAt(32);
    h.isArchive = r.booleanAt(33);
    h.silentBackup = r.booleanAt(34);
    h.spareByte = r.byteAt(35);
    h.spareInteger1 = r.int32At(36);
    h.spareInteger2 = r.int32At(40);
    h.spareInteger3 = r.int32At(44);
    return h;
}

QByteArray THeaderRec::encode() const
{
    TRecordBuffer r(size);
    r.setDate(0, cutoffDate);
    r.setInt32(8, transactionCount);
    r.setWord(12, accountCount);
    r.setWord(14, categoryCount);
    r.setWord(16, homeNodeIndex);
    r.setWord(18, importMappingCount);
    r.setWord(20, payeeCount);
    r.setWord(22, pendingTransCount);
    r.setWord(24, scheduleCount);
    r.setWord(26, templateCount);
    r.setByte(28, accountTypeCount);
    r.setByte(29, backupFrequency);
    r.setByte(30, currencyCount);
    r.setByte(31, localCurrencyIndex);
    r.setBoolean(32, fileEncrypted);
    r.setBoolean(33, isArchive);
    r.setBoolean(34, silentBackup);
    r.setByte(35, spareByte);
    r.setInt32(36, spareInteger1);
    r.setInt32(40, spareInteger2);
    r.setInt32(44, spareInteger3);
    return r.toByteArray();
}

} // namespace orvella
