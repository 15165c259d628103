#include "TransItemOwner.h"

#include "BooksContext.h"
#include "CommonUnit.h"
#include "Names.h"
#include "NameCompare.h"
#include "OwnerSlots.h"
#include "Transaction.h"
#include "TransItem.h"

#include <algorithm>

namespace orvella {
namespace {

TDate itemDate(const TTransItem *item) { return item->transaction()->date(); }

} // namespace

void TRunningTotals::add(const TTransItem &item)
{
    const Money amount = item.amount();
    if (amount >= Money())
        inflow += amount;
    else
        outflow -= amount;
    const TTransItemType kind = item.itemType();
    if ((kind == TTransItemType::itAccount || kind == TTransItemType::itSubAccount)
        && static_cast<const TCustomAccountTransItem &>(item).cleared())
        clearBal += amount;
}

// -- TTransItemOwner -----------------------------------------------------------------------------

TTransItemOwner::TTransItemOwner(TBooksContext &context) : fContext(context), fSlot(TOwnerSlots::take(this)) {}

TTransItemOwner::~TTransItemOwner() { TOwnerSlots::give(fSlot); }

void TTransItemOwner::setRecalcIndex(int index)
{
    if (!fNeedsRecalc || index < fRecalcIndex)
        fRecalcIndex = index;
    fNeedsRecalc = true;
}

TCurrency *TTransItemOwner::ccy() const { return fContext.localCurrency(); }

bool TTransItemOwner::isNotInUse() const
{
    return fItems.empty() && fPendingTransCount == 0 && fScheduleCount == 0 && fTemplateCount == 0
        && fImportMappingCount == 0;
}

QString TTransItemOwner::displayName() const { return escapeAmpersands(fName); }

QString TTransItemOwner::fullDisplayName() const { return escapeAmpersands(fullName()); }

QString TTransItemOwner::typeIdent() const { return Names::ownerTypeIdent(ownerType()); }

int TTransItemOwner::nearestTransItemIndexByDate(TDate date) const
{
    const auto it = std::partition_point(fItems.begin(), fItems.end(),
                                         [date](const TTransItem *item) { return itemDate(item) < date; });
    return static_cast<int>(it - fItems.begin());
}

int TTransItemOwner::indexOfTransItem(const TTransItem *transItem) const
{
    const TDate date = itemDate(transItem);
    for (int i = nearestTransItemIndexByDate(date); i < transItemCount(); ++i) {
        if (fItems[static_cast<std::size_t>(i)] == transItem)
            return i;
        if (itemDate(fItems[static_cast<std::size_t>(i)]) > date)
            break;
    }
    // Not among the items of its date: moved out of date order, or not here at all.
    const auto it = std::find(fItems.begin(), fItems.end(), transItem);
    return it == fItems.end() ? -1 : static_cast<int>(it - fItems.begin());
}

int TTransItemOwner::insertIndexForTransItem(const TTransItem *transItem) const
{
    // Dates are whole days: the lower bound of the next day is the end of this one.
    return nearestTransItemIndexByDate(itemDate(transItem).addDays(1));
}

int TTransItemOwner::placeTransItem(TTransItem *transItem)
{
    const int index = insertIndexForTransItem(transItem);
    fItems.insert(fItems.begin() + index, transItem);
    transItem->setOwner(this);
    setRecalcIndex(index);
    return index;
}

void TTransItemOwner::deleteTransItem(TTransItem *transItem)
{
    const int index = indexOfTransItem(transItem);
    if (index >= 0)
        deleteTransItemAtIndex(index);
}

void TTransItemOwner::deleteTransItemAtIndex(int index)
{
    fItems.erase(fItems.begin() + index);
    setRecalcIndex(index);
}

void TTransItemOwner::replaceTransItem(TTransItem *oldTransItem, TTransItem *newTransItem)
{
    const int index = indexOfTransItem(oldTransItem);
    if (index < 0) {
        // The old item was never here: the new one still must not be lost.
        TTransItemOwner::placeTransItem(newTransItem);
        return;
    }
    fItems[static_cast<std::size_t>(index)] = newTransItem;
    newTransItem->setOwner(this);
    setRecalcIndex(index);
}

bool TTransItemOwner::moveTransItem(TTransItem *source, TTransItem *dest, TDate periodEndDate)
{
    const int from = indexOfTransItem(source);
    int to = dest ? indexOfTransItem(dest) : nearestTransItemIndexByDate(periodEndDate);
    if (from < 0 || to < 0)
        return false;
    if (from < to)
        --to; // the item lands just before `dest`
    if (from == to)
        return false;
    fItems.erase(fItems.begin() + from);
    fItems.insert(fItems.begin() + to, source);
    setRecalcIndex(std::min(from, to));
    return true;
}

void TTransItemOwner::recalc() const
{
    const int count = transItemCount();
    if (!fNeedsRecalc && fTotalledCount == count)
        return;
    // Lists appended to as they are read are totalled from where the totals end.
    const int stale = std::min(fNeedsRecalc ? fRecalcIndex : count, fTotalledCount);
    const int start = std::clamp(stale, 0, count);
    int block = start / totalsStride;
    if (block >= static_cast<int>(fKeptTotals.size()))
        block = 0;
    fKeptTotals.resize(static_cast<std::size_t>(count / totalsStride + 1));
    TRunningTotals totals = block == 0 ? startingTotals() : fKeptTotals[static_cast<std::size_t>(block)];
    for (int i = block * totalsStride; i < count; ++i) {
        if (i % totalsStride == 0)
            fKeptTotals[static_cast<std::size_t>(i / totalsStride)] = totals;
        totals.add(*fItems[static_cast<std::size_t>(i)]);
    }
    if (count % totalsStride == 0)
        fKeptTotals.back() = totals;
    fTotalledCount = count;
    fLastTotalsIndex = -1;
    fNeedsRecalc = false;
}

TRunningTotals TTransItemOwner::totalsAfter(int index) const
{
    recalc();
    if (index < 0)
        return fKeptTotals.empty() ? startingTotals() : fKeptTotals.front();
    const int blockStart = index / totalsStride * totalsStride;
    int from = blockStart;
    TRunningTotals totals = fKeptTotals[static_cast<std::size_t>(index / totalsStride)];
    if (fLastTotalsIndex >= 0 && fLastTotalsIndex <= index && fLastTotalsIndex >= blockStart - 1) {
        from = fLastTotalsIndex + 1;
        totals = fLastTotals;
    }
    for (int i = from; i <= index; ++i)
        totals.add(*fItems[static_cast<std::size_t>(i)]);
    fLastTotalsIndex = index;
    fLastTotals = totals;
    return totals;
}

TRunningTotals TTransItemOwner::totalsAfter(const TTransItem &item) const
{
    // Rows are read one after another: the item is most often the one after the last asked for.
    int index = -1;
    for (const int guess : {fLastTotalsIndex, fLastTotalsIndex + 1}) {
        if (guess >= 0 && guess < transItemCount() && fItems[static_cast<std::size_t>(guess)] == &item)
            index = guess;
    }
    if (index < 0)
        index = indexOfTransItem(&item);
    return index < 0 ? totalsAfter(-1) : totalsAfter(index);
}

int TTransItemOwner::add(TTransItem *transItem)
{
    fItems.push_back(transItem);
    return lastIndex();
}

void TTransItemOwner::insertAtIndex(int index, TTransItem *transItem)
{
    fItems.insert(fItems.begin() + index, transItem);
}

void TTransItemOwner::setTransItem(int index, TTransItem *transItem) { fItems[static_cast<std::size_t>(index)] = transItem; }

void TTransItemOwner::clear() { fItems.clear(); }

bool TTransItemOwner::acceptedCharacter(QChar c)
{
    return c != u'[' && c != u']' && c != u':' && c != u'\\';
}

bool TTransItemOwner::isValidName(const QString &name)
{
    return std::all_of(name.begin(), name.end(), acceptedCharacter);
}

// -- TTransItemOwners ----------------------------------------------------------------------------

TTransItemOwners::~TTransItemOwners() = default;

TTransItemOwner *TTransItemOwners::itemByName(const QString &name) const
{
    const auto it = std::partition_point(fList.begin(), fList.end(),
                                         [&name](const auto &owner) { return compareText(owner->name(), name) < 0; });
    return it != fList.end() && compareText((*it)->name(), name) == 0 ? it->get() : nullptr;
}

int TTransItemOwners::indexByName(const QString &name) const
{
    int lo = 0;
    int hi = lastIndex();
    int mid = -1;
    while (lo <= hi) {
        mid = (lo + hi) / 2;
        const int c = compareStr(getItemAtIndex(mid)->name(), name);
        if (c < 0)
            lo = mid + 1;
        else if (c > 0)
            hi = mid - 1;
        else
            return mid;
    }
    return mid;
}

int TTransItemOwners::indexOf(const TTransItemOwner *owner) const
{
    if (!owner)
        return -1;
    // Owners of equal names (regardless of case) stand together: look there first.
    const QString &name = owner->name();
    auto it = std::partition_point(fList.begin(), fList.end(),
                                   [&name](const auto &o) { return compareText(o->name(), name) < 0; });
    for (; it != fList.end() && compareText((*it)->name(), name) == 0; ++it)
        if (it->get() == owner)
            return static_cast<int>(it - fList.begin());
    // An owner renamed behind the list's back, or a list read out of order.
    const auto found = std::find_if(fList.begin(), fList.end(), [owner](const auto &o) { return o.get() == owner; });
    return found == fList.end() ? -1 : static_cast<int>(found - fList.begin());
}

int TTransItemOwners::placeitem(std::unique_ptr<TTransItemOwner> owner)
{
    const QString &name = owner->name();
    const auto it = std::partition_point(fList.begin(), fList.end(),
                                         [&name](const auto &o) { return compareText(o->name(), name) <= 0; });
    const int index = static_cast<int>(it - fList.begin());
    fList.insert(it, std::move(owner));
    return index;
}

int TTransItemOwners::renameItem(TTransItemOwner &owner, const QString &newName)
{
    const int index = indexOf(&owner);
    if (index < 0)
        return -1;
    std::unique_ptr<TTransItemOwner> taken = deleteitemAtIndex(index);
    taken->setName(newName);
    return placeitem(std::move(taken));
}

void TTransItemOwners::freeItem(TTransItemOwner &owner)
{
    const int index = indexOf(&owner);
    if (index >= 0)
        fList.erase(fList.begin() + index);
}

void TTransItemOwners::freeItems(const std::vector<TTransItemOwner *> &owners)
{
    for (TTransItemOwner *owner : owners)
        if (owner)
            freeItem(*owner);
}

int TTransItemOwners::addItem(std::unique_ptr<TTransItemOwner> owner)
{
    fList.push_back(std::move(owner));
    return lastIndex();
}

void TTransItemOwners::insertItemAtIndex(int index, std::unique_ptr<TTransItemOwner> owner)
{
    fList.insert(fList.begin() + index, std::move(owner));
}

std::unique_ptr<TTransItemOwner> TTransItemOwners::deleteitemAtIndex(int index)
{
    std::unique_ptr<TTransItemOwner> owner = std::move(fList[static_cast<std::size_t>(index)]);
    fList.erase(fList.begin() + index);
    return owner;
}

} // namespace orvella
