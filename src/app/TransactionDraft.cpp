#include "TransactionDraft.h"

#include "model/Account.h"
#include "model/BooksContext.h"
#include "model/Category.h"
#include "model/CommonUnit.h"
#include "model/PendingTransaction.h"
#include "model/TransItem.h"
#include "model/Transaction.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace orvella {

const QString chequePlaceholder = QStringLiteral("CHECK#");

namespace {

TItemOwnerType typeOf(const TTransItemOwner *owner) { return owner ? owner->ownerType() : TItemOwnerType::otUnknown; }

/// The account an account or sub-account row belongs to, for sharing one reference.
const TAccount *accountOf(const TTransItemOwner *owner)
{
    switch (typeOf(owner)) {
    case TItemOwnerType::otAccount: return static_cast<const TAccount *>(owner);
    case TItemOwnerType::otSubAccount: return static_cast<const TSubAccount *>(owner)->account();
    default: return nullptr;
    }
}

bool countsInFromTo(const TTransItemOwner *owner) { return typeOf(owner) != TItemOwnerType::otPayee && !isBudgetingOnly(owner); }

} // namespace

TCurrency *ownerCurrency(const TTransItemOwner *owner, TCurrency *localCurrency)
{
    if (isAccountOwner(owner))
        if (TCurrency *ccy = owner->ccy())
            return ccy;
    return localCurrency;
}

bool isBudgetingOnly(const TTransItemOwner *owner)
{
    return typeOf(owner) == TItemOwnerType::otCategory && !static_cast<const TCategory *>(owner)->isTracking();
}

bool isAccountOwner(const TTransItemOwner *owner)
{
    const TItemOwnerType type = typeOf(owner);
    return type == TItemOwnerType::otAccount || type == TItemOwnerType::otSubAccount;
}

TAccount *chequeAccount(const TTransItemOwner *owner) { return const_cast<TAccount *>(accountOf(owner)); }

int nextChequeNumberOf(const TTransItemOwner *owner)
{
    const TAccount *account = accountOf(owner);
    return account && account->isChequing() ? account->nextChequeNumber() : 0;
}

QString comboName(const TTransItemOwner *owner)
{
    if (!owner)
        return {};
    QString name = owner->fullName();
    if (isBudgetingOnly(owner))
        name += QStringLiteral(" (B)");
    return name;
}

// -- TSplitItems ---------------------------------------------------------------------------------

int TSplitItems::rowOfOwner(const TTransItemOwner *owner) const
{
    for (int row = 0; row < count(); ++row)
        if (item(row)->owner == owner)
            return row;
    return -1;
}

QString TSplitItems::caption(int row) const
{
    const TWorkTransItem *work = item(row);
    if (typeOf(work->owner) == TItemOwnerType::otPayee)
        return (work->amount.isNegative() ? QStringLiteral("Payer: ") : QStringLiteral("Payee: ")) + work->owner->name();
    QString text = work->amount.isNegative() ? QStringLiteral("From ") : QStringLiteral("To ");
    text += work->owner->fullName();
    if (isAccountOwner(work->owner))
        text += QStringLiteral(" account");
    return text;
}

bool TSplitItems::canAdd(const TTransItemOwner &owner) const
{
    if (rowOfOwner(&owner) >= 0)
        return true;
    // Each sub-account row brings an item of its account unless the account has a row itself.
    std::set<const TTransItemOwner *> owners;
    std::set<const TAccount *> parents;
    auto note = [&](const TTransItemOwner *o) {
        owners.insert(o);
        if (typeOf(o) == TItemOwnerType::otSubAccount)
            parents.insert(static_cast<const TSubAccount *>(o)->account());
    };
    for (const auto &row : fRows)
        note(row->owner);
    note(&owner);
    int implicit = 0;
    for (const TAccount *parent : parents)
        if (parent && !owners.contains(parent))
            ++implicit;
    return static_cast<int>(owners.size()) + implicit <= maxTransItems;
}

void TSplitItems::setItem(int row, const QString &reference, Money amount)
{
    TWorkTransItem *work = item(row);
    if (typeOf(work->owner) == TItemOwnerType::otPayee) {
        fPayeeTotal += amount;
    } else {
        if (countsInFromTo(work->owner)) {
            if (amount.isNegative())
                fTotalFrom += amount.abs();
            else
                fTotalTo += amount;
        }
        if (isAccountOwner(work->owner))
            fAccountTotal += amount;
    }
    work->amount = amount;
    work->reference = reference;
    // One cheque number per account and transaction: its sub-accounts share it.
    if (const TAccount *account = accountOf(work->owner))
        for (const auto &other : fRows)
            if (other.get() != work && accountOf(other->owner) == account)
                other->reference = reference;
}

