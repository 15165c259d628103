#pragma once

#include "FileStream.h"
#include "ReadChecks.h"
#include "RecordTypes.h"

#include "model/CommonTypes.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace orvella {

class Books;
class TAccount;
class TAccountType;
class TCategory;
class TCurrency;
class TCustomAccount;
class TDataFileHost;
class TPayee;
class TPhoneList;
class TSubAccount;
class TTransaction;
class TTransItem;
class TTransItemOwner;

/// Reads the blocks of a version-888 file, after its header, into empty books. Every stored
/// count, index, kind and value is checked before it is used: whatever the books cannot hold
/// raises `EDataFileDamage` and leaves the books to be thrown away.
class TDataFileReader
{
public:
    TDataFileReader(TFileReader &in, Books &books, const TDataFileHost &host);
    ~TDataFileReader();

    void readBlocks(const THeaderRec &header);
    /// The texts of the shortcut keys that the templates read use.
    const QStringList &reservedKeys() const { return fReservedKeys; }
    /// The reference codes, in stored order.
    const QStringList &referenceCodes() const { return fReferenceCodes; }

    /// The deepest category tree a file may hold.
    static constexpr int maxCategoryDepth = maxStoredCategoryDepth;

private:

    void readReferenceCodes();
    void readCurrencies(const THeaderRec &header);
    void readAccountTypes(int count);
    void readTransactions(int count);
    void readAccounts(int count);
    void readAccount();
    void readSubAccount(TAccount &account);
    void readCardGroup(TCustomAccount &account);
    void readOnlineGroup(TCustomAccount &account);
    void readCategory(TCategory *parent, int depth);
    void readPayees(int count);
    void readImportMappings(int count);
    void readPendingTransactions(int count);
    void readSchedules(int count);
    void readTemplates(int count);
    void attachItemsToTransactions();
    /// Places the read items of the transactions with IDs from `firstID` up to `endID`; what
    /// damage it finds, or nullptr. Other threads place the other transactions meanwhile.
    const char *placeItems(std::uint32_t firstID, std::uint32_t endID) const;
    void sortLists();
    void recalcOwners();

    // Items under their owners, placed into regular transactions by stored ID and position.
    void readOwnerItems(TTransItemOwner &owner, int count);
    std::unique_ptr<TTransItem> readItemRecord(TTransItemType kind, int &link, int &index);
    void readExchangeToken(TTransItem &item);
    void placeOwnerItem(std::unique_ptr<TTransItem> item, TTransItemOwner &owner, int transactionID, int index);
    // Items inside pending transactions, schedules and templates.
    void readTypedItems(TTransaction &transaction, int count);

    /// Adds the amount's magnitude to the sum of every amount read: while that sum fits an
    /// amount, no running total or sum of the books can overflow.
    Money counted(Money amount) { return fTally.counted(amount); }
    static Extended positiveRate(Extended rate);
    TCurrency *currencyAt(int index) const;
    TTransItemOwner &ownerAt(int bindIndex) const;
    void readPhones(TPhoneList &phones, int count);

    TFileReader &fIn;
    Books &fBooks;
    const TDataFileHost &fHost;
    std::vector<TAccountType *> fStoredTypes;         // stored type position -> type
    std::vector<TTransItemOwner *> fItemOwners;       // bind index -> owner
    // The transaction IDs of the regular items in the order read, which is that of their
    // owners' lists; until they are placed the items are the reader's.
    std::vector<std::uint32_t> fReadTransactionIDs;
    bool fItemsPlaced = false;
    QStringList fReservedKeys;
    QStringList fReferenceCodes;
    TAmountTally fTally;
};

} // namespace orvella
