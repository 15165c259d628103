#include "DataFileReader.h"

#include "model/Cp1252.h"
#include "DataFileHost.h"
#include "ReadChecks.h"
#include "ShortCutText.h"

#include "model/Account.h"
#include "model/AccountType.h"
#include "model/Books.h"
#include "model/Category.h"
#include "model/Contact.h"
#include "model/Currency.h"
#include "model/ImportMapping.h"
#include "model/NameCompare.h"
#include "model/Payee.h"
#include "model/PendingTransaction.h"
#include "model/Schedule.h"
#include "model/TransItem.h"
#include "model/Transaction.h"
#include "platform/WorkerThread.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <thread>

namespace orvella {
namespace {

[[noreturn]] void damage(const char *what) { dataFileDamage(what); }

template <typename E> E enumAt(int ordinal) { return storedEnum<E>(ordinal); }

void sortCategoryTree(TCategories &categories)
{
    sortOwnersByName(categories);
    for (int i = 0; i < categories.count(); ++i)
        sortCategoryTree(categories.getCategoryAtIndex(i)->categories());
}

} // namespace

TDataFileReader::TDataFileReader(TFileReader &in, Books &books, const TDataFileHost &host)
    : fIn(in), fBooks(books), fHost(host)
{
}

TDataFileReader::~TDataFileReader()
{
    // A load that failed before every regular item found its transaction: the items not yet
    // placed belong to no one but the reader, and their owners are about to go as well.
    if (fItemsPlaced)
        return;
    for (TTransItemOwner *owner : fItemOwners)
        for (int i = 0; i < owner->transItemCount(); ++i)
            if (!owner->getTransItem(i)->transaction())
                delete owner->getTransItem(i);
}

void TDataFileReader::readBlocks(const THeaderRec &header)
{
    readReferenceCodes();
    readCurrencies(header);
    readAccountTypes(header.accountTypeCount);
    readTransactions(header.transactionCount);
    readAccounts(header.accountCount);
    for (int i = 0; i < header.categoryCount; ++i)
        readCategory(nullptr, 1);
    readPayees(header.payeeCount);
    attachItemsToTransactions();
    readImportMappings(header.importMappingCount);
    readPendingTransactions(header.pendingTransCount);
    readSchedules(header.scheduleCount);
    readTemplates(header.templateCount);
    sortLists();
    recalcOwners();
}

void TDataFileReader::recalcOwners()
{
    // The stored running totals are whatever the writing program held, right or wrong: the
    // books take their own, once for every owner, when first asked.
    for (TTransItemOwner *owner : fItemOwners)
        owner->setRecalcIndex(0);
}

void TDataFileReader::readReferenceCodes()
{
    fReferenceCodes = splitLines(fIn.readString());
}

void TDataFileReader::readCurrencies(const THeaderRec &header)
{
    TCurrencies &currencies = fBooks.currencies();
    for (int i = 0; i < header.currencyCount; ++i) {
        const TRecordView r = fIn.readRecord(RecSize::currency);
        auto currency = std::make_unique<TCurrency>();
        currency->setExchangeRate(positiveRate(r.extendedAt(0)));
        currency->setCode(r.shortStringAt(10, currencyCodeLength));
        currency->setName(fHost.currencyNameForCode(currency->code()));
        currencies.add(std::move(currency));
    }
    if (header.localCurrencyIndex >= currencies.count())
        damage("local currency index out of range");
    currencies.setLocalCurrencyIndex(header.localCurrencyIndex);
}

void TDataFileReader::readAccountTypes(int count)
{
    // The books start with the program's default types. Accounts address the stored list, so
    // each stored position is remembered with the type it names, whatever the merged order is.
    TAccountTypes &types = fBooks.accountTypes();
    for (int i = 0; i < count; ++i)
        fStoredTypes.push_back(types.getAccountTypeWithName(fIn.readString(), true));
}

void TDataFileReader::readTransactions(int count)
{
    if (count < 0)
        damage("negative transaction count");
    // Each transaction takes at least its record and a length: a count the rest of the file
    // cannot hold is damage, found before anything is set aside for it.
    if (count > fIn.bytesLeft() / (RecSize::transaction + 2))
        damage("more transactions than the file holds");
    TTransactions &transactions = fBooks.transactions();
    transactions.reserve(count);
    for (int i = 0; i < count; ++i) {
        const TRecordView r = fIn.readRecord(RecSize::transaction);
        auto transaction = std::make_unique<TTransaction>();
        transaction->setDate(r.dateAt(0));
        // Every lookup by date is a binary search over this order.
        if (i > 0 && transaction->date() < transactions.getItem(i - 1)->date())
            damage("transactions out of date order");
        transaction->setCcy(currencyAt(r.byteAt(8)));
        transaction->setDescription(fIn.readSharedText());
        transaction->setID(i);
        transactions.add(std::move(transaction));
    }
}

void TDataFileReader::readAccounts(int count)
{
    for (int i = 0; i < count; ++i)
        readAccount();
}

void TDataFileReader::readCardGroup(TCustomAccount &account)
{
    account.setNameOnCard(fIn.readString());
    account.setCardNumber(fIn.readString());
    account.setExpiryDate(fIn.readString());
    account.setSecurityCode(fIn.readString());
    account.setPinNumber(fIn.readString());
    account.setServiceNumber(fIn.readString());
}

void TDataFileReader::readOnlineGroup(TCustomAccount &account)
{
    account.setWebLink(fIn.readString());
    account.setUserId(fIn.readString());
    account.setPassword(fIn.readString());
}

void TDataFileReader::readPhones(TPhoneList &phones, int count)
{
    for (int i = 0; i < count; ++i) {
        const TRecordView r = fIn.readRecord(RecSize::phone);
        const QString number = r.shortStringAt(0, phoneNumberLength);
        phones.add(std::make_unique<TPhone>(enumAt<TPhoneType>(r.byteAt(21)), number));
    }
}

void TDataFileReader::readAccount()
{
    auto owned = std::make_unique<TAccount>(fBooks);
    TAccount &account = *owned;
    fBooks.accounts().addItem(std::move(owned));

    account.setName(fIn.readString());
    account.setAccountNumber(fIn.readString());
    const TRecordView r = fIn.readRecord(RecSize::account);
    account.setOpeningBalance(counted(r.currencyAt(0)));
    account.setOpeningBalanceDate(r.dateAt(8));
    const int itemCount = r.int32At(16);
    account.setMinBalance(r.int32At(20));
    account.setNextChequeNumber(r.wordAt(24));
    const int subAccountCount = r.wordAt(26);
    const int typeIndex = r.byteAt(28);
    const int currencyIndex = r.byteAt(29);
    const int phoneCount = r.byteAt(30);
    const bool hasCard = r.booleanAt(31);
    const bool hasContact = r.booleanAt(32);
    const bool hasOnline = r.booleanAt(33);
    account.setHideSubTransfers(r.booleanAt(34));
    account.setReconcilable(r.booleanAt(35));

    if (typeIndex >= static_cast<int>(fStoredTypes.size()))
        damage("account type index out of range");
    account.setAccountType(fStoredTypes[static_cast<std::size_t>(typeIndex)], fBooks.accountTypes());
    account.setCcy(currencyAt(currencyIndex));

    // Stored card, online, contact, although flagged card, contact, online.
    if (hasCard)
        readCardGroup(account);
    if (hasOnline)
        readOnlineGroup(account);
    if (hasContact) {
        account.setContactFirstName(fIn.readString());
        account.setContactLastName(fIn.readString());
        account.setContactTitle(fIn.readString());
        account.setContactEmail(fIn.readString());
    }
    readPhones(account.contactPhones(), phoneCount);
    account.setAddress(fIn.readString());
    account.setNotes(fIn.readString());
    readOwnerItems(account, itemCount);
    fItemOwners.push_back(&account);
    for (int i = 0; i < subAccountCount; ++i)
        readSubAccount(account);
}

void TDataFileReader::readSubAccount(TAccount &account)
{
    auto owned = std::make_unique<TSubAccount>(fBooks);
    TSubAccount &subAccount = *owned;
    account.addSubAccount(std::move(owned));
    fItemOwners.push_back(&subAccount);

    subAccount.setName(fIn.readString());
    const TRecordView r = fIn.readRecord(RecSize::subAccount);
    subAccount.setOpeningBalance(counted(r.currencyAt(0)));
    subAccount.setOpeningBalanceDate(r.dateAt(8));
    const int itemCount = r.int32At(16);
    const bool hasCard = r.booleanAt(20);
    const bool hasOnline = r.booleanAt(21);
    if (hasCard)
        readCardGroup(subAccount);
    if (hasOnline)
        readOnlineGroup(subAccount);
    subAccount.setNotes(fIn.readString());
    readOwnerItems(subAccount, itemCount);
}

void TDataFileReader::readCategory(TCategory *parent, int depth)
{
    if (depth > maxCategoryDepth)
        damage("categories nested too deep");
    auto owned = std::make_unique<TCategory>(fBooks);
    TCategory &category = *owned;
    if (parent)
        parent->addSubCategory(std::move(owned));
    else
        fBooks.categories().addItem(std::move(owned));
    fItemOwners.push_back(&category);

    category.setName(fIn.readString());
    const TRecordView r = fIn.readRecord(RecSize::category);
    const int itemCount = r.int32At(0);
    const int subCategoryCount = r.wordAt(4);
    const int budgetEntryCount = r.wordAt(6);
    category.setBizRatio(r.byteAt(8));
    category.setCategoryType(enumAt<TCategoryType>(r.byteAt(9)));
    category.setIsBudgeting(r.booleanAt(10));
    category.setIsTracking(r.booleanAt(11));
    category.setIsPassiveIncome(r.booleanAt(12));
    category.setIsGroup(r.booleanAt(13));
    category.setNotes(fIn.readString());
    readOwnerItems(category, itemCount);
    for (int i = 0; i < budgetEntryCount; ++i) {
        const TRecordView b = fIn.readRecord(RecSize::budgetEntry);
        category.addBudgetEntry(TBudgetEntry::createWith(b.currencyAt(0), enumAt<TBudgetFrequency>(b.byteAt(8)),
                                                         b.dateAt(16), b.dateAt(24)));
    }
    for (int i = 0; i < subCategoryCount; ++i)
        readCategory(&category, depth + 1);
}

void TDataFileReader::readPayees(int count)
{
    for (int n = 0; n < count; ++n) {
        auto owned = std::make_unique<TPayee>(fBooks);
        TPayee &payee = *owned;
        fBooks.payees().addItem(std::move(owned));
        fItemOwners.push_back(&payee);

        payee.setName(fIn.readString());
        const TRecordView r = fIn.readRecord(RecSize::payee);
        const int itemCount = r.int32At(0);
        const bool hasContact = r.booleanAt(4);
        const bool hasOnline = r.booleanAt(5);
        const int phoneCount = r.byteAt(6);
        if (hasOnline) {
            payee.setWebLink(fIn.readString());
            payee.setUserID(fIn.readString());
            payee.setPassword(fIn.readString());
        }
        if (hasContact) {
            payee.setContactFirstName(fIn.readString());
            payee.setContactLastName(fIn.readString());
            payee.setContactTitle(fIn.readString());
            payee.setContactEmail(fIn.readString());
        }
        readPhones(payee.contactPhones(), phoneCount);
        payee.setAddress(fIn.readString());
        payee.setNotes(fIn.readString());
        readOwnerItems(payee, itemCount);
    }
}

// Items ------------------------------------------------------------------------------------------

std::unique_ptr<TTransItem> TDataFileReader::readItemRecord(TTransItemType kind, int &link, int &index)
{
    // The running totals stored beside the amounts are the writing program's: the owners keep
    // their own.
    std::unique_ptr<TTransItem> item;
    switch (kind) {
    case TTransItemType::itAccount: {
        const TRecordView r = fIn.readRecord(RecSize::accountTransItem);
        auto a = std::make_unique<TAccountTransItem>();
        a->setAmount(counted(r.currencyAt(0)));
        link = r.int32At(32);
        a->setCleared(r.booleanAt(36));
        const bool isExchange = r.booleanAt(37);
        index = r.byteAt(38);
        a->setReference(fIn.readString());
        item = std::move(a);
        if (isExchange)
            readExchangeToken(*item);
        break;
    }
    case TTransItemType::itSubAccount: {
        const TRecordView r = fIn.readRecord(RecSize::subAccountTransItem);
        auto s = std::make_unique<TSubAccountTransItem>();
        s->setAmount(counted(r.currencyAt(0)));
        link = r.int32At(32);
        index = r.byteAt(36);
        const bool isExchange = r.booleanAt(37);
        s->setReference(fIn.readString());
        item = std::move(s);
        if (isExchange)
            readExchangeToken(*item);
        break;
    }
    case TTransItemType::itCategory: {
        const TRecordView r = fIn.readRecord(RecSize::categoryTransItem);
        item = std::make_unique<TCategoryTransItem>();
        item->setAmount(counted(r.currencyAt(16)));
        link = r.int32At(24);
        index = r.byteAt(28);
        if (r.booleanAt(29))
            readExchangeToken(*item);
        break;
    }
    case TTransItemType::itPayee: {
        // Inflow and outflow stand the other way round from a category item's.
        const TRecordView r = fIn.readRecord(RecSize::payeeTransItem);
        item = std::make_unique<TPayeeTransItem>();
        item->setAmount(counted(r.currencyAt(0)));
        link = r.int32At(24);
        index = r.byteAt(28);
        if (r.booleanAt(29))
            readExchangeToken(*item);
        break;
    }
    default:
        damage("unknown item kind");
    }
    return item;
}

void TDataFileReader::readExchangeToken(TTransItem &item)
{
    const TRecordView r = fIn.readRecord(RecSize::exchangeToken);
    item.setExchangeToken(TExchangeToken::createWith(positiveRate(r.extendedAt(8)), counted(r.currencyAt(0))));
}

void TDataFileReader::readOwnerItems(TTransItemOwner &owner, int count)
{
    if (count < 0)
        damage("negative item count");
    const TTransItemType kind = itemKindOf(owner);
    // The smallest item record is 32 bytes: a count the rest of the file cannot hold is damage,
    // found before any memory is set aside for it.
    if (count > fIn.bytesLeft() / RecSize::categoryTransItem)
        damage("more items than the file holds");
    owner.reserveTransItems(owner.transItemCount() + count);
    try {
        for (int i = 0; i < count; ++i) {
            int transactionID = 0;
            int index = 0;
            auto item = readItemRecord(kind, transactionID, index);
            placeOwnerItem(std::move(item), owner, transactionID, index);
        }
    } catch (...) {
        // An account joins the owners only once its items are read: what it has so far is
        // freed here, since no one else knows of it.
        if (std::find(fItemOwners.begin(), fItemOwners.end(), &owner) == fItemOwners.end()) {
            for (int i = 0; i < owner.transItemCount(); ++i)
                delete owner.getTransItem(i);
            owner.clear();
        }
        throw;
    }
}

void TDataFileReader::placeOwnerItem(std::unique_ptr<TTransItem> item, TTransItemOwner &owner, int transactionID,
                                     int index)
{
    if (transactionID < 0 || transactionID >= fBooks.transactions().count())
        damage("item of a transaction that is not there");
    // The item keeps its stored position, and the list beside it its transaction, until the
    // transactions take their items, once all are read: reading owner by owner, the items'
    // transactions lie all over the history, and looking each one up now would wait on memory.
    // Until then the item is the reader's, listed by its owner alone (see the destructor).
    item->setIndex(index);
    item->setOwner(&owner);
    fReadTransactionIDs.push_back(static_cast<std::uint32_t>(transactionID));
    owner.add(item.release());
}

const char *TDataFileReader::placeItems(std::uint32_t firstID, std::uint32_t endID) const
{
    // In the order read, owner by owner, so that of two payee items of equal amounts the first
    // read stays. The positions must be exactly 0 to count - 1: a position beyond the count
    // leaves a place empty, and a place taken twice holds two items. The transactions a little
    // ahead, and their places, are fetched from memory while these are filled, in three steps:
    // the list entry, then the transaction it points to, then its places.
    const TTransactions &transactions = fBooks.transactions();
    const std::size_t count = fReadTransactionIDs.size();
    const std::size_t ahead = 16 * std::max<std::size_t>(1, fBooks.transactions().count() / std::max<std::uint32_t>(1, endID - firstID));
    const auto mine = [&](std::size_t position) {
        const std::uint32_t id = fReadTransactionIDs[position];
        return id >= firstID && id < endID;
    };
    const auto prefetch = [&](std::size_t next) {
        if (next + 3 * ahead < count && mine(next + 3 * ahead))
            transactions.prefetchEntry(static_cast<int>(fReadTransactionIDs[next + 3 * ahead]));
        if (next + 2 * ahead < count && mine(next + 2 * ahead))
            __builtin_prefetch(transactions.getItem(static_cast<int>(fReadTransactionIDs[next + 2 * ahead])));
        if (next + ahead < count && mine(next + ahead))
            transactions.getItem(static_cast<int>(fReadTransactionIDs[next + ahead]))->prefetchTransItemPlaces();
    };
    std::size_t position = 0;
    for (TTransItemOwner *owner : fItemOwners) {
        for (int i = 0; i < owner->transItemCount(); ++i, ++position) {
            prefetch(position);
            if (!mine(position))
                continue;
            TTransaction &transaction = *transactions.getItem(static_cast<int>(fReadTransactionIDs[position]));
            TTransItem *item = owner->getTransItem(i);
            const int index = item->index();
            if (index >= transaction.transItemCount())
                return "a transaction with an empty item place";
            if (transaction.getTransItem(index))
                return "two items in one place of a transaction";
            transaction.setTransItem(index, std::unique_ptr<TTransItem>(item));
            if (item->itemType() == TTransItemType::itPayee) {
                TTransItem *payee = transaction.payeeTransItem();
                offerPayeeItem(payee, item);
                transaction.setPayeeTransItem(payee);
            }
        }
    }
    // A sub-account item's main item is the first by position of its account's items in the
    // same transaction, whose items are all in place by now.
    position = 0;
    for (TTransItemOwner *owner : fItemOwners) {
        const int count = owner->transItemCount();
        if (owner->ownerType() != TItemOwnerType::otSubAccount) {
            position += static_cast<std::size_t>(count);
            continue;
        }
        const TAccount *account = static_cast<TSubAccount *>(owner)->account();
        for (int i = 0; i < count; ++i, ++position) {
            if (!mine(position))
                continue;
            const TTransaction &transaction = *transactions.getItem(static_cast<int>(fReadTransactionIDs[position]));
            TAccountTransItem *main = nullptr;
            for (int n = 0; n < transaction.transItemCount() && !main; ++n)
                if (transaction.getTransItem(n)->owner() == account)
                    main = static_cast<TAccountTransItem *>(transaction.getTransItem(n));
            if (!main)
                return "sub-account item without its account item";
            static_cast<TSubAccountTransItem *>(owner->getTransItem(i))->setMainTransItem(main);
        }
    }
    return nullptr;
}

void TDataFileReader::attachItemsToTransactions()
{
    const TTransactions &transactions = fBooks.transactions();
    std::vector<std::uint16_t> itemCounts(static_cast<std::size_t>(transactions.count()), 0);
    for (const std::uint32_t id : fReadTransactionIDs) {
        if (itemCounts[id] >= TTransaction::maxTransItems)
            damage("more items in one transaction than it holds");
        ++itemCounts[id];
    }
    for (std::size_t id = 0; id < itemCounts.size(); ++id) {
        if (itemCounts[id] == 0)
            damage("a transaction without items");
        transactions.getItem(static_cast<int>(id))->makeTransItemPlaces(itemCounts[id]);
    }
    itemCounts = {};
    // The transactions are shared out among threads by ID, each thread placing the items of its
    // own transactions: the work waits on memory more than on the processor, so up to eight
    // threads each take a part of the waiting.
    const std::size_t itemCount = fReadTransactionIDs.size();
    const unsigned threads = itemCount < 200000 ? 1u : std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    // One share of the transactions, and what was wrong in it.
    struct Share
    {
        const TDataFileReader *reader;
        std::uint32_t first;
        std::uint32_t end;
        const char *failure;
        static void place(void *share)
        {
            auto *s = static_cast<Share *>(share);
            s->failure = s->reader->placeItems(s->first, s->end);
        }
    };
    std::vector<Share> shares(threads);
    for (unsigned part = 0; part < threads; ++part)
        shares[part] = {this, static_cast<std::uint32_t>(std::uint64_t(transactions.count()) * part / threads),
                        static_cast<std::uint32_t>(std::uint64_t(transactions.count()) * (part + 1) / threads), nullptr};
    {
        std::vector<TWorkerThread> workers(threads - 1);
        for (unsigned part = 1; part < threads; ++part) {
            try {
                workers[part - 1].start(&Share::place, &shares[part]);
            } catch (const std::system_error &) {
                Share::place(&shares[part]); // no thread to be had: this one places that share too
            }
        }
        Share::place(&shares[0]);
    } // the workers are joined as they go
    for (const Share &share : shares)
        if (share.failure)
            damage(share.failure);
    fItemsPlaced = true;
    fReadTransactionIDs = {};
}

void TDataFileReader::readTypedItems(TTransaction &transaction, int count)
{
    // The stored count is a Word and the items come one by one, so a long list reserves nothing
    // ahead; the writer stores as many as that word counts.
    TTransItem *payeeItem = nullptr;
    for (int i = 0; i < count; ++i) {
        const auto kind = enumAt<TTransItemType>(fIn.readPlainByte());
        int bindIndex = 0;
        int index = 0;
        auto item = readItemRecord(kind, bindIndex, index);
        TTransItemOwner &owner = ownerAt(bindIndex);
        if (itemKindOf(owner) != kind)
            damage("item of an owner of another kind");
        item->setOwner(&owner);
        TTransItem *raw = item.get();
        if (!transaction.addTransItem(std::move(item)))
            damage("more items in one transaction than it holds");
        if (kind == TTransItemType::itPayee)
            offerPayeeItem(payeeItem, raw);
    }
    transaction.setPayeeTransItem(payeeItem);
}

// Mappings, pending transactions, schedules, templates -----------------------------------------------

void TDataFileReader::readImportMappings(int count)
{
    for (int i = 0; i < count; ++i) {
        const TRecordView r = fIn.readRecord(RecSize::importMapping);
        const int accountIndex = r.int16At(0);
        const int categoryIndex = r.int16At(2);
        const int payeeIndex = r.int16At(4);
        auto mapping = std::make_unique<TImportMapping>();
        auto ownerOfType = [this](int bindIndex, TItemOwnerType type) -> TTransItemOwner & {
            TTransItemOwner &owner = ownerAt(bindIndex);
            if (owner.ownerType() != type)
                damage("mapping to an owner of another kind");
            return owner;
        };
        if (accountIndex >= 0) {
            mapping->setAccount(&static_cast<TAccount &>(ownerOfType(accountIndex, TItemOwnerType::otAccount)));
        } else {
            if (categoryIndex < 0)
                damage("mapping without account or category");
            mapping->setCategory(&static_cast<TCategory &>(ownerOfType(categoryIndex, TItemOwnerType::otCategory)));
            if (payeeIndex >= 0)
                mapping->setPayee(&static_cast<TPayee &>(ownerOfType(payeeIndex, TItemOwnerType::otPayee)));
        }
        mapping->setKey(fIn.readString());
        mapping->setDescription(fIn.readString());
        fBooks.importMappings().add(std::move(mapping));
    }
}

void TDataFileReader::readPendingTransactions(int count)
{
    for (int i = 0; i < count; ++i) {
        const TRecordView t = fIn.readRecord(RecSize::transaction);
        auto pending = std::make_unique<TPendingTransaction>();
        pending->setDate(t.dateAt(0));
        pending->setCcy(currencyAt(t.byteAt(8)));
        const TRecordView r = fIn.readRecord(RecSize::pendingTrans);
        pending->setCreationTime(r.dateAt(0));
        const int mappingIndex = r.int32At(8);
        const int itemCount = r.wordAt(12);
        pending->setSource(enumAt<TTransSource>(r.byteAt(14)));
        if (mappingIndex >= 0) {
            if (mappingIndex >= fBooks.importMappings().count())
                damage("pending transaction of a mapping that is not there");
            pending->setImportMapping(fBooks.importMappings().getImportMapping(mappingIndex));
        }
        pending->setDescription(fIn.readString());
        readTypedItems(*pending, itemCount);
        // The list counts the transaction's items on their owners as it takes it in.
        fBooks.pendingTransactions().add(std::move(pending));
    }
}

void TDataFileReader::readSchedules(int count)
{
    for (int i = 0; i < count; ++i) {
        const TRecordView t = fIn.readRecord(RecSize::transaction);
        auto schedule = std::make_unique<TTransactionSchedule>();
        schedule->setDate(t.dateAt(0));
        schedule->setCcy(currencyAt(t.byteAt(8)));
        const TRecordView r = fIn.readRecord(RecSize::transSchedule);
        schedule->setDescriptionDate(r.dateAt(0));
        schedule->setStopDate(r.dateAt(8));
        const int itemCount = r.wordAt(16);
        schedule->setOccurrenceNumber(r.wordAt(18));
        schedule->setRepeatCount(r.wordAt(20));
        schedule->setTopOccurrence(r.wordAt(22));
        schedule->setMonthEndOffset(r.byteAt(24));
        schedule->setIsUntil(r.booleanAt(26));
        schedule->setIsAutoAccept(r.booleanAt(27));
        schedule->setRepeatFrequency(enumAt<TFrequency>(r.byteAt(28)));
        schedule->setDescription(fIn.readString());
        readTypedItems(*schedule, itemCount);
        fBooks.schedules().add(std::move(schedule));
    }
}

void TDataFileReader::readTemplates(int count)
{
    for (int i = 0; i < count; ++i) {
        const TRecordView t = fIn.readRecord(RecSize::transaction);
        auto transTemplate = std::make_unique<TTransactionTemplate>();
        transTemplate->setDate(t.dateAt(0));
        transTemplate->setCcy(currencyAt(t.byteAt(8)));
        const TRecordView r = fIn.readRecord(RecSize::transTemplate);
        const int itemCount = r.wordAt(0);
        transTemplate->setShortcut(r.wordAt(2));
        transTemplate->setName(fIn.readString());
        transTemplate->setDescription(fIn.readString());
        readTypedItems(*transTemplate, itemCount);
        if (transTemplate->shortcut() != 0)
            fReservedKeys.append(shortCutToText(transTemplate->shortcut()));
        fBooks.templates().add(std::move(transTemplate));
    }
}

void TDataFileReader::sortLists()
{
    sortOwnersByName(fBooks.accounts());
    for (int i = 0; i < fBooks.accounts().count(); ++i)
        sortOwnersByName(fBooks.accounts().getAccountAtIndex(i)->subAccounts());
    sortCategoryTree(fBooks.categories());
    sortOwnersByName(fBooks.payees());

    TImportMappings &mappings = fBooks.importMappings();
    std::vector<std::unique_ptr<TImportMapping>> all;
    while (mappings.count() > 0)
        all.push_back(mappings.deleteAt(mappings.count() - 1));
    std::reverse(all.begin(), all.end());
    std::stable_sort(all.begin(), all.end(), [](const auto &a, const auto &b) { return compareStr(a->key(), b->key()) < 0; });
    for (auto &mapping : all)
        mappings.add(std::move(mapping));
}

// Lookups ------------------------------------------------------------------------------------------

Extended TDataFileReader::positiveRate(Extended rate)
{
    // Amounts are converted by multiplying and dividing by rates: none may be 0 or below.
    if (!(rate > 0))
        damage("an exchange rate of 0 or below");
    return rate;
}

TCurrency *TDataFileReader::currencyAt(int index) const { return storedCurrency(fBooks.currencies(), index); }

TTransItemOwner &TDataFileReader::ownerAt(int bindIndex) const
{
    if (bindIndex < 0 || bindIndex >= static_cast<int>(fItemOwners.size()))
        damage("owner index out of range");
    return *fItemOwners[static_cast<std::size_t>(bindIndex)];
}

} // namespace orvella