void TSplitItems::removeFromTotals(int row)
{
    TWorkTransItem *work = item(row);
    const Money amount = work->amount;
    if (typeOf(work->owner) == TItemOwnerType::otPayee) {
        fPayeeTotal -= amount;
    } else {
        if (countsInFromTo(work->owner)) {
            if (amount.isNegative())
                fTotalFrom -= amount.abs();
            else
                fTotalTo -= amount;
        }
        if (isAccountOwner(work->owner))
            fAccountTotal -= amount;
    }
    work->amount = Money();
}

int TSplitItems::place(TTransItemOwner &owner, const QString &reference, Money amount)
{
    int row = rowOfOwner(&owner);
    if (row >= 0) {
        removeFromTotals(row);
    } else {
        auto work = std::make_unique<TWorkTransItem>();
        work->owner = &owner;
        fRows.push_back(std::move(work));
        row = count() - 1;
    }
    setItem(row, reference, amount);
    return row;
}

void TSplitItems::replace(int row, TTransItemOwner &owner, const QString &reference, Money amount)
{
    const bool outgoing = item(row)->amount.isNegative();
    removeFromTotals(row);
    item(row)->owner = &owner;
    setItem(row, reference, outgoing ? -amount.abs() : amount.abs());
}

void TSplitItems::removeRow(int row)
{
    removeFromTotals(row);
    fRows.erase(fRows.begin() + row);
}

int TSplitItems::moveRow(int row, int beforeRow)
{
    beforeRow = std::clamp(beforeRow, 0, count());
    if (beforeRow == row || beforeRow == row + 1)
        return row;
    std::unique_ptr<TWorkTransItem> moved = std::move(fRows[static_cast<std::size_t>(row)]);
    fRows.erase(fRows.begin() + row);
    const int target = beforeRow > row ? beforeRow - 1 : beforeRow;
    fRows.insert(fRows.begin() + target, std::move(moved));
    return target;
}

void TSplitItems::clear()
{
    fRows.clear();
    fAccountTotal = fPayeeTotal = fTotalFrom = fTotalTo = Money();
}

void TSplitItems::load(const TWorkTransItems &workItems)
{
    clear();
    for (int i = 0; i < workItems.count(); ++i) {
        const TWorkTransItem *work = workItems.getWorkItem(i);
        if (work->amount.isZero() || !work->owner)
            continue;
        fRows.push_back(work->clone());
        const Money amount = fRows.back()->amount;
        fRows.back()->amount = Money();
        setItem(count() - 1, work->reference, amount);
    }
}

void TSplitItems::buildWorkItems(TWorkTransItems &workItems) const
{
    workItems.freeItems();
    for (const auto &row : fRows)
        workItems.add(row->clone());
}

Money TSplitItems::unassigned(TSplitOwnerKind kind, const TTransItemOwner *owner) const
{
    switch (kind) {
    case TSplitOwnerKind::okPayee: return fAccountTotal + fPayeeTotal;
    case TSplitOwnerKind::okCategory:
        if (isBudgetingOnly(owner))
            return Money();
        break;
    case TSplitOwnerKind::okAccount: break;
    }
    return fTotalFrom - fTotalTo;
}

int TSplitItems::assignRest(TSplitOwnerKind kind, TTransItemOwner &owner, const QString &reference, int selectedRow)
{
    Money rest = kind == TSplitOwnerKind::okPayee ? -(fAccountTotal + fPayeeTotal) : unassigned(kind, &owner);
    if (selectedRow >= 0 && selectedRow < count() && item(selectedRow)->owner == &owner) {
        rest += item(selectedRow)->amount;
        if (rest.isZero()) {
            removeRow(selectedRow);
            return -1;
        }
    }
    if (rest.isZero())
        return rowOfOwner(&owner);
    return place(owner, reference, rest);
}

bool TSplitItems::needsExchange(const TCurrency *splitCcy, TCurrency *localCurrency) const
{
    return std::any_of(fRows.begin(), fRows.end(),
                       [&](const auto &row) { return ownerCurrency(row->owner, localCurrency) != splitCcy; });
}

int TSplitItems::masterCategoryRow() const
{
    for (int row = 0; row < count(); ++row)
        if (typeOf(item(row)->owner) == TItemOwnerType::otCategory
            && static_cast<const TCategory *>(item(row)->owner)->isMaster())
            return row;
    return -1;
}

bool TSplitItems::hasAccountOrCategory() const
{
    return std::any_of(fRows.begin(), fRows.end(),
                       [](const auto &row) { return typeOf(row->owner) != TItemOwnerType::otPayee; });
}

// -- Simple page, currency pairs ---------------------------------------------------------------------

