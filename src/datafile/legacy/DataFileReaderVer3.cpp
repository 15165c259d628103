#include "DataFileReaderVer3.h"

#include "LegacyConversions.h"

#include "datafile/DataFileHost.h"

#include "model/Account.h"
#include "model/AccountType.h"
#include "model/Books.h"
#include "model/BudgetEntry.h"
#include "model/Category.h"
#include "model/Contact.h"
#include "model/Currency.h"
#include "model/Payee.h"
#include "model/Schedule.h"
#include "model/TransItem.h"
#include "model/Transaction.h"

#include <limits>

namespace orvella {
namespace {

using Mode = TLegacyCipher::Mode;

[[noreturn]] void damage(const char *what) { dataFileDamage(what); }

template <typename T> T loadLE(const std::uint8_t *p)
{
    std::make_unsigned_t<T> value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<std::make_unsigned_t<T>>(static_cast<std::make_unsigned_t<T>>(p[i]) << (8 * i));
    return static_cast<T>(value);
}

/// Offsets of the account record, which has three forms.
struct AccountForm
{
    int size;
    int accountNumberLength;
    int cardNumber;
    int hideSubTransfers; // -1: none
    int minBalance;
    int serviceNumber;
    int expiryDate;
    int nextCheque;
    int password;
    int pin;
    int userId;
    int webLink;          // a short string in the longer forms, a counted length in the shortest
    int webLinkLength;    // 0: counted
    int typeIndex;
    int currencyIndex;
    int hasContact;
    int itemCount;
    int subAccountCount;
};

constexpr AccountForm form783{254, 20, 52, -1, 73, 77, 98, 105, 109, 130, 141, 162, 80, 243, 244, 245, 246, 250};
constexpr AccountForm form785{336, 30, 62, 83, 84, 88, 109, 116, 120, 141, 152, 173, 150, 324, 325, 326, 328, 332};
constexpr AccountForm form787{192, 30, 62, 83, 84, 88, 109, 116, 120, 141, 152, 174, 0, 180, 181, 182, 184, 188};

const AccountForm &accountForm(int version)
{
    if (version == 783)
        return form783;
    return version <= 785 ? form785 : form787;
}

int negatedMinimum(std::int32_t stored)
{
    if (stored == std::numeric_limits<std::int32_t>::min())
        damage("minimum balance out of range");
    return -stored;
}

constexpr int categoryItemSize = 31;

} // namespace

THeaderRecVer3 THeaderRecVer3::decode(const std::uint8_t *b)
{
    THeaderRecVer3 h;
    h.accountCount = loadLE<std::uint16_t>(b + 8);
    h.accountTypeCount = b[12];
    h.silentBackup = b[15] != 0;
    h.backupFrequency = b[18];
    h.backupFolderLength = loadLE<std::uint16_t>(b + 20);
    h.referenceCodesLength = loadLE<std::uint16_t>(b + 22);
    h.categoryCount = loadLE<std::uint16_t>(b + 24);
    h.currencyCount = b[29];
    h.homeNodeIndex = loadLE<std::uint16_t>(b + 42);
    h.fileEncrypted = b[47] != 0;
    h.localCurrencyIndex = b[50];
    h.occasionalPayeeCount = loadLE<std::uint16_t>(b + 52);
    h.regularPayeeCount = loadLE<std::uint16_t>(b + 58);
    h.scheduleCount = loadLE<std::uint16_t>(b + 60);
    h.transactionCount = loadLE<std::int32_t>(b + 72);
    h.templateCount = loadLE<std::uint16_t>(b + 76);
    return h;
}

/// The items of one transaction as they arrive from their owners, by position.
struct TDataFileReaderVer3::Slots
{
    std::vector<std::unique_ptr<TTransItem>> items;
    TTransItem *payeeItem = nullptr;
};

struct TDataFileReaderVer3::ContactFields
{
    QString firstName, lastName, title, email;
    TPhoneList *phones = nullptr;
};

TDataFileReaderVer3::TDataFileReaderVer3(TFileReader &in, Books &books, TDataFileHost &host, Questions &questions,
                                         int version, TLegacyCipher *cipher, TDate fileDay)
    : fIn(in), fBooks(books), fHost(host), fQuestions(questions), fVersion(version), fCipher3(cipher), fFileDay(fileDay)
{
}

TDataFileReaderVer3::~TDataFileReaderVer3()
{
    // A reading that stopped half-way leaves the occasional payees to the books, whose
    // transactions may still hold their items.
    for (auto &payee : fOccasionalPayees)
        fBooks.payees().addItem(std::move(payee));
}

TRecordView TDataFileReaderVer3::record(int size, Mode mode)
{
    if (fCipher3)
        fCipher3->setMode(mode);
    return fIn.readRecord(size);
}

QByteArray TDataFileReaderVer3::piece(int size)
{
    if (fCipher3)
        fCipher3->setMode(Mode::cbc);
    return fIn.readBytes(size);
}

QString TDataFileReaderVer3::countedString(int length)
{
    if (length == 0)
        return {};
    return legacyText(piece(length + 1));
}

void TDataFileReaderVer3::readBlocks(const THeaderRecVer3 &header)
{
    readHeaderTexts(header);
    readCurrencies(header);
    readAccountTypes(header.accountTypeCount);
    readTransactions(header.transactionCount);
    for (int i = 0; i < header.accountCount; ++i)
        readAccount();
    for (int i = 0; i < header.categoryCount; ++i)
        readCategory(nullptr, 1);
    if (fProjectionCount > 0 && askDeleteProjections(fQuestions, fProjectionCount)) {
        for (TBudgetEntry *entry : fProjections)
            entry->category()->freeBudgetEntry(entry);
    }
    fProjections.clear();

    for (int i = 0; i < header.regularPayeeCount; ++i) {
        auto owned = std::make_unique<TPayee>(fBooks);
        TPayee &payee = *owned;
        fBooks.payees().addItem(std::move(owned));
        readPayee(payee);
    }
    const bool foldOccasional =
        header.occasionalPayeeCount >= 2 && askFoldOccasionalPayees(fQuestions, header.occasionalPayeeCount);
    for (int i = 0; i < header.occasionalPayeeCount; ++i) {
        fOccasionalPayees.push_back(std::make_unique<TPayee>(fBooks));
        readPayee(*fOccasionalPayees.back());
        if (!foldOccasional) {
            fBooks.payees().placeitem(std::move(fOccasionalPayees.back()));
            fOccasionalPayees.pop_back();
        }
    }
    attachItemsToTransactions();
    dropEmptyTransactions();
    readSchedules(header.scheduleCount);
    readTemplates(header.templateCount);

    convertCurrencyCodes(fBooks.currencies(), fHost);
    fBooks.transactions().sortByDate();
    convertOpeningBalances(fBooks, fFileDay);
    convertOccasionalPayees(fBooks, fOccasionalPayees);
    convertParentCategories(fBooks);
    finishLegacyBooks(fBooks);
}

void TDataFileReaderVer3::readHeaderTexts(const THeaderRecVer3 &header)
{
    if (header.backupFolderLength > 1)
        fBackupFolder = legacyText(piece(header.backupFolderLength));
    if (header.referenceCodesLength > 0) {
        QStringList codes = splitLines(legacyText(piece(header.referenceCodesLength)));
        for (QString &code : codes)
            code = code.toUpper();
        codes.sort();
        fReferenceCodes = codes;
    }
}

void TDataFileReaderVer3::readCurrencies(const THeaderRecVer3 &header)
{
    const bool wide = fVersion == 787;
    TCurrencies &currencies = fBooks.currencies();
    for (int i = 0; i < header.currencyCount; ++i) {
        const TRecordView r = record(wide ? 44 : 40, Mode::ofb);
        auto currency = std::make_unique<TCurrency>();
        currency->setCode(r.shortStringAt(0, 4));
        currency->setName(r.shortStringAt(5, 30));
        currency->setExchangeRate(wide ? r.doubleAt(36) : r.singleAt(36));
        currencies.add(std::move(currency));
    }
    if (header.localCurrencyIndex >= currencies.count())
        damage("local currency index out of range");
    currencies.setLocalCurrencyIndex(header.localCurrencyIndex);
}

void TDataFileReaderVer3::readAccountTypes(int count)
{
    for (int i = 0; i < count; ++i) {
        const TRecordView r = record(23, Mode::cbc);
        TAccountTypeVer3 type;
        type.fAccountTypeVer4 = fBooks.accountTypes().getAccountTypeWithName(r.shortStringAt(0, 20), true);
        type.fIsReconcilable = r.booleanAt(21);
        type.fIsChecking = r.booleanAt(22);
        fAccountTypesVer3.push_back(type);
    }
}

void TDataFileReaderVer3::readTransactions(std::int32_t count)
{
    if (count < 0)
        damage("negative transaction count");
    for (std::int32_t i = 0; i < count; ++i) {
        const TRecordView r = record(14, Mode::cbc);
        auto transaction = std::make_unique<TTransaction>();
        transaction->setCcy(currencyAt(r.byteAt(0)));
        const int descriptionLength = r.wordAt(1);
        transaction->setDate(r.dateAt(6));
        if (descriptionLength > 0)
            transaction->setDescription(legacyText(piece(descriptionLength)));
        transaction->setID(i);
        fBooks.transactions().add(std::move(transaction));
        fSlots.emplace_back();
    }
}

void TDataFileReaderVer3::readAccount()
{
    auto owned = std::make_unique<TAccount>(fBooks);
    TAccount &account = *owned;
    fBooks.accounts().addItem(std::move(owned));
    fItemOwners.push_back(&account);

    const AccountForm &f = accountForm(fVersion);
    const TRecordView r = record(f.size, Mode::cfbBlock);
    account.setName(r.shortStringAt(0, 30));
    account.setAccountNumber(r.shortStringAt(31, f.accountNumberLength));
    account.setCardNumber(r.shortStringAt(f.cardNumber, 20));
    if (f.hideSubTransfers >= 0)
        account.setHideSubTransfers(r.booleanAt(f.hideSubTransfers));
    account.setMinBalance(negatedMinimum(r.int32At(f.minBalance)));
    account.setServiceNumber(r.shortStringAt(f.serviceNumber, 20));
    account.setExpiryDate(r.shortStringAt(f.expiryDate, 6));
    const std::int32_t nextCheque = r.int32At(f.nextCheque);
    account.setPassword(r.shortStringAt(f.password, 20));
    account.setPinNumber(r.shortStringAt(f.pin, 10));
    account.setUserId(r.shortStringAt(f.userId, 20));
    const int typeIndex = r.byteAt(f.typeIndex);
    const int currencyIndex = r.byteAt(f.currencyIndex);
    const bool hasContact = r.booleanAt(f.hasContact);
    const std::int32_t itemCount = r.int32At(f.itemCount);
    const int subAccountCount = r.wordAt(f.subAccountCount);
    int webLinkLength = 0, addressLength = 0, notesLength = 0;
    if (f.webLinkLength > 0) {
        account.setWebLink(r.shortStringAt(f.webLink, f.webLinkLength));
    } else {
        webLinkLength = r.wordAt(174);
        addressLength = r.wordAt(176);
        notesLength = r.wordAt(178);
    }

    account.setCcy(currencyAt(currencyIndex));
    if (typeIndex >= static_cast<int>(fAccountTypesVer3.size()))
        damage("account type index out of range");
    const TAccountTypeVer3 &type = fAccountTypesVer3[static_cast<std::size_t>(typeIndex)];
    account.setAccountType(type.fAccountTypeVer4, fBooks.accountTypes());
    account.setReconcilable(type.fIsReconcilable);
    const bool keepsCheques = type.fIsChecking && type.fIsReconcilable;
    if (nextCheque < 0)
        damage("next cheque number out of range");
    account.setNextChequeNumber(keepsCheques ? nextCheque : 0);

    if (f.webLinkLength == 0) {
        account.setWebLink(countedString(webLinkLength));
        account.setAddress(countedString(addressLength));
        account.setNotes(countedString(notesLength));
    }
    if (hasContact) {
        ContactFields contact;
        contact.phones = &account.contactPhones();
        readContact(&contact, 1);
        account.setContactFirstName(contact.firstName);
        account.setContactLastName(contact.lastName);
        account.setContactTitle(contact.title);
        account.setContactEmail(contact.email);
    }
    readOwnerItems(account, itemCount);
    for (int i = 0; i < subAccountCount; ++i)
        readSubAccount(account);
}

void TDataFileReaderVer3::readSubAccount(TAccount &account)
{
    auto owned = std::make_unique<TSubAccount>(fBooks);
    TSubAccount &subAccount = *owned;
    account.addSubAccount(std::move(owned));
    fItemOwners.push_back(&subAccount);

    const bool longForm = fVersion >= 786;
    const TRecordView r = record(longForm ? 75 : 35, Mode::cbc);
    subAccount.setName(r.shortStringAt(0, 30));
    std::int32_t itemCount = 0;
    if (longForm) {
        subAccount.setCardNumber(r.shortStringAt(31, 20));
        subAccount.setExpiryDate(r.shortStringAt(52, 5));
        subAccount.setPinNumber(r.shortStringAt(58, 10));
        itemCount = r.int32At(69);
        const int notesLength = r.wordAt(73);
        subAccount.setNotes(countedString(notesLength));
    } else {
        itemCount = r.int32At(31);
    }
    readOwnerItems(subAccount, itemCount);
}

void TDataFileReaderVer3::readContact(ContactFields *keep, int depth)
{
    if (depth > maxDepth)
        damage("contacts nested too deep");
    const TRecordView r = record(107, Mode::cbc);
    if (keep) {
        keep->firstName = r.shortStringAt(0, 20);
        keep->lastName = r.shortStringAt(21, 20);
        keep->title = r.shortStringAt(42, 20);
        keep->email = r.shortStringAt(63, 40);
    }
    const bool hasAddress = r.booleanAt(104);
    const bool hasCompany = r.booleanAt(105);
    const int phoneCount = r.byteAt(106);
    if (hasAddress)
        readAddress();
    if (hasCompany)
        readCompany(depth + 1);
    readPhones(keep ? keep->phones : nullptr, phoneCount);
}

void TDataFileReaderVer3::readAddress() { record(135, Mode::cbc); }

void TDataFileReaderVer3::readCompany(int depth)
{
    const TRecordView r = record(115, Mode::cbc);
    const bool hasAddress = r.booleanAt(112);
    const bool hasContact = r.booleanAt(113);
    const int phoneCount = r.byteAt(114);
    if (hasAddress)
        readAddress();
    if (hasContact)
        readContact(nullptr, depth + 1);
    readPhones(nullptr, phoneCount);
}

void TDataFileReaderVer3::readPhones(TPhoneList *phones, int count)
{
    for (int i = 0; i < count; ++i) {
        const TRecordView r = record(22, Mode::cbc);
        const QString number = r.shortStringAt(0, 20);
        TPhoneType type{};
        if (!enumFromOrd(r.byteAt(21), type))
            damage("phone type out of range");
        if (phones)
            phones->add(std::make_unique<TPhone>(type, number));
    }
}

void TDataFileReaderVer3::readCategory(TCategory *parent, int depth)
{
    if (depth > maxDepth)
        damage("categories nested too deep");
    const bool longForm = fVersion >= 786;
    const TRecordView r = record(longForm ? 54 : 51, Mode::ctr);
    const Money budget = r.currencyAt(0);
    const std::int32_t itemCount = r.int32At(longForm ? 8 : 43);
    const std::int32_t subCategoryCount = r.int32At(longForm ? 12 : 47);
    const int periodCode = r.byteAt(longForm ? 47 : 8);
    const int divisor = r.byteAt(longForm ? 48 : 9);
    const int bizRatio = r.byteAt(longForm ? 49 : 11);
    const int typeCode = r.byteAt(longForm ? 50 : 10);
    if (subCategoryCount < 0)
        damage("negative sub-category count");
    TCategoryType type{};
    if (!enumFromOrd(typeCode, type))
        damage("category type out of range");

    auto owned = std::make_unique<TCategory>(fBooks);
    TCategory &category = *owned;
    category.setName(r.shortStringAt(longForm ? 16 : 12, 30));
    category.setCategoryType(type);
    category.setBizRatio(bizRatio);
    if (longForm) {
        category.setIsPassiveIncome(r.booleanAt(51));
        category.setNotes(countedString(r.wordAt(52)));
    }
    if (!budget.isZero())
        category.addBudgetEntry(TBudgetEntry::createWith(budgetAmountOf(budget, 1.0L, divisor, fBooks.currencyDecimals()),
                                                         budgetFrequencyVer3(periodCode), TDate(-1.0), TDate(-1.0)));
    fItemOwners.push_back(&category);
    if (parent) {
        category.setCategoryType(parent->categoryType());
        category.setIsPassiveIncome(parent->isPassiveIncome());
        parent->addSubCategory(std::move(owned));
    } else {
        fBooks.categories().addItem(std::move(owned));
    }
    readOwnerItems(category, itemCount);
    for (std::int32_t i = 0; i < subCategoryCount; ++i)
        readCategory(&category, depth + 1);
}

void TDataFileReaderVer3::readPayee(TPayee &payee)
{
    fItemOwners.push_back(&payee);
    const bool longForm = fVersion >= 786;
    const TRecordView r = record(longForm ? 46 : 36, Mode::cbc);
    payee.setName(r.shortStringAt(0, 30));
    const std::int32_t itemCount = r.int32At(31);
    const bool hasContact = r.booleanAt(35);
    if (longForm) {
        const int webLink = r.wordAt(36), userId = r.wordAt(38), password = r.wordAt(40), address = r.wordAt(42),
                  notes = r.wordAt(44);
        payee.setWebLink(countedString(webLink));
        payee.setUserID(countedString(userId));
        payee.setPassword(countedString(password));
        payee.setAddress(countedString(address));
        payee.setNotes(countedString(notes));
    }
    if (hasContact) {
        ContactFields contact;
        contact.phones = &payee.contactPhones();
        readContact(&contact, 1);
        payee.setContactFirstName(contact.firstName);
        payee.setContactLastName(contact.lastName);
        payee.setContactTitle(contact.title);
        payee.setContactEmail(contact.email);
    }
    readOwnerItems(payee, itemCount);
}

// Items --------------------------------------------------------------------------------------------

std::unique_ptr<TTransItem> TDataFileReaderVer3::readItemRecord(TTransItemType kind, int &link, int &index,
                                                                bool &projection)
{
    projection = false;
    std::unique_ptr<TTransItem> item;
    bool isExchange = false;
    switch (kind) {
    case TTransItemType::itAccount: {
        const TRecordView r = record(50, Mode::cbc);
        auto a = std::make_unique<TAccountTransItem>();
        link = r.int32At(0);
        a->setAmount(counted(r.currencyAt(4)));
        a->setReference(r.shortStringAt(36, 10));
        a->setCleared(r.booleanAt(47));
        index = r.byteAt(48);
        isExchange = r.booleanAt(49);
        item = std::move(a);
        break;
    }
    case TTransItemType::itSubAccount: {
        const TRecordView r = record(38, Mode::cbc);
        auto s = std::make_unique<TSubAccountTransItem>();
        link = r.int32At(0);
        s->setAmount(counted(r.currencyAt(4)));
        index = r.byteAt(36);
        isExchange = r.booleanAt(37);
        item = std::move(s);
        break;
    }
    case TTransItemType::itCategory: {
        const TRecordView r = record(categoryItemSize, Mode::cbc);
        item = std::make_unique<TCategoryTransItem>();
        link = r.int32At(0);
        item->setAmount(counted(r.currencyAt(4)));
        index = r.byteAt(28);
        projection = r.booleanAt(29);
        isExchange = r.booleanAt(30);
        break;
    }
    case TTransItemType::itPayee: {
        const TRecordView r = record(30, Mode::cbc);
        item = std::make_unique<TPayeeTransItem>();
        link = r.int32At(0);
        item->setAmount(counted(r.currencyAt(4)));
        index = r.byteAt(28);
        isExchange = r.booleanAt(29);
        break;
    }
    default:
        damage("unknown item kind");
    }
    if (isExchange)
        readExchangeToken(*item);
    return item;
}

void TDataFileReaderVer3::readExchangeToken(TTransItem &item)
{
    const bool wide = fVersion == 787;
    const TRecordView r = record(wide ? 16 : 12, Mode::cbc);
    const Extended rate = wide ? r.doubleAt(0) : r.singleAt(0);
    item.setExchangeToken(TExchangeToken::createWith(rate, counted(r.currencyAt(wide ? 8 : 4))));
}

void TDataFileReaderVer3::readOwnerItems(TTransItemOwner &owner, int count)
{
    if (count < 0)
        damage("negative item count");
    const TTransItemType kind = itemKindOf(owner);
    for (int i = 0; i < count; ++i) {
        int transactionID = 0;
        int index = 0;
        bool projection = false;
        auto item = readItemRecord(kind, transactionID, index, projection);
        if (projection) {
            // A planned amount: it becomes a once-only budget entry on its transaction's day.
            const TDate day = transactionAt(transactionID).date();
            auto entry = TBudgetEntry::createWith(item->amount().abs(), TBudgetFrequency::bfOnce, day, day);
            fProjections.push_back(entry.get());
            static_cast<TCategory &>(owner).addBudgetEntry(std::move(entry));
            ++fProjectionCount;
            continue;
        }
        placeOwnerItem(std::move(item), owner, transactionID, index);
    }
}

void TDataFileReaderVer3::placeOwnerItem(std::unique_ptr<TTransItem> item, TTransItemOwner &owner, int transactionID,
                                         int index)
{
    transactionAt(transactionID);
    Slots &entry = fSlots[static_cast<std::size_t>(transactionID)];
    if (index >= static_cast<int>(entry.items.size()))
        entry.items.resize(static_cast<std::size_t>(index) + 1);
    auto &slot = entry.items[static_cast<std::size_t>(index)];
    if (slot)
        damage("two items in one place of a transaction");

    TTransItem *raw = item.get();
    if (auto *subItem = asSubAccountItem(raw)) {
        const TAccount *account = static_cast<TSubAccount &>(owner).account();
        TAccountTransItem *main = nullptr;
        for (const auto &other : entry.items) {
            if (other && other->owner() == account) {
                main = static_cast<TAccountTransItem *>(other.get());
                break;
            }
        }
        if (!main)
            damage("sub-account item without its account item");
        subItem->setMainTransItem(main);
    } else if (raw->itemType() == TTransItemType::itPayee) {
        offerPayeeItem(entry.payeeItem, raw);
    }
    item->setOwner(&owner);
    owner.add(raw);
    slot = std::move(item);
}

void TDataFileReaderVer3::attachItemsToTransactions()
{
    // Places left empty belonged to projection items, which are budget entries now.
    const TTransactions &transactions = fBooks.transactions();
    for (std::size_t id = 0; id < fSlots.size(); ++id) {
        Slots &entry = fSlots[id];
        TTransaction &transaction = *transactions.getItem(static_cast<int>(id));
        for (auto &item : entry.items)
            if (item && !transaction.addTransItem(std::move(item)))
                damage("more items in one transaction than it holds");
        transaction.setPayeeTransItem(entry.payeeItem);
    }
    fSlots.clear();
    fSlots.shrink_to_fit();
}

void TDataFileReaderVer3::dropEmptyTransactions()
{
    TTransactions &transactions = fBooks.transactions();
    for (int i = transactions.lastIndex(); i >= 0; --i)
        if (transactions.getItem(i)->transItemCount() == 0)
            transactions.deleteTransactionAtIndex(i);
    for (int i = 0; i < transactions.count(); ++i)
        transactions.getItem(i)->setID(i);
}

// Schedules and templates ----------------------------------------------------------------------------

void TDataFileReaderVer3::readSchedules(int count)
{
    for (int i = 0; i < count; ++i) {
        const TRecordView t = record(14, Mode::cbc);
        auto schedule = std::make_unique<TTransactionSchedule>();
        schedule->setCcy(currencyAt(t.byteAt(0)));
        const int descriptionLength = t.wordAt(1);
        const bool projection = t.booleanAt(3);
        schedule->setDate(t.dateAt(6));
        const TRecordView r = record(30, Mode::cbc);
        schedule->setDescriptionDate(r.dateAt(0));
        schedule->setIsUntil(r.booleanAt(12));
        const int itemCount = r.wordAt(13);
        schedule->setTopOccurrence(r.wordAt(15));
        schedule->setOccurrenceNumber(r.wordAt(17));
        schedule->setRepeatCount(r.wordAt(19));
        TFrequency frequency{};
        if (!enumFromOrd(r.byteAt(21), frequency))
            damage("repeat frequency out of range");
        schedule->setRepeatFrequency(frequency);
        schedule->setStopDate(r.dateAt(22));
        if (descriptionLength > 0)
            schedule->setDescription(legacyText(piece(descriptionLength)));
        if (projection) {
            readProjectionItems(*schedule, itemCount);
            continue;
        }
        schedule->setDescription(convertDescriptionTags(schedule->description()));
        schedule->setMonthEndOffset(monthEndOffsetForDate(schedule->date()));
        schedule->setIsAutoAccept(false);
        readTypedItems(*schedule, itemCount);
        mergeSubAccountItems(*schedule);
        fBooks.schedules().placeSchedule(std::move(schedule));
    }
}

void TDataFileReaderVer3::readProjectionItems(const TTransaction &schedule, int count)
{
    const auto &projection = static_cast<const TTransactionSchedule &>(schedule);
    for (int i = 0; i < count; ++i) {
        fIn.readPlainByte();
        const TRecordView r = record(categoryItemSize, Mode::cbc);
        const int ownerIndex = r.int32At(0);
        const Money amount = counted(r.currencyAt(4));
        if (r.booleanAt(30)) {
            const bool wide = fVersion == 787;
            record(wide ? 16 : 12, Mode::cbc);
        }
        // Only a category can hold a budget; an item of any other owner is left out.
        TTransItemOwner &owner = ownerAt(ownerIndex);
        if (owner.ownerType() != TItemOwnerType::otCategory)
            continue;
        static_cast<TCategory &>(owner).addBudgetEntry(projectionBudgetEntry(projection, amount, fBooks.currencyDecimals()));
    }
}

void TDataFileReaderVer3::readTemplates(int count)
{
    for (int i = 0; i < count; ++i) {
        const TRecordView t = record(14, Mode::cbc);
        auto transTemplate = std::make_unique<TTransactionTemplate>();
        transTemplate->setCcy(currencyAt(t.byteAt(0)));
        const int descriptionLength = t.wordAt(1);
        const bool skipped = t.booleanAt(3);
        transTemplate->setDate(t.dateAt(6));
        const TRecordView r = record(34, Mode::cbc);
        QString name = r.shortStringAt(0, 30);
        const int itemCount = r.wordAt(32);
        if (descriptionLength > 0)
            transTemplate->setDescription(legacyText(piece(descriptionLength)));
        if (skipped) {
            skipTypedItems(itemCount);
            continue;
        }
        transTemplate->setName(name.replace(u'&', QStringLiteral("&&")));
        transTemplate->setShortcut(0);
        readTypedItems(*transTemplate, itemCount);
        mergeSubAccountItems(*transTemplate);
        // The list counts the template on its currency and on the owner of each item.
        fBooks.templates().add(std::move(transTemplate));
    }
}

void TDataFileReaderVer3::skipTypedItems(int count)
{
    for (int i = 0; i < count; ++i) {
        fIn.readPlainByte();
        const TRecordView r = record(categoryItemSize, Mode::cbc);
        if (r.booleanAt(30))
            record(fVersion == 787 ? 16 : 12, Mode::cbc);
    }
}

void TDataFileReaderVer3::readTypedItems(TTransaction &transaction, int count)
{
    TTransItem *payeeItem = nullptr;
    for (int i = 0; i < count; ++i) {
        const int kindCode = fIn.readPlainByte();
        if (kindCode < 2 || kindCode > 5)
            continue; // an item of no kind this generation knew: nothing more is stored for it
        const auto kind = static_cast<TTransItemType>(kindCode);
        int ownerIndex = 0;
        int index = 0;
        bool projection = false;
        auto item = readItemRecord(kind, ownerIndex, index, projection);
        TTransItemOwner &owner = ownerAt(ownerIndex);
        if (itemKindOf(owner) != kind)
            damage("item of an owner of another kind");
        item->setOwner(&owner);
        if (kind == TTransItemType::itPayee)
            offerPayeeItem(payeeItem, item.get());
        if (!transaction.addTransItem(std::move(item)))
            damage("more items in one transaction than it holds");
    }
    transaction.setPayeeTransItem(payeeItem);
}

// Lookups ------------------------------------------------------------------------------------------

TCurrency *TDataFileReaderVer3::currencyAt(int index) const { return storedCurrency(fBooks.currencies(), index); }

TTransaction &TDataFileReaderVer3::transactionAt(int id) const
{
    if (id < 0 || id >= static_cast<int>(fSlots.size()))
        damage("item of a transaction that is not there");
    return *fBooks.transactions().getItem(id);
}

TTransItemOwner &TDataFileReaderVer3::ownerAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(fItemOwners.size()))
        damage("owner index out of range");
    return *fItemOwners[static_cast<std::size_t>(index)];
}

} // namespace orvella
