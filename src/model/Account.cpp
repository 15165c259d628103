#include "Account.h"

#include "AccountType.h"
#include "BooksContext.h"
#include "CommonUnit.h"
#include "Currency.h"
#include "NameCompare.h"
#include "Transaction.h"
#include "TransItem.h"

#include <algorithm>
#include <limits>

namespace orvella {

// ---------------------------------------------------------------------------------------------
// TCustomAccount

TCustomAccount::TCustomAccount(TBooksContext &context) : TTransItemOwner(context) {}

void TCustomAccount::setOpeningBalance(Money value)
{
    if (value == fOpeningBalance)
        return;
    fOpeningBalance = value;
    setRecalcIndex(0);
}

QString TCustomAccount::openingBalanceDateAsString(const QString &shortDateFormat, const TFormatSettings &settings) const
{
    return formatDateTime(shortDateFormat, fOpeningBalanceDate, settings);
}

int TCustomAccount::insertIndexForTransItem(const TTransItem *transItem) const
{
    if (!transItem->amount().isPositive())
        return TTransItemOwner::insertIndexForTransItem(transItem);
    // Each day lists its inflows first: after the day's inflows, before its first other item.
    const TDate date = transItem->transaction()->date();
    int index = nearestTransItemIndexByDate(date);
    while (index < transItemCount()) {
        const TTransItem *item = getTransItem(index);
        if (item->transaction()->date() != date || !item->amount().isPositive())
            break;
        ++index;
    }
    return index;
}

int TCustomAccount::placeTransItem(TTransItem *transItem)
{
    const int index = TTransItemOwner::placeTransItem(transItem);
    const TDate date = transItem->transaction()->date();
    if (fOpeningBalanceDate > date)
        fOpeningBalanceDate = date;
    return index;
}

TRunningTotals TCustomAccount::startingTotals() const
{
    TRunningTotals totals;
    if (fOpeningBalance >= Money())
        totals.inflow = fOpeningBalance;
    else
        totals.outflow = -fOpeningBalance;
    totals.clearBal = fOpeningBalance;
    return totals;
}

TCustomAccountTransItem *TCustomAccount::getItem(int index) const
{
    return static_cast<TCustomAccountTransItem *>(getTransItem(index));
}

TCustomAccount::SummaryFigures TCustomAccount::getSummaryFigures(const TDateRange &dateRange)
{
    recalc();
    SummaryFigures f;
    f.startBal = fOpeningBalance;
    f.endBal = fOpeningBalance;
    // The running totals of accounts include the opening balance; the period's flows do not.
    auto takeOutOpeningBalance = [&] {
        if (fOpeningBalance >= Money())
            f.inflow -= fOpeningBalance;
        else
            f.outflow += fOpeningBalance;
    };
    if (transItemCount() == 0)
        return f;
    if (dateRange.isWholeHistory()) {
        const TRunningTotals last = totalsAfter(lastIndex());
        f.inflow = last.inflow;
        f.outflow = last.outflow;
        f.endBal = last.balance();
        takeOutOpeningBalance();
    } else {
        const int c = nearestTransItemIndexByDate(dateRange.endDate.addDays(1));
        if (c > 0) {
            const TRunningTotals last = totalsAfter(c - 1);
            f.endBal = last.balance();
            if (dateRange.startDate > getTransItem(c - 1)->transaction()->date()) {
                f.startBal = last.balance();
            } else {
                f.inflow = last.inflow;
                f.outflow = last.outflow;
                const int d = nearestTransItemIndexByDate(dateRange.startDate);
                if (d == 0) {
                    takeOutOpeningBalance();
                } else {
                    const TRunningTotals previous = totalsAfter(d - 1);
                    f.inflow -= previous.inflow;
                    f.outflow -= previous.outflow;
                    f.startBal = previous.balance();
                }
            }
        }
    }
    f.netFlow = f.inflow - f.outflow;
    return f;
}

// ---------------------------------------------------------------------------------------------
// TSubAccount

TCurrency *TSubAccount::ccy() const
{
    return fAccount ? fAccount->ccy() : TCustomAccount::ccy();
}

QString TSubAccount::fullName() const
{
    return fAccount ? fAccount->name() + QLatin1Char('\\') + name() : name();
}

bool TSubAccount::isChequing() const
{
    return fAccount != nullptr && fAccount->isChequing();
}

int TSubAccount::nextChequeNumber() const
{
    return fAccount ? fAccount->nextChequeNumber() : 0;
}

// ---------------------------------------------------------------------------------------------
// TAccount

TAccount::TAccount(TBooksContext &context) : TCustomAccount(context) {}

TAccount::~TAccount()
{
    context().ownerDestroyed(*this);
    // The type stays in the books' list at zero until unused types are dropped.
    if (fAccountType)
        fAccountType->decreaseAccountCount();
    if (fCurrency)
        fCurrency->decreaseAccountCount();
}

void TAccount::setAccountType(TAccountType *accountType, TAccountTypes &types)
{
    if (accountType == fAccountType)
        return;
    TAccountType *former = fAccountType;
    fAccountType = accountType;
    if (former)
        types.decreaseCountFor(former);
    if (accountType)
        accountType->increaseAccountCount();
}

void TAccount::setCcy(TCurrency *ccy)
{
    if (ccy == fCurrency)
        return;
    if (fCurrency)
        fCurrency->decreaseAccountCount();
    fCurrency = ccy;
    if (fCurrency)
        fCurrency->increaseAccountCount();
}

int TAccount::addSubAccount(std::unique_ptr<TSubAccount> subAccount)
{
    subAccount->setAccount(this);
    return fSubAccounts.addItem(std::move(subAccount));
}

int TAccount::placeSubAccount(std::unique_ptr<TSubAccount> subAccount)
{
    subAccount->setAccount(this);
    return fSubAccounts.placeitem(std::move(subAccount));
}

void TAccount::insertSubAccountAtIndex(int index, std::unique_ptr<TSubAccount> subAccount)
{
    subAccount->setAccount(this);
    fSubAccounts.insertItemAtIndex(index, std::move(subAccount));
}

TSubAccount *TAccount::getSubAccountAtIndex(int index) const
{
    return static_cast<TSubAccount *>(fSubAccounts.getItemAtIndex(index));
}

void TAccount::freeSubAccounts(const std::vector<TSubAccount *> &subAccounts)
{
    fSubAccounts.freeItems(std::vector<TTransItemOwner *>(subAccounts.begin(), subAccounts.end()));
}

void TAccount::clearTransItem(TAccountTransItem *transItem, bool cleared)
{
    if (transItem->cleared() == cleared)
        return;
    transItem->setCleared(cleared);
    const int index = indexOfTransItem(transItem);
    if (index >= 0)
        setRecalcIndex(index);
    // The sub-account items that this item carries read their cleared mark from it, so their
    // cleared balances are stale from there on too.
    if (const TTransaction *transaction = transItem->transaction()) {
        for (int i = 0; i < transaction->transItemCount(); ++i) {
            const auto *sub = asSubAccountItem(transaction->getTransItem(i));
            if (!sub || sub->mainTransItem() != transItem || !sub->owner())
                continue;
            const int subIndex = sub->owner()->indexOfTransItem(sub);
            if (subIndex >= 0)
                sub->owner()->setRecalcIndex(subIndex);
        }
    }
}

bool TAccount::isForeign() const
{
    return fCurrency != context().localCurrency();
}

int TAccount::placeTransItem(TTransItem *transItem)
{
    const int index = TCustomAccount::placeTransItem(transItem);
    applyChequeNumberRule(transItem);
    return index;
}

void TAccount::replaceTransItem(TTransItem *oldTransItem, TTransItem *newTransItem)
{
    TCustomAccount::replaceTransItem(oldTransItem, newTransItem);
    applyChequeNumberRule(newTransItem);
}

void TAccount::applyChequeNumberRule(const TTransItem *transItem)
{
    if (transItem->amount().isPositive() || !isChequing())
        return;
    int n = 0;
    if (!tryStrToIntExact(transItem->reference(), n))
        return;
    // The next number never passes what the file can store: a cheque numbered beyond that (or a
    // reference that merely looks like a number) leaves the book alone.
    if (fNextChequeNumber < n && n < maxNextChequeNumber)
        fNextChequeNumber = n + 1;
}

// ---------------------------------------------------------------------------------------------
// TAccounts

TAccount *TAccounts::getAccountAtIndex(int index) const
{
    return static_cast<TAccount *>(getItemAtIndex(index));
}

int TAccounts::freeUnusedAccounts()
{
    int freed = 0;
    for (int i = count() - 1; i >= 0; --i) {
        const TAccount *account = getAccountAtIndex(i);
        if (!account->openingBalance().isZero() || account->isInUse())
            continue;
        bool subAccountInUse = false;
        for (int j = 0; j < account->subAccounts().count() && !subAccountInUse; ++j)
            subAccountInUse = account->subAccounts().getItemAtIndex(j)->isInUse();
        if (subAccountInUse)
            continue;
        deleteitemAtIndex(i); // freed as the returned owner goes
        ++freed;
    }
    return freed;
}

int compareAccountsByType(const TAccount &a, const TAccount &b)
{
    const QString aType = a.accountType() ? a.accountType()->name() : QString();
    const QString bType = b.accountType() ? b.accountType()->name() : QString();
    // The type decides first, so that a type whose name begins another's keeps its accounts
    // together; the name orders within a type.
    if (const int byType = compareStr(aType, bType))
        return byType;
    return compareStr(a.name(), b.name());
}

} // namespace orvella
