#include "DataFileReaderVer1n2.h"

#include "LegacyConversions.h"

#include "model/Account.h"
#include "model/AccountType.h"
#include "model/Books.h"
#include "model/BudgetEntry.h"
#include "model/Category.h"
#include "model/Contact.h"
#include "model/Currency.h"
#include "model/Payee.h"
#include "model/TransItem.h"
#include "model/Transaction.h"

#include <limits>

namespace orvella {
namespace {

[[noreturn]] void damage(const char *what) { dataFileDamage(what); }

int negatedMinimum(std::int32_t stored)
{
    if (stored == std::numeric_limits<std::int32_t>::min())
        damage("minimum balance out of range");
    return -stored;
}

const char *const accountTypeNames[] = {"Cash", "Checking", "Credit Card", "Credit Line", "Savings", "Other"};

void offerPayeeItem(TTransaction &transaction, TTransItem *candidate)
{
    TTransItem *current = transaction.payeeTransItem();
    orvella::offerPayeeItem(current, candidate);
    transaction.setPayeeTransItem(current);
}

} // namespace

TDataFileReaderVer1n2::TDataFileReaderVer1n2(TFileReader &in, Books &books, int version, TCurrency *localCurrency,
                                             TDate fileDay)
    : fIn(in), fBooks(books), fVersion(version), fLocalCurrency(localCurrency), fFileDay(fileDay)
{
}

void TDataFileReaderVer1n2::readBlocks()
{
    fIn.readPlain(16);
    const TRecordView h = fIn.readRecord(16);
    const int accountCount = h.wordAt(0);
    const int categoryCount = h.wordAt(2);
    const int payeeCount = h.wordAt(4);
    const int codeCount = h.wordAt(6);
    const std::int32_t transactionCount = h.int32At(8);

    for (int i = 0; i < codeCount; ++i) {
        const TRecordView r = fIn.readRecord(21);
        fReferenceCodes.append(r.shortStringAt(0, 20).left(10).trimmed().toUpper());
    }
    fReferenceCodes.sort();
    readTransactions(transactionCount);
    for (int i = 0; i < accountCount; ++i)
        readAccount();
    for (int i = 0; i < categoryCount; ++i)
        readCategory(nullptr, 1);
    for (int i = 0; i < payeeCount; ++i)
        readPayee();

    fBooks.transactions().sortByDate();
    convertOpeningBalances(fBooks, fFileDay);
    convertParentCategories(fBooks);
    finishLegacyBooks(fBooks);
    fTransListVer1n2.clear();
}

void TDataFileReaderVer1n2::readTransactions(std::int32_t count)
{
    if (count < 0)
        damage("negative transaction count");
    int previousID = std::numeric_limits<int>::min();
    for (std::int32_t i = 0; i < count; ++i) {
        const TRecordView r = fIn.readRecord(66);
        auto transaction = std::make_unique<TTransaction>();
        const std::int32_t id = r.int32At(0);
        // The lookups by ID are binary searches: the stored IDs must rise.
        if (id <= previousID)
            damage("transaction IDs out of order");
        previousID = id;
        transaction->setID(id);
        transaction->setDescription(r.shortStringAt(4, 40));
        transaction->setDate(r.dateAt(52));
        transaction->setCcy(fLocalCurrency);
        TTransactionVer1n2 kept;
        kept.fReference = r.shortStringAt(45, 6);
        const int type = r.byteAt(60);
        if (type > 2)
            damage("transaction type out of range");
        kept.fTransType = static_cast<TTransType1n2>(type);
        fBooks.transactions().add(std::move(transaction));
        fTransListVer1n2.push_back(kept);
    }
}

int TDataFileReaderVer1n2::transactionPosition(int id) const { return fBooks.transactions().indexOfTransID(id); }

TTransaction &TDataFileReaderVer1n2::transactionFor(int id, int &position) const
{
    position = transactionPosition(id);
    if (position >= fBooks.transactions().count())
        damage("item of a transaction that is not there");
    return *fBooks.transactions().getItem(position);
}

void TDataFileReaderVer1n2::readAccount()
{
    const bool v2 = fVersion == 682;
    const TRecordView r = fIn.readRecord(v2 ? 104 : 76);
    auto owned = std::make_unique<TAccount>(fBooks);
    TAccount &account = *owned;
    fBooks.accounts().addItem(std::move(owned));

    account.setName(r.shortStringAt(0, 20));
    const int typeCode = r.byteAt(21);
    if (typeCode > 5)
        damage("account type out of range");
    account.setAccountType(fBooks.accountTypes().getAccountTypeWithName(QString::fromLatin1(accountTypeNames[typeCode]), true),
                           fBooks.accountTypes());
    account.setReconcilable(typeCode != 0);
    account.setAccountNumber(r.shortStringAt(22, 20));
    const std::int32_t nextCheque = r.int32At(44);
    if (nextCheque < 0)
        damage("next cheque number out of range");
    account.setNextChequeNumber(nextCheque);
    account.setExpiryDate(r.shortStringAt(48, 5));
    account.setServiceNumber(r.shortStringAt(54, v2 ? 20 : 13));
    if (v2)
        account.setCardNumber(r.shortStringAt(75, 20));
    account.setMinBalance(negatedMinimum(r.int32At(v2 ? 96 : 68)));
    const std::int32_t itemCount = r.int32At(v2 ? 100 : 72);
    account.setCcy(fLocalCurrency);
    if (itemCount < 0)
        damage("negative item count");

    for (std::int32_t i = 0; i < itemCount; ++i) {
        const TRecordView item = fIn.readRecord(34);
        int position = 0;
        TTransaction &transaction = transactionFor(item.int32At(0), position);
        auto owned = std::make_unique<TAccountTransItem>();
        TAccountTransItem &accountItem = *owned;
        accountItem.setAmount(counted(item.currencyAt(4)));
        accountItem.setCleared(item.booleanAt(12));
        const TTransactionVer1n2 &kept = fTransListVer1n2[static_cast<std::size_t>(position)];
        const bool outgoing = accountItem.amount().isNegative();
        if (outgoing || kept.fTransType != TTransType1n2::ttTransfer1n2)
            accountItem.setReference(kept.fReference);
        accountItem.setOwner(&account);
        account.add(&accountItem);
        if (outgoing) {
            if (!transaction.insertTransItemAtIndex(std::move(owned), 0))
                damage("more items in one transaction than it holds");
            for (int n = 0; n < transaction.transItemCount(); ++n)
                transaction.getTransItem(n)->setIndex(n);
        } else {
            if (!transaction.addTransItem(std::move(owned)))
                damage("more items in one transaction than it holds");
        }
    }
}

void TDataFileReaderVer1n2::readCategory(TCategory *parent, int depth)
{
    if (depth > maxDepth)
        damage("categories nested too deep");
    const TRecordView r = fIn.readRecord(48);
    const Money budget = r.currencyAt(0);
    const int frequencyCode = r.byteAt(8);
    TCategoryType type{};
    if (!enumFromOrd(r.byteAt(35), type))
        damage("category type out of range");
    const int subCategoryCount = r.wordAt(38);
    const std::int32_t itemCount = r.int32At(44);
    if (itemCount < 0)
        damage("negative item count");

    auto owned = std::make_unique<TCategory>(fBooks);
    TCategory &category = *owned;
    category.setName(r.shortStringAt(10, 24));
    category.setBizRatio(r.byteAt(9));
    category.setIsPassiveIncome(false);
    if (parent) {
        category.setCategoryType(parent->categoryType());
        parent->addSubCategory(std::move(owned));
    } else {
        category.setCategoryType(type);
        fBooks.categories().addItem(std::move(owned));
    }

    for (std::int32_t i = 0; i < itemCount; ++i) {
        const TRecordView item = fIn.readRecord(34);
        const int id = item.int32At(0);
        const Money amount = counted(item.currencyAt(4));
        const int position = transactionPosition(id);
        // An item of a transaction the file does not hold is left out.
        if (position >= fBooks.transactions().count() || fBooks.transactions().getItem(position)->ID() != id)
            continue;
        auto owned = std::make_unique<TCategoryTransItem>();
        owned->setAmount(category.isIncome() ? -amount : amount);
        owned->setOwner(&category);
        category.add(owned.get());
        if (!fBooks.transactions().getItem(position)->addTransItem(std::move(owned)))
            damage("more items in one transaction than it holds");
    }
    if (!budget.isZero())
        category.addBudgetEntry(TBudgetEntry::createWith(budget.abs(), budgetFrequencyVer1n2(frequencyCode), TDate(-1.0),
                                                         TDate(-1.0)));
    for (int i = 0; i < subCategoryCount; ++i)
        readCategory(&category, depth + 1);
}

void TDataFileReaderVer1n2::readPayee()
{
    const bool v2 = fVersion == 682;
    const TRecordView r = fIn.readRecord(v2 ? 224 : 180);
    auto owned = std::make_unique<TPayee>(fBooks);
    TPayee &payee = *owned;
    payee.setName(r.shortStringAt(0, v2 ? 30 : 20));
    const QString line1 = r.shortStringAt(v2 ? 31 : 21, 40);
    const QString line2 = r.shortStringAt(v2 ? 72 : 62, 20);
    const QString line3 = r.shortStringAt(v2 ? 93 : 83, 10);
    const QString contact = r.shortStringAt(v2 ? 104 : 94, v2 ? 30 : 25);
    const QString phone = r.shortStringAt(v2 ? 135 : 120, v2 ? 20 : 10);
    const QString fax = r.shortStringAt(v2 ? 156 : 131, v2 ? 20 : 10);
    payee.setContactEmail(r.shortStringAt(v2 ? 177 : 142, v2 ? 42 : 33));
    const std::int32_t itemCount = r.int32At(v2 ? 220 : 176);
    if (itemCount < 0)
        damage("negative item count");

    QString address;
    if (!line1.isEmpty())
        address += line1 + QStringLiteral("\r\n");
    if (!line2.isEmpty())
        address += line2 + QStringLiteral("\r\n");
    if (!line3.isEmpty())
        address += line3;
    payee.setAddress(address);
    if (!contact.isEmpty()) {
        const qsizetype space = contact.indexOf(u' ');
        if (space < 0) {
            payee.setContactFirstName(contact);
        } else {
            payee.setContactFirstName(contact.left(space));
            payee.setContactLastName(contact.mid(space + 1).left(25));
        }
    }
    if (!phone.isEmpty())
        payee.contactPhones().add(std::make_unique<TPhone>(TPhoneType::ptHome, phone));
    if (!fax.isEmpty())
        payee.contactPhones().add(std::make_unique<TPhone>(TPhoneType::ptFax, fax));

    fBooks.payees().addItem(std::move(owned));
    for (std::int32_t i = 0; i < itemCount; ++i) {
        const TRecordView item = fIn.readRecord(34);
        int position = 0;
        TTransaction &transaction = transactionFor(item.int32At(0), position);
        auto payeeItem = std::make_unique<TPayeeTransItem>();
        payeeItem->setAmount(counted(item.currencyAt(4)));
        payeeItem->setOwner(&payee);
        payee.add(payeeItem.get());
        TTransItem *raw = payeeItem.get();
        if (!transaction.addTransItem(std::move(payeeItem)))
            damage("more items in one transaction than it holds");
        offerPayeeItem(transaction, raw);
    }
}

} // namespace orvella
