#include "DataFileWriter.h"

#include "model/Cp1252.h"

#include "model/Account.h"
#include "model/AccountType.h"
#include "model/Books.h"
#include "model/Category.h"
#include "model/Contact.h"
#include "model/Currency.h"
#include "model/ImportMapping.h"
#include "model/Payee.h"
#include "model/PendingTransaction.h"
#include "model/Schedule.h"
#include "model/TransItem.h"
#include "model/Transaction.h"

#include <QLocale>

#include <limits>

namespace orvella {
namespace {

constexpr qint64 maxByte = 255;
constexpr qint64 maxWord = 65535;
constexpr qint64 maxMappedOwners = 32767; // mappings store bind indexes in 16-bit fields

QString number(qint64 value) { return QLocale(QLocale::English).toString(value); }

/// Refuses a value beyond its field, naming what and the limit.
void checkLimit(qint64 value, qint64 limit, const QString &what)
{
    if (value > limit) {
        throw EFormatLimit(QStringLiteral("Unable to save the file: %1 (%2) is more than the file format can hold (%3).")
                               .arg(what, number(value), number(limit)));
    }
}

/// Refuses what a reader would take for damage, so that no save writes a file that cannot be
/// opened again.
void refuse(const QString &what)
{
    throw EFormatLimit(QStringLiteral("Unable to save the file: %1.").arg(what));
}

void checkRate(Extended rate, const QString &what)
{
    if (!(rate > 0))
        refuse(QStringLiteral("%1 is not above 0").arg(what));
}

QString named(const QString &what, const TTransItemOwner &owner)
{
    return QStringLiteral("%1 of '%2'").arg(what, owner.fullName());
}

bool anyNonEmpty(std::initializer_list<const QString *> texts)
{
    for (const QString *t : texts) {
        if (!t->isEmpty())
            return true;
    }
    return false;
}

bool hasCard(const TCustomAccount &a)
{
    return anyNonEmpty({&a.nameOnCard(), &a.cardNumber(), &a.expiryDate(), &a.securityCode(), &a.pinNumber(),
                        &a.serviceNumber()});
}

bool hasOnline(const TCustomAccount &a) { return anyNonEmpty({&a.webLink(), &a.userId(), &a.password()}); }

} // namespace

void TDataFileWriter::fillCounts(THeaderRec &header) const
{
    const TCurrencies &currencies = fBooks.currencies();
    checkLimit(currencies.count(), maxByte, QStringLiteral("the number of currencies"));
    checkLimit(fBooks.accountTypes().count(), maxByte, QStringLiteral("the number of account types"));
    checkLimit(fBooks.transactions().count(), std::numeric_limits<std::int32_t>::max(),
               QStringLiteral("the number of transactions"));
    checkLimit(fBooks.accounts().count(), maxWord, QStringLiteral("the number of accounts"));
    checkLimit(fBooks.categories().count(), maxWord, QStringLiteral("the number of top-level categories"));
    checkLimit(fBooks.payees().count(), maxWord, QStringLiteral("the number of payees"));
    checkLimit(fBooks.importMappings().count(), maxWord, QStringLiteral("the number of import mappings"));
    checkLimit(fBooks.pendingTransactions().count(), maxWord, QStringLiteral("the number of pending transactions"));
    checkLimit(fBooks.schedules().count(), maxWord, QStringLiteral("the number of scheduled transactions"));
    checkLimit(fBooks.templates().count(), maxWord, QStringLiteral("the number of transaction templates"));
    if (fBooks.importMappings().count() > 0) {
        int owners = fBooks.payees().count() + fBooks.categories().fullCount();
        for (int i = 0; i < fBooks.accounts().count(); ++i)
            owners += 1 + fBooks.accounts().getAccountAtIndex(i)->subAccounts().count();
        checkLimit(owners, maxMappedOwners,
                   QStringLiteral("the number of accounts, sub-accounts, categories and payees in a file with import mappings"));
    }
    const int local = currencies.localCurrency() ? currencies.indexOf(currencies.localCurrency()) : -1;
    if (local < 0)
        throw std::logic_error("the books have no local currency");

    header.transactionCount = fBooks.transactions().count();
    header.accountCount = static_cast<std::uint16_t>(fBooks.accounts().count());
    header.categoryCount = static_cast<std::uint16_t>(fBooks.categories().count());
    header.importMappingCount = static_cast<std::uint16_t>(fBooks.importMappings().count());
    header.payeeCount = static_cast<std::uint16_t>(fBooks.payees().count());
    header.pendingTransCount = static_cast<std::uint16_t>(fBooks.pendingTransactions().count());
    header.scheduleCount = static_cast<std::uint16_t>(fBooks.schedules().count());
    header.templateCount = static_cast<std::uint16_t>(fBooks.templates().count());
    header.accountTypeCount = static_cast<std::uint8_t>(fBooks.accountTypes().count());
    header.currencyCount = static_cast<std::uint8_t>(currencies.count());
    header.localCurrencyIndex = static_cast<std::uint8_t>(local);
}

void TDataFileWriter::writeBlocks()
{
    fBindIndex = 0;
    writeReferenceCodes();
    writeCurrencies();
    writeAccountTypes();
    writeTransactions();
    for (int i = 0; i < fBooks.accounts().count(); ++i)
        writeAccount(*fBooks.accounts().getAccountAtIndex(i));
    for (int i = 0; i < fBooks.categories().count(); ++i)
        writeCategory(*fBooks.categories().getCategoryAtIndex(i));
    for (int i = 0; i < fBooks.payees().count(); ++i)
        writePayee(*fBooks.payees().getPayeeAtIndex(i));
    writeImportMappings();
    writePendingTransactions();
    writeSchedules();
    writeTemplates();
}

void TDataFileWriter::writeText(const QString &text, const char *what)
{
    // Three UTF-8 bytes at most per UTF-16 unit: only long texts need measuring.
    if (text.size() > maxWord / 3) {
        const qsizetype bytes = text.toUtf8().size();
        checkLimit(bytes, maxStringBytes, QStringLiteral("the length in bytes of %1").arg(QLatin1String(what)));
    }
    fOut.writeString(text);
}

void TDataFileWriter::writeReferenceCodes()
{
    QString text;
    for (const QString &code : fReferenceCodes)
        text += code + QStringLiteral("\r\n");
    writeText(text, "the reference codes");
}

void TDataFileWriter::writeCurrencies()
{
    const TCurrencies &currencies = fBooks.currencies();
    for (int i = 0; i < currencies.count(); ++i) {
        const TCurrency &currency = *currencies.getItem(i);
        checkRate(currency.exchangeRate(), QStringLiteral("the exchange rate of %1").arg(currency.code()));
        TRecordBuffer r(RecSize::currency);
        r.setExtended(0, currency.exchangeRate());
        r.setShortString(10, currencyCodeLength, toCp1252(currency.code()));
        fOut.writeRecord(r);
    }
}

void TDataFileWriter::writeAccountTypes()
{
    const TAccountTypes &types = fBooks.accountTypes();
    for (int i = 0; i < types.count(); ++i)
        writeText(types.getItem(i)->name(), "an account type name");
}

int TDataFileWriter::currencyIndex(const TCurrency *currency) const
{
    const int index = fBooks.currencies().indexOf(currency);
    if (index < 0)
        throw std::logic_error("a currency that is not in the books");
    return index;
}

void TDataFileWriter::writeTransactionRecord(const TTransaction &transaction)
{
    TRecordBuffer r(RecSize::transaction);
    r.setDate(0, transaction.date());
    r.setByte(8, static_cast<std::uint8_t>(currencyIndex(transaction.ccy())));
    fOut.writeRecord(r);
}

void TDataFileWriter::writeTransactions()
{
    TTransactions &transactions = fBooks.transactions();
    for (int i = 0; i < transactions.count(); ++i) {
        TTransaction &transaction = *transactions.getItem(i);
        checkLimit(transaction.transItemCount(), TTransaction::maxTransItems, QStringLiteral("the number of items of a transaction"));
        if (transaction.transItemCount() == 0)
            refuse(QStringLiteral("the transaction '%1' has no items").arg(transaction.description()));
        if (i > 0 && transaction.date() < transactions.getItem(i - 1)->date())
            refuse(QStringLiteral("the transactions are not in date order"));
        transaction.setID(i);
        writeTransactionRecord(transaction);
        writeText(transaction.description(), "a transaction description");
    }
}

int TDataFileWriter::nextBindIndex() { return fBindIndex++; }

void TDataFileWriter::writeCardGroup(const TCustomAccount &a)
{
    writeText(a.nameOnCard(), "a name on a card");
    writeText(a.cardNumber(), "a card number");
    writeText(a.expiryDate(), "a card expiry date");
    writeText(a.securityCode(), "a card security code");
    writeText(a.pinNumber(), "a PIN");
    writeText(a.serviceNumber(), "a service number");
}

void TDataFileWriter::writeOnlineGroup(const TCustomAccount &a)
{
    writeText(a.webLink(), "a web link");
    writeText(a.userId(), "a user id");
    writeText(a.password(), "an online password");
}

void TDataFileWriter::writePhones(const TPhoneList &phones, const TTransItemOwner &)
{
    for (int i = 0; i < phones.count(); ++i) {
        const TPhone &phone = *phones.getItem(i);
        TRecordBuffer r(RecSize::phone);
        r.setShortString(0, phoneNumberLength, toCp1252(phone.number()));
        r.setByte(21, static_cast<std::uint8_t>(ord(phone.phoneType())));
        fOut.writeRecord(r);
    }
}

template <typename Owner> bool TDataFileWriter::hasContact(const Owner &owner)
{
    return anyNonEmpty({&owner.contactFirstName(), &owner.contactLastName(), &owner.contactTitle(), &owner.contactEmail()});
}

template <typename Owner> void TDataFileWriter::writeContactDetails(const Owner &owner, bool contact, const char *notes)
{
    if (contact) {
        writeText(owner.contactFirstName(), "a contact's first name");
        writeText(owner.contactLastName(), "a contact's last name");
        writeText(owner.contactTitle(), "a contact's title");
        writeText(owner.contactEmail(), "a contact's e-mail");
    }
    writePhones(owner.contactPhones(), owner);
    writeText(owner.address(), "an address");
    writeText(owner.notes(), notes);
}

template bool TDataFileWriter::hasContact(const TAccount &);
template bool TDataFileWriter::hasContact(const TPayee &);
template void TDataFileWriter::writeContactDetails(const TAccount &, bool, const char *);
template void TDataFileWriter::writeContactDetails(const TPayee &, bool, const char *);

void TDataFileWriter::writeAccount(TAccount &account)
{
    account.recalc();
    account.setBindIndex(nextBindIndex());
    const int typeIndex = fBooks.accountTypes().indexOf(account.accountType());
    if (typeIndex < 0)
        throw std::logic_error("an account type that is not in the books");
    checkLimit(account.nextChequeNumber(), maxWord, named(QStringLiteral("the next cheque number"), account));
    checkLimit(account.subAccounts().count(), maxWord, named(QStringLiteral("the number of sub-accounts"), account));
    checkLimit(account.contactPhones().count(), maxByte, named(QStringLiteral("the number of phones"), account));

    writeText(account.name(), "an account name");
    writeText(account.accountNumber(), "an account number");
    const bool card = hasCard(account);
    const bool online = hasOnline(account);
    const bool contact = hasContact(account);
    TRecordBuffer r(RecSize::account);
    r.setCurrency(0, account.openingBalance());
    r.setDate(8, account.openingBalanceDate());
    r.setInt32(16, account.transItemCount());
    r.setInt32(20, account.minBalance());
    r.setWord(24, static_cast<std::uint16_t>(std::max(0, account.nextChequeNumber())));
    r.setWord(26, static_cast<std::uint16_t>(account.subAccounts().count()));
    r.setByte(28, static_cast<std::uint8_t>(typeIndex));
    r.setByte(29, static_cast<std::uint8_t>(currencyIndex(account.ccy())));
    r.setByte(30, static_cast<std::uint8_t>(account.contactPhones().count()));
    r.setBoolean(31, card);
    r.setBoolean(32, contact);
    r.setBoolean(33, online);
    r.setBoolean(34, account.hideSubTransfers());
    r.setBoolean(35, account.reconcilable());
    fOut.writeRecord(r);
    if (card)
        writeCardGroup(account);
    if (online)
        writeOnlineGroup(account);
    writeContactDetails(account, contact, "the notes of an account");
    writeOwnerItems(account);
    for (int i = 0; i < account.subAccounts().count(); ++i)
        writeSubAccount(*account.getSubAccountAtIndex(i));
}

void TDataFileWriter::writeSubAccount(TSubAccount &subAccount)
{
    subAccount.recalc();
    subAccount.setBindIndex(nextBindIndex());
    writeText(subAccount.name(), "a sub-account name");
    const bool card = hasCard(subAccount);
    const bool online = hasOnline(subAccount);
    TRecordBuffer r(RecSize::subAccount);
    r.setCurrency(0, subAccount.openingBalance());
    r.setDate(8, subAccount.openingBalanceDate());
    r.setInt32(16, subAccount.transItemCount());
    r.setBoolean(20, card);
    r.setBoolean(21, online);
    fOut.writeRecord(r);
    if (card)
        writeCardGroup(subAccount);
    if (online)
        writeOnlineGroup(subAccount);
    writeText(subAccount.notes(), "the notes of a sub-account");
    writeOwnerItems(subAccount);
}

void TDataFileWriter::writeCategoryRecord(const TCategory &category, int itemCount, int subCategories, int entries)
{
    TRecordBuffer r(RecSize::category);
    r.setInt32(0, itemCount);
    r.setWord(4, static_cast<std::uint16_t>(subCategories));
    r.setWord(6, static_cast<std::uint16_t>(entries));
    r.setByte(8, static_cast<std::uint8_t>(std::clamp(category.bizRatio(), 0, 255)));
    r.setByte(9, static_cast<std::uint8_t>(ord(category.categoryType())));
    r.setBoolean(10, category.isBudgeting());
    r.setBoolean(11, category.isTracking());
    r.setBoolean(12, category.isPassiveIncome());
    r.setBoolean(13, category.isGroup());
    fOut.writeRecord(r);
}

void TDataFileWriter::writeBudgetEntry(const TBudgetEntry &entry)
{
    TRecordBuffer b(RecSize::budgetEntry);
    b.setCurrency(0, entry.amount());
    b.setByte(8, static_cast<std::uint8_t>(ord(entry.frequency())));
    b.setDate(16, entry.startDate());
    b.setDate(24, entry.endDate());
    fOut.writeRecord(b);
}

void TDataFileWriter::writeCategory(TCategory &category)
{
    category.recalc();
    category.setBindIndex(nextBindIndex());
    checkLimit(category.level() + 1, maxStoredCategoryDepth, named(QStringLiteral("the nesting depth"), category));
    checkLimit(category.categories().count(), maxWord, named(QStringLiteral("the number of sub-categories"), category));
    checkLimit(category.budgetEntries().count(), maxWord, named(QStringLiteral("the number of budget entries"), category));
    writeText(category.name(), "a category name");
    writeCategoryRecord(category, category.transItemCount(), category.categories().count(),
                        category.budgetEntries().count());
    writeText(category.notes(), "the notes of a category");
    writeOwnerItems(category);
    for (int i = 0; i < category.budgetEntries().count(); ++i) {
        const TBudgetEntry &entry = *category.getBudgetEntry(i);
        writeBudgetEntry(entry);
    }
    for (int i = 0; i < category.categories().count(); ++i)
        writeCategory(*category.categories().getCategoryAtIndex(i));
}

void TDataFileWriter::writePayee(TPayee &payee)
{
    payee.recalc();
    payee.setBindIndex(nextBindIndex());
    checkLimit(payee.contactPhones().count(), maxByte, named(QStringLiteral("the number of phones"), payee));
    writeText(payee.name(), "a payee name");
    const bool online = anyNonEmpty({&payee.webLink(), &payee.userID(), &payee.password()});
    const bool contact = hasContact(payee);
    TRecordBuffer r(RecSize::payee);
    r.setInt32(0, payee.transItemCount());
    r.setBoolean(4, contact);
    r.setBoolean(5, online);
    r.setByte(6, static_cast<std::uint8_t>(payee.contactPhones().count()));
    fOut.writeRecord(r);
    if (online) {
        writeText(payee.webLink(), "a web link");
        writeText(payee.userID(), "a user id");
        writeText(payee.password(), "an online password");
    }
    writeContactDetails(payee, contact, "the notes of a payee");
    writeOwnerItems(payee);
}

void TDataFileWriter::writeExchangeToken(const TTransItem &item)
{
    const TExchangeToken &token = *item.exchangeToken();
    checkRate(token.exchangeRate(), QStringLiteral("the exchange rate of an item"));
    TRecordBuffer r(RecSize::exchangeToken);
    r.setCurrency(0, token.amountInTransCcy());
    r.setExtended(8, token.exchangeRate());
    fOut.writeRecord(r);
}

void TDataFileWriter::writeItem(const TTransItem &item, int link, const TRunningTotals &totals, bool archived)
{
    const auto index = static_cast<std::uint8_t>(item.index());
    switch (item.itemType()) {
    case TTransItemType::itAccount: {
        const auto &a = static_cast<const TAccountTransItem &>(item);
        TRecordBuffer r(RecSize::accountTransItem);
        r.setCurrency(0, a.amount());
        r.setCurrency(8, archived ? totals.balance() : totals.clearBal);
        r.setCurrency(16, totals.inflow);
        r.setCurrency(24, totals.outflow);
        r.setInt32(32, link);
        r.setBoolean(36, archived || a.cleared());
        r.setBoolean(37, a.isExchange());
        r.setByte(38, index);
        fOut.writeRecord(r);
        writeText(a.reference(), "a reference");
        break;
    }
    case TTransItemType::itSubAccount: {
        const auto &s = static_cast<const TSubAccountTransItem &>(item);
        TRecordBuffer r(RecSize::subAccountTransItem);
        r.setCurrency(0, s.amount());
        r.setCurrency(8, archived ? totals.balance() : totals.clearBal);
        r.setCurrency(16, totals.inflow);
        r.setCurrency(24, totals.outflow);
        r.setInt32(32, link);
        r.setByte(36, index);
        r.setBoolean(37, s.isExchange());
        fOut.writeRecord(r);
        writeText(s.reference(), "a reference");
        break;
    }
    case TTransItemType::itCategory: {
        TRecordBuffer r(RecSize::categoryTransItem);
        r.setCurrency(0, totals.inflow);
        r.setCurrency(8, totals.outflow);
        r.setCurrency(16, item.amount());
        r.setInt32(24, link);
        r.setByte(28, index);
        r.setBoolean(29, item.isExchange());
        fOut.writeRecord(r);
        break;
    }
    case TTransItemType::itPayee: {
        TRecordBuffer r(RecSize::payeeTransItem);
        r.setCurrency(0, item.amount());
        r.setCurrency(8, totals.outflow);
        r.setCurrency(16, totals.inflow);
        r.setInt32(24, link);
        r.setByte(28, index);
        r.setBoolean(29, item.isExchange());
        fOut.writeRecord(r);
        break;
    }
    default:
        throw std::logic_error("an item of no stored kind");
    }
    if (item.isExchange())
        writeExchangeToken(item);
}

void TDataFileWriter::writeOwnerItems(const TTransItemOwner &owner)
{
    // Each item names its transaction's position, which the transaction holds: an owner's items
    // are spread over the whole history, so the transactions of the items a little ahead are
    // fetched from memory while these are written.
    constexpr int ahead = 16;
    const int count = owner.transItemCount();
    TRunningTotals totals = owner.totalsAfter(-1);
    for (int i = 0; i < count; ++i) {
        if (i + ahead < count)
            __builtin_prefetch(owner.getTransItem(i + ahead)->transaction());
        const TTransItem &item = *owner.getTransItem(i);
        totals.add(item);
        writeItem(item, item.transaction()->ID(), totals);
    }
}

void TDataFileWriter::writeTypedItems(const TTransaction &transaction)
{
    for (int i = 0; i < transaction.transItemCount(); ++i) {
        const TTransItem &item = *transaction.getTransItem(i);
        fOut.writePlainByte(static_cast<std::uint8_t>(ord(item.itemType())));
        // These items stand in no owner's list: they have no running totals.
        writeItem(item, item.owner()->bindIndex(), TRunningTotals());
    }
}

void TDataFileWriter::writeImportMappings()
{
    TImportMappings &mappings = fBooks.importMappings();
    for (int i = 0; i < mappings.count(); ++i) {
        TImportMapping &mapping = *mappings.getImportMapping(i);
        mapping.setBindIndex(i);
        TRecordBuffer r(RecSize::importMapping);
        const auto bind = [](const TTransItemOwner *owner) {
            return static_cast<std::int16_t>(owner ? owner->bindIndex() : -1);
        };
        r.setInt16(0, bind(mapping.account()));
        r.setInt16(2, mapping.account() ? -1 : bind(mapping.category()));
        r.setInt16(4, mapping.account() ? -1 : bind(mapping.payee()));
        fOut.writeRecord(r);
        writeText(mapping.key(), "an import mapping key");
        writeText(mapping.description(), "an import mapping description");
    }
}

void TDataFileWriter::writePendingTransactions()
{
    TPendingTransactions &pending = fBooks.pendingTransactions();
    for (int i = 0; i < pending.count(); ++i) {
        const TPendingTransaction &p = *pending.getPendingTrans(i);
        checkLimit(p.transItemCount(), maxWord, QStringLiteral("the number of items of a pending transaction"));
        writeTransactionRecord(p);
        TRecordBuffer r(RecSize::pendingTrans);
        r.setDate(0, p.creationTime());
        r.setInt32(8, p.importMapping() ? p.importMapping()->bindIndex() : -1);
        r.setWord(12, static_cast<std::uint16_t>(p.transItemCount()));
        r.setByte(14, static_cast<std::uint8_t>(ord(p.source())));
        fOut.writeRecord(r);
        writeText(p.description(), "a transaction description");
        writeTypedItems(p);
    }
}

void TDataFileWriter::writeSchedules()
{
    TTransactionSchedules &schedules = fBooks.schedules();
    for (int i = 0; i < schedules.count(); ++i) {
        const TTransactionSchedule &s = *schedules.getItem(i);
        checkLimit(s.transItemCount(), maxWord, QStringLiteral("the number of items of a scheduled transaction"));
        checkLimit(s.occurrenceNumber(), maxWord, QStringLiteral("the occurrence number of a scheduled transaction"));
        checkLimit(s.repeatCount(), maxWord, QStringLiteral("the repeat count of a scheduled transaction"));
        checkLimit(s.topOccurrence(), maxWord, QStringLiteral("the highest occurrence of a scheduled transaction"));
        checkLimit(s.monthEndOffset(), maxByte, QStringLiteral("the month-end offset of a scheduled transaction"));
        writeTransactionRecord(s);
        TRecordBuffer r(RecSize::transSchedule);
        r.setDate(0, s.descriptionDate());
        r.setDate(8, s.stopDate());
        r.setWord(16, static_cast<std::uint16_t>(s.transItemCount()));
        r.setWord(18, static_cast<std::uint16_t>(s.occurrenceNumber()));
        r.setWord(20, static_cast<std::uint16_t>(s.repeatCount()));
        r.setWord(22, static_cast<std::uint16_t>(s.topOccurrence()));
        r.setByte(24, static_cast<std::uint8_t>(s.monthEndOffset()));
        r.setBoolean(26, s.isUntil());
        r.setBoolean(27, s.isAutoAccept());
        r.setByte(28, static_cast<std::uint8_t>(ord(s.repeatFrequency())));
        fOut.writeRecord(r);
        writeText(s.description(), "a description mask");
        writeTypedItems(s);
    }
}

void TDataFileWriter::writeTemplates()
{
    TTransactionTemplates &templates = fBooks.templates();
    for (int i = 0; i < templates.count(); ++i) {
        const TTransactionTemplate &t = *templates.getItem(i);
        checkLimit(t.transItemCount(), maxWord, QStringLiteral("the number of items of a template"));
        writeTransactionRecord(t);
        TRecordBuffer r(RecSize::transTemplate);
        r.setWord(0, static_cast<std::uint16_t>(t.transItemCount()));
        r.setWord(2, static_cast<std::uint16_t>(t.shortcut()));
        fOut.writeRecord(r);
        writeText(t.name(), "a template name");
        writeText(t.description(), "a transaction description");
        writeTypedItems(t);
    }
}

} // namespace orvella
