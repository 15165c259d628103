#include "ArchiveFile.h"

#include "model/Account.h"
#include "model/Books.h"
#include "model/BudgetEntry.h"
#include "model/Category.h"
#include "model/Payee.h"
#include "model/TransItem.h"
#include "model/Transaction.h"

namespace orvella {
namespace {

TDate transactionDate(const TTransItem &item) { return item.transaction()->date(); }

/// How many of the owner's first items (which stand in date order) are dated on or before the
/// cut-off.
int itemsUpTo(const TTransItemOwner &owner, TDate cutoffDate)
{
    int count = 0;
    while (count < owner.transItemCount() && transactionDate(*owner.getTransItem(count)) <= cutoffDate)
        ++count;
    return count;
}

bool archived(const TCustomAccount &account, TDate cutoffDate) { return account.openingBalanceDate() <= cutoffDate; }

bool payeeArchived(const TPayee &payee, TDate cutoffDate)
{
    return payee.transItemCount() > 0 && transactionDate(*payee.getTransItem(0)) <= cutoffDate;
}

QString lastFour(const QString &text) { return text.right(4); }

bool entryArchived(const TBudgetEntry &entry, TDate cutoffDate) { return entry.startDate() <= cutoffDate; }

int monthNumber(TDate date) { return date.year() * 12 + date.month(); }

/// The balance an account carries forward from its archived items, and the day it opens anew.
void carryForward(TCustomAccount &account, TDate cutoffDate)
{
    account.recalc();
    const int count = itemsUpTo(account, cutoffDate);
    if (count > 0)
        account.setOpeningBalance(account.balanceAfter(count - 1));
    account.setOpeningBalanceDate(cutoffDate.addDays(1));
}

void shiftBudgets(TCategories &categories, TDate cutoffDate)
{
    for (int i = 0; i < categories.count(); ++i) {
        TCategory &category = *categories.getCategoryAtIndex(i);
        if (!category.usedByCutoffDate(cutoffDate))
            continue;
        for (int b = category.budgetEntries().count() - 1; b >= 0; --b) {
            TBudgetEntry &entry = *category.getBudgetEntry(b);
            if (!entryArchived(entry, cutoffDate))
                continue;
            if (entry.hasStartDate())
                entry.setStartDate(budgetStartAfterCutoff(entry, cutoffDate));
            if (entry.hasEndDate() && (entry.endDate() <= cutoffDate || entry.endDate() <= entry.startDate()))
                category.freeBudgetEntry(&entry);
        }
        shiftBudgets(category.categories(), cutoffDate);
    }
}

QString refusalFor(const TCustomAccount &account)
{
    const bool sub = account.ownerType() == TItemOwnerType::otSubAccount;
    return QStringLiteral("The ") + (sub ? QStringLiteral("sub-account '") : QStringLiteral("account '")) + account.fullName()
        + QStringLiteral("' opens after the cutoff date but has transactions on or before it.\r\n\n")
        + QStringLiteral("Please change its opening balance date or choose an earlier cutoff month.");
}

} // namespace

int archiveTransCountAsOf(const Books &books, TDate cutoffDate)
{
    Books &all = const_cast<Books &>(books);
    const TTransactions &transactions = all.transactions();
    int count = 0;
    for (int i = 0; i < transactions.count(); ++i)
        if (transactions.getItem(i)->date() <= cutoffDate)
            ++count;
    return count;
}

QString archiveRefusal(Books &books, TDate cutoffDate)
{
    for (int a = 0; a < books.accounts().count(); ++a) {
        const TAccount &account = *books.accounts().getAccountAtIndex(a);
        const bool accountArchived = archived(account, cutoffDate);
        if (!accountArchived && itemsUpTo(account, cutoffDate) > 0)
            return refusalFor(account);
        for (int s = 0; s < account.subAccounts().count(); ++s) {
            const TSubAccount &sub = *account.getSubAccountAtIndex(s);
            if (itemsUpTo(sub, cutoffDate) == 0)
                continue;
            // A sub-account is archived only under an archived account.
            if (!accountArchived)
                return refusalFor(account);
            if (!archived(sub, cutoffDate))
                return refusalFor(sub);
        }
    }
    return {};
}

TDate budgetStartAfterCutoff(const TBudgetEntry &entry, TDate cutoffDate)
{
    const TDate start = entry.startDate();
    auto byDays = [&](int period) {
        const int elapsed = cutoffDate.dayNumber() - start.dayNumber();
        return cutoffDate.addDays(period - elapsed % period).dateOnly();
    };
    auto byMonths = [&](int period) {
        const int s = monthNumber(start);
        const int c = monthNumber(cutoffDate);
        const int n = c + period - (c - s) % period;
        return TDate::fromYmd((n - 1) / 12, (n - 1) % 12 + 1, 1);
    };
    switch (entry.frequency()) {
    case TBudgetFrequency::bfOnce: return start;
    case TBudgetFrequency::bfDaily: return cutoffDate.addDays(1).dateOnly();
    case TBudgetFrequency::bfWeekly: return byDays(7);
    case TBudgetFrequency::bfBiWeekly: return byDays(14);
    case TBudgetFrequency::bfSemiMonthly:
    case TBudgetFrequency::bfMonthly: return byMonths(1);
    case TBudgetFrequency::bfQuarterly: return byMonths(3);
    case TBudgetFrequency::bfSemiAnnually: return byMonths(6);
    case TBudgetFrequency::bfAnnually: return byMonths(12);
    }
    return start;
}

TArchiveWriter::TArchiveWriter(TFileWriter &out, Books &books, TDate cutoffDate, int transCount)
    : TDataFileWriter(out, books, fNoReferenceCodes), fCutoffDate(cutoffDate), fTransCount(transCount)
{
}

void TArchiveWriter::fillArchiveHeader(THeaderRec &header) const
{
    fillCounts(header);
    header.backupFrequency = 0;
    header.fileEncrypted = false;
    header.homeNodeIndex = 0;
    header.importMappingCount = header.pendingTransCount = header.scheduleCount = header.templateCount = 0;
    header.silentBackup = false;
    header.isArchive = true;
    header.transactionCount = fTransCount;
    int accounts = 0;
    for (int i = 0; i < fBooks.accounts().count(); ++i)
        accounts += archived(*fBooks.accounts().getAccountAtIndex(i), fCutoffDate) ? 1 : 0;
    header.accountCount = static_cast<std::uint16_t>(accounts);
    int categories = 0;
    for (int i = 0; i < fBooks.categories().count(); ++i)
        categories += fBooks.categories().getCategoryAtIndex(i)->usedByCutoffDate(fCutoffDate) ? 1 : 0;
    header.categoryCount = static_cast<std::uint16_t>(categories);
    int payees = 0;
    for (int i = 0; i < fBooks.payees().count(); ++i)
        payees += payeeArchived(*fBooks.payees().getPayeeAtIndex(i), fCutoffDate) ? 1 : 0;
    header.payeeCount = static_cast<std::uint16_t>(payees);
    header.spareByte = 0;
    header.spareInteger1 = header.spareInteger2 = header.spareInteger3 = 0;
}

void TArchiveWriter::writeArchiveBlocks()
{
    fBindIndex = 0;
    writeReferenceCodes();
    writeCurrencies();
    writeAccountTypes();
    TTransactions &transactions = fBooks.transactions();
    int id = 0;
    for (int i = 0; i < transactions.count(); ++i) {
        TTransaction &transaction = *transactions.getItem(i);
        // The IDs of what stays are out of the way of the archived ones until the next save.
        if (id >= fTransCount || transaction.date() > fCutoffDate) {
            transaction.setID(-1);
            continue;
        }
        transaction.setID(id++);
        writeTransactionRecord(transaction);
        writeText(transaction.description(), "a transaction description");
    }
    for (int i = 0; i < fBooks.accounts().count(); ++i)
        if (TAccount &account = *fBooks.accounts().getAccountAtIndex(i); archived(account, fCutoffDate))
            writeArchivedAccount(account);
    for (int i = 0; i < fBooks.categories().count(); ++i)
        if (TCategory &category = *fBooks.categories().getCategoryAtIndex(i); category.usedByCutoffDate(fCutoffDate))
            writeArchivedCategory(category);
    for (int i = 0; i < fBooks.payees().count(); ++i)
        if (TPayee &payee = *fBooks.payees().getPayeeAtIndex(i); payeeArchived(payee, fCutoffDate))
            writeArchivedPayee(payee);
    for (int i = 0; i < transactions.count(); ++i)
        transactions.getItem(i)->setID(i);
}

void TArchiveWriter::writeArchivedItems(const TTransItemOwner &owner, int count, bool accountItems)
{
    TRunningTotals totals = owner.totalsAfter(-1);
    for (int i = 0; i < count; ++i) {
        const TTransItem &item = *owner.getTransItem(i);
        if (item.transaction()->ID() < 0)
            throw std::logic_error("an archived item of a transaction that stays");
        totals.add(item);
        writeItem(item, item.transaction()->ID(), totals, accountItems);
    }
}

void TArchiveWriter::writeArchivedCardAndOnline(const TCustomAccount &a, bool card, bool online)
{
    if (card) {
        writeText(QString(), "a name on a card");
        writeText(lastFour(a.cardNumber()), "a card number");
        writeText(QString(), "a card expiry date");
        writeText(QString(), "a card security code");
        writeText(QString(), "a PIN");
        writeText(a.serviceNumber(), "a service number");
    }
    if (online) {
        writeText(a.webLink(), "a web link");
        writeText(QString(), "a user id");
        writeText(QString(), "an online password");
    }
}

void TArchiveWriter::writeArchivedAccount(TAccount &account)
{
    account.recalc();
    account.setBindIndex(nextBindIndex());
    const int typeIndex = fBooks.accountTypes().indexOf(account.accountType());
    if (typeIndex < 0)
        throw std::logic_error("an account type that is not in the books");
    int subAccounts = 0;
    for (int i = 0; i < account.subAccounts().count(); ++i)
        subAccounts += archived(*account.getSubAccountAtIndex(i), fCutoffDate) ? 1 : 0;
    const int itemCount = itemsUpTo(account, fCutoffDate);
    const bool card = !lastFour(account.cardNumber()).isEmpty() || !account.serviceNumber().isEmpty();
    const bool online = !account.webLink().isEmpty();
    const bool contact = hasContact(account);

    writeText(account.name(), "an account name");
    writeText(lastFour(account.accountNumber()), "an account number");
    TRecordBuffer r(RecSize::account);
    r.setCurrency(0, account.openingBalance());
    r.setDate(8, account.openingBalanceDate());
    r.setInt32(16, itemCount);
    r.setInt32(20, account.minBalance());
    r.setWord(24, static_cast<std::uint16_t>(std::clamp(account.nextChequeNumber(), 0, 65535)));
    r.setWord(26, static_cast<std::uint16_t>(subAccounts));
    r.setByte(28, static_cast<std::uint8_t>(typeIndex));
    r.setByte(29, static_cast<std::uint8_t>(currencyIndex(account.ccy())));
    r.setByte(30, static_cast<std::uint8_t>(std::min(account.contactPhones().count(), 255)));
    r.setBoolean(31, card);
    r.setBoolean(32, contact);
    r.setBoolean(33, online);
    r.setBoolean(34, account.hideSubTransfers());
    r.setBoolean(35, account.reconcilable());
    fOut.writeRecord(r);
    writeArchivedCardAndOnline(account, card, online);
    writeContactDetails(account, contact, "the notes of an account");
    writeArchivedItems(account, itemCount, true);
    for (int i = 0; i < account.subAccounts().count(); ++i)
        if (TSubAccount &sub = *account.getSubAccountAtIndex(i); archived(sub, fCutoffDate))
            writeArchivedSubAccount(sub);
}

void TArchiveWriter::writeArchivedSubAccount(TSubAccount &subAccount)
{
    subAccount.recalc();
    subAccount.setBindIndex(nextBindIndex());
    const int itemCount = itemsUpTo(subAccount, fCutoffDate);
    const bool card = !lastFour(subAccount.cardNumber()).isEmpty() || !subAccount.serviceNumber().isEmpty();
    const bool online = !subAccount.webLink().isEmpty();
    writeText(subAccount.name(), "a sub-account name");
    TRecordBuffer r(RecSize::subAccount);
    r.setCurrency(0, subAccount.openingBalance());
    r.setDate(8, subAccount.openingBalanceDate());
    r.setInt32(16, itemCount);
    r.setBoolean(20, card);
    r.setBoolean(21, online);
    fOut.writeRecord(r);
    writeArchivedCardAndOnline(subAccount, card, online);
    writeText(subAccount.notes(), "the notes of a sub-account");
    writeArchivedItems(subAccount, itemCount, true);
}

void TArchiveWriter::writeArchivedCategory(TCategory &category)
{
    category.recalc();
    category.setBindIndex(nextBindIndex());
    const int itemCount = itemsUpTo(category, fCutoffDate);
    int entries = 0;
    for (int i = 0; i < category.budgetEntries().count(); ++i)
        entries += entryArchived(*category.getBudgetEntry(i), fCutoffDate) ? 1 : 0;
    int subCategories = 0;
    for (int i = 0; i < category.categories().count(); ++i)
        subCategories += category.categories().getCategoryAtIndex(i)->usedByCutoffDate(fCutoffDate) ? 1 : 0;
    writeText(category.name(), "a category name");
    writeCategoryRecord(category, itemCount, subCategories, entries);
    writeText(category.notes(), "the notes of a category");
    writeArchivedItems(category, itemCount, false);
    for (int i = 0; i < category.budgetEntries().count(); ++i) {
        const TBudgetEntry &entry = *category.getBudgetEntry(i);
        if (!entryArchived(entry, fCutoffDate))
            continue;
        writeBudgetEntry(entry);
    }
    for (int i = 0; i < category.categories().count(); ++i)
        if (TCategory &sub = *category.categories().getCategoryAtIndex(i); sub.usedByCutoffDate(fCutoffDate))
            writeArchivedCategory(sub);
}

void TArchiveWriter::writeArchivedPayee(TPayee &payee)
{
    payee.recalc();
    payee.setBindIndex(nextBindIndex());
    const int itemCount = itemsUpTo(payee, fCutoffDate);
    const bool online = !payee.webLink().isEmpty();
    const bool contact = hasContact(payee);
    writeText(payee.name(), "a payee name");
    TRecordBuffer r(RecSize::payee);
    r.setInt32(0, itemCount);
    r.setBoolean(4, contact);
    r.setBoolean(5, online);
    r.setByte(6, static_cast<std::uint8_t>(std::min(payee.contactPhones().count(), 255)));
    fOut.writeRecord(r);
    if (online) {
        writeText(payee.webLink(), "a web link");
        writeText(QString(), "a user id");
        writeText(QString(), "an online password");
    }
    writeContactDetails(payee, contact, "the notes of a payee");
    writeArchivedItems(payee, itemCount, false);
}

void removeArchivedPart(Books &books, TDate cutoffDate, int transCount)
{
    // Balances first, while the archived items are still in their owners' lists.
    for (int a = 0; a < books.accounts().count(); ++a) {
        TAccount &account = *books.accounts().getAccountAtIndex(a);
        if (!archived(account, cutoffDate))
            continue;
        for (int s = 0; s < account.subAccounts().count(); ++s)
            if (TSubAccount &sub = *account.getSubAccountAtIndex(s); archived(sub, cutoffDate))
                carryForward(sub, cutoffDate);
        carryForward(account, cutoffDate);
    }
    shiftBudgets(books.categories(), cutoffDate);
    TTransactions &transactions = books.transactions();
    int moved = 0;
    for (int i = 0; i < transactions.count() && moved < transCount;) {
        TTransaction &transaction = *transactions.getItem(i);
        if (transaction.date() > cutoffDate) {
            ++i;
            continue;
        }
        transactions.deleteTransaction(transaction);
        ++moved;
    }
    for (int i = 0; i < transactions.count(); ++i)
        transactions.getItem(i)->setID(i);
}

} // namespace orvella