void buildSimpleWorkItems(TTransType type, TTransItemOwner *from, TTransItemOwner *to, TTransItemOwner *category,
                          TTransItemOwner *payee, const QString &reference, Money amount, TWorkTransItems &workItems)
{
    workItems.freeItems();
    auto add = [&](TTransItemOwner *owner, Money value, bool withReference) {
        if (!owner)
            return;
        auto work = std::make_unique<TWorkTransItem>();
        work->owner = owner;
        work->amount = value;
        if (withReference)
            work->reference = reference;
        workItems.add(std::move(work));
    };
    switch (type) {
    case TTransType::ttExpense:
        add(from, -amount, true);
        add(category, amount, false);
        add(payee, amount, false);
        break;
    case TTransType::ttIncome:
        add(category, -amount, false);
        add(to, amount, true);
        add(payee, -amount, false);
        break;
    case TTransType::ttTransfer:
        add(from, -amount, true);
        add(to, amount, false);
        break;
    case TTransType::ttSplit: break;
    }
}

void buildCurrencyExchanges(TCurrencyExchanges &exchanges, const TWorkTransItems &workItems, TCurrency *transCcy,
                            const TCurrencies &currencies, TTransGroup group)
{
    for (int i = 0; i < exchanges.count(); ++i)
        exchanges.getCurrencyExchange(i)->setNeedsConfirmation(false);
    if (group == TTransGroup::tgSchedule || group == TTransGroup::tgTemplate)
        return;
    for (int i = 0; i < workItems.count(); ++i) {
        const TWorkTransItem *work = workItems.getWorkItem(i);
        TCurrency *ccy = ownerCurrency(work->owner, currencies.localCurrency());
        if (ccy == transCcy)
            continue;
        TCurrencyExchange *pair = exchanges.exchangeForCurrencies(transCcy, ccy);
        const bool booked = work->exchangeRate != 1.0L && work->exchangeRate > 0;
        if (!pair) {
            const Extended rate = booked ? work->exchangeRate : currencies.getExchangeRate(transCcy, ccy);
            exchanges.add(std::make_unique<TCurrencyExchange>(transCcy, ccy, rate, work->amount));
        } else if (!pair->needsConfirmation()) {
            pair->setAmount(work->amount);
            pair->setNeedsConfirmation(true);
            if (booked)
                pair->setExchangeRate(work->exchangeRate);
        }
    }
}

bool exchangeConfirmationPending(const TCurrencyExchanges &exchanges)
{
    for (int i = 0; i < exchanges.count(); ++i)
        if (exchanges.getCurrencyExchange(i)->needsConfirmation())
            return true;
    return false;
}

void TExchangeRateEntry::load(const TCurrencyExchange &pair)
{
    fAmount = pair.amount().abs();
    fRate = pair.exchangeRate();
}

Extended TExchangeRateEntry::convertedAmount() const
{
    return std::round(fRate * fAmount.toExtended() * 10000.0L) / 10000.0L;
}

void TExchangeRateEntry::setConvertedAmount(Extended converted)
{
    if (!fAmount.isZero())
        fRate = converted / fAmount.toExtended();
}

bool TExchangeRateEntry::setRateAsDefault(const TCurrencyExchange &pair, const TCurrency *localCurrency) const
{
    if (!rateAcceptable(fRate))
        return false;
    if (pair.fromCurrency() == localCurrency)
        pair.toCurrency()->setExchangeRate(1.0L / fRate);
    else if (pair.toCurrency() == localCurrency)
        pair.fromCurrency()->setExchangeRate(fRate);
    else
        return false;
    return true;
}

// -- Building the transaction ------------------------------------------------------------------------

void advanceChequeNumber(TAccount &account, TWorkTransItem &workItem)
{
    int n = 0;
    if (workItem.amount.isPositive() || !account.isChequing() || !tryStrToIntExact(workItem.reference, n))
        return;
    if (n < 0 || n >= TAccount::maxNextChequeNumber)
        return;
    if (account.nextChequeNumber() < n + 1)
        account.setNextChequeNumber(n + 1);
    workItem.reference = QString::number(n + 1);
}

void inheritExchangeRates(TWorkTransItems &workItems, const TTransaction *original)
{
    if (!original)
        return;
    for (int i = 0; i < workItems.count(); ++i) {
        TWorkTransItem &work = *workItems.getWorkItem(i);
        if (const TTransItem *item = original->transItemForOwner(work.owner); item && item->isExchange())
            work.exchangeRate = item->exchangeRate();
    }
}

