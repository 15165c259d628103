#pragma once

#include "Money.h"

#include <QString>

#include <memory>
#include <vector>

namespace orvella {

class TTransItemOwner;

/// An editable copy of one transaction item: the transaction editor works on these, and the real
/// items are only rebuilt when the user confirms.
class TWorkTransItem
{
public:
    /// Signed amount in the transaction's currency.
    Money amount;
    /// Owner-currency units per transaction-currency unit.
    Extended exchangeRate = 1.0L;
    TTransItemOwner *owner = nullptr;
    /// Cheque number or other reference of an account or sub-account row.
    QString reference;

    std::unique_ptr<TWorkTransItem> clone() const { return std::make_unique<TWorkTransItem>(*this); }
};

/// The editor's owning list of work items.
class TWorkTransItems
{
public:
    int count() const { return static_cast<int>(fList.size()); }
    int lastIndex() const { return count() - 1; }
    TWorkTransItem *getWorkItem(int index) const { return fList[static_cast<std::size_t>(index)].get(); }

    int add(std::unique_ptr<TWorkTransItem> workItem);
    void insert(int index, std::unique_ptr<TWorkTransItem> workItem);
    /// Takes the work item out of the list; the caller owns it.
    std::unique_ptr<TWorkTransItem> remove(int index);
    /// Puts the work item at the position and hands back the one that stood there.
    std::unique_ptr<TWorkTransItem> setWorkItem(int index, std::unique_ptr<TWorkTransItem> workItem);
    /// Frees every work item and empties the list.
    void freeItems() { fList.clear(); }

private:
    std::vector<std::unique_ptr<TWorkTransItem>> fList;
};

} // namespace orvella
