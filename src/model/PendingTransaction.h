#pragma once

#include "CommonTypes.h"
#include "Date.h"
#include "FormatSettings.h"
#include "Transaction.h"

#include <QString>

#include <memory>

namespace orvella {

class TImportMapping;

/// A transaction that waits in the file's pending list until the user accepts or deletes it:
/// from a statement import, or an occurrence of a schedule that is not accepted automatically.
class TPendingTransaction : public TTransaction
{
public:
    TPendingTransaction() = default;
    /// Unlinks from its mapping; the list it leaves keeps the owner and currency counts.
    ~TPendingTransaction() override;

    TDate creationTime() const { return fCreationTime; }
    void setCreationTime(TDate time) { fCreationTime = time; }
    /// The creation time in the program's short date format, a blank and the short time format,
    /// their separators shown as written.
    QString creationTimeAsString(const QString &shortDateFormat, const QString &shortTimeFormat,
                                 const TFormatSettings &settings) const;
    TImportMapping *importMapping() const { return fImportMapping; }
    /// Moves the link, keeping both mappings' pending counts; null unlinks.
    void setImportMapping(TImportMapping *importMapping);
    TTransSource source() const { return fSource; }
    void setSource(TTransSource source) { fSource = source; }

    TTransGroup transGroup() const override { return TTransGroup::tgPendingTrans; }
    int itemCapacity() const override { return maxTypedTransItems; }

    /// Adds the mapping's counter item (and its payee item) against item 0, the transaction's own
    /// account item. False, and nothing added, when they would not fit beside the items there.
    [[nodiscard]] bool createMappingTransItems();
    /// Removes every item of the mapping's account, category or payee.
    void destroyMappingTransItems();
    /// Carries the new mapping's items instead of the current one's; when the new mapping would
    /// move the amount from and to the same owner, the transaction is unlinked and left as it is;
    /// when the new items would not fit, it is unlinked without the former mapping's items.
    void replaceImportMapping(TImportMapping *newImportMapping);

private:
    TDate fCreationTime;
    TImportMapping *fImportMapping = nullptr;
    TTransSource fSource = TTransSource::tsImported;
};

/// The file's pending transactions in date order. Whatever enters raises the pending counts of its
/// item owners and currency; whatever leaves lowers them.
class TPendingTransactions : public TTransactions
{
public:
    TPendingTransaction *getPendingTrans(int index) const { return static_cast<TPendingTransaction *>(getItem(index)); }

    /// Lowers the counts, takes the transaction out and frees it.
    void removeTransaction(TPendingTransaction &pendingTrans);
    /// For an edit that keeps the date: the new transaction takes the old one's place.
    void replacePendingTrans(TPendingTransaction &oldPendingTrans, std::unique_ptr<TPendingTransaction> newPendingTrans);
    /// Unlinks every pending transaction from the mapping; items and descriptions stay.
    void removeMapping(TImportMapping &importMapping);
    /// Every pending transaction of the old mapping carries the new mapping's items instead.
    void replaceMapping(TImportMapping &oldImportMapping, TImportMapping &newImportMapping);

protected:
    void adjustUsageCounts(const TTransaction &transaction, int delta) override;

private:
    static void adjustOwnerCounts(const TTransaction &transaction, int delta);
};

} // namespace orvella