namespace {

/// The edited object's item of the owner that holds the same amount at the same rate: its
/// amount in the owner's currency stands as it was booked.
const TTransItem *unchangedOriginalItem(const TTransaction *original, const TTransItemOwner *owner, Money amount,
                                        Extended rate)
{
    if (!original)
        return nullptr;
    for (int i = 0; i < original->transItemCount(); ++i) {
        const TTransItem *item = original->getTransItem(i);
        if (item->owner() == owner && item->isExchange() && item->amountInTransCcy() == amount
            && item->exchangeRate() == rate)
            return item;
    }
    return nullptr;
}

} // namespace

void createTransItems(TTransaction &transaction, const TTransactionBuild &build, TWorkTransItems &workItems)
{
    const bool booked = build.group == TTransGroup::tgRegular || build.group == TTransGroup::tgPendingTrans;
    for (int i = 0; i < workItems.count(); ++i) {
        TWorkTransItem &work = *workItems.getWorkItem(i);
        if (!work.owner)
            continue;
        std::unique_ptr<TTransItem> item = newTransItemFor(*work.owner);
        if (!item)
            continue;
        item->setOwner(work.owner);
        item->setAmount(work.amount);
        if (isAccountOwner(work.owner))
            item->setReference(work.reference);
        TCurrency *ccy = ownerCurrency(work.owner, build.localCurrency);
        if (booked && ccy != build.currency) {
            const TCurrencyExchange *pair =
                build.exchanges ? build.exchanges->exchangeForCurrencies(build.currency, ccy) : nullptr;
            const Extended rate = pair ? pair->exchangeRate() : getExchangeRate(build.currency, ccy, build.localCurrency);
            auto token = TExchangeToken::createWith(rate, work.amount);
            const TTransItem *unchanged = unchangedOriginalItem(build.original, work.owner, work.amount, rate);
            item->setAmount(unchanged ? unchanged->amount() : token->amountInOwnerCcy(work.owner->context().currencyDecimals()));
            item->setExchangeToken(std::move(token));
        }
        if (booked)
            if (TAccount *account = chequeAccount(work.owner))
                advanceChequeNumber(*account, work);
        TTransItem *added = item.get();
        transaction.addTransItem(std::move(item));
        if (added->itemType() == TTransItemType::itPayee) {
            const TTransItem *current = transaction.payeeTransItem();
            if (!current || added->amount().abs() > current->amount().abs())
                transaction.setPayeeTransItem(added);
        }
    }
}

std::unique_ptr<TTransaction> createTransaction(const TTransactionBuild &build, TWorkTransItems &workItems)
{
    std::unique_ptr<TTransaction> transaction;
    if (build.group == TTransGroup::tgPendingTrans) {
        auto pending = std::make_unique<TPendingTransaction>();
        if (const auto *loaded = dynamic_cast<const TPendingTransaction *>(build.original)) {
            pending->setCreationTime(loaded->creationTime());
            pending->setSource(loaded->source());
        }
        transaction = std::move(pending);
    } else {
        transaction = std::make_unique<TTransaction>();
    }
    transaction->setDate(build.date.dateOnly());
    transaction->setDescription(build.description);
    transaction->setCcy(build.currency);
    createTransItems(*transaction, build, workItems);
    if (build.group == TTransGroup::tgRegular) {
        transaction->createImplicitAccountTransItems();
        transaction->clearInternalTransfers();
    }
    return transaction;
}

// -- Checks ------------------------------------------------------------------------------------------

QString splitBalanceMessage(const TSplitItems &rows)
{
    if (rows.totalTo() != rows.totalFrom())
        return QStringLiteral("Unbalanced transaction items, please review your entries.");
    if (rows.totalFrom().isZero())
        return QStringLiteral("A transaction must have at least one 'From' and one 'To' item.");
    return {};
}

QString missingItemMessage(TTransGroup group)
{
    return QStringLiteral("Transaction ")
        + (group == TTransGroup::tgTemplate ? QStringLiteral("templates") : QStringLiteral("schedules"))
        + QStringLiteral(" must have at least one account or category item.");
}

QString repeatCycleMessage(bool isSeries, int occurrences, bool &question)
{
    question = false;
    if (!isSeries) {
        if (occurrences > 0)
            return {};
        question = true;
        return QStringLiteral("A transaction schedule should generate at least 1 transaction.\r\n"
                              "This one will not generate any according to its current repeat cycle.\r\n\r\n"
                              "Continue as is?");
    }
    if (occurrences >= 2)
        return {};
    return QStringLiteral("A transaction series consists of at least 2 transactions, but the current repeat cycle "
                          "settings would ")
        + (occurrences == 1 ? QStringLiteral("produce only one.") : QStringLiteral("not produce any."))
        + QStringLiteral("\r\n\r\nPlease review your entries and try again.");
}

} // namespace orvella
