#include "ImportOwnerLists.h"

#include "model/Account.h"
#include "model/Category.h"
#include "model/NameCompare.h"
#include "model/Payee.h"

#include <QComboBox>

namespace orvella {

namespace {

QVariant ownerData(const TTransItemOwner *owner)
{
    return QVariant::fromValue(static_cast<void *>(const_cast<TTransItemOwner *>(owner)));
}

void addCategories(QComboBox &combo, const TCategories &categories, const std::function<bool(const TCategory &)> &keep)
{
    for (int i = 0; i < categories.count(); ++i) {
        auto *category = static_cast<TCategory *>(categories.getItemAtIndex(i));
        if (keep(*category))
            combo.addItem(category->fullName(), ownerData(category));
        addCategories(combo, category->categories(), keep);
    }
}

void finish(QComboBox &combo, const QString &lastEntry, const TTransItemOwner *selected)
{
    if (!lastEntry.isEmpty())
        combo.addItem(lastEntry);
    const int index = selected ? comboIndexOf(combo, selected) : -1;
    combo.setCurrentIndex(index >= 0 ? index : (combo.count() > 0 ? 0 : -1));
}

} // namespace

TTransItemOwner *comboOwner(const QComboBox &combo, int index)
{
    if (index < 0 || index >= combo.count())
        return nullptr;
    return static_cast<TTransItemOwner *>(combo.itemData(index).value<void *>());
}

int comboIndexOf(const QComboBox &combo, const TTransItemOwner *owner)
{
    return owner ? combo.findData(ownerData(owner)) : -1;
}

void fillAccountCombo(QComboBox &combo, const TAccounts &accounts, const QString &lastEntry, const TTransItemOwner *selected,
                      const std::function<bool(const TTransItemOwner &)> &keep)
{
    combo.clear();
    for (int i = 0; i < accounts.count(); ++i) {
        TTransItemOwner *account = accounts.getItemAtIndex(i);
        if (!keep || keep(*account))
            combo.addItem(account->name(), ownerData(account));
    }
    finish(combo, lastEntry, selected);
}

void fillCategoryCombo(QComboBox &combo, const TCategories &categories, const std::function<bool(const TCategory &)> &keep,
                       const QString &lastEntry, const TTransItemOwner *selected)
{
    combo.clear();
    addCategories(combo, categories, keep);
    finish(combo, lastEntry, selected);
}

void fillPayeeCombo(QComboBox &combo, const TPayees &payees, const QString &lastEntry)
{
    combo.clear();
    for (int i = 0; i < payees.count(); ++i)
        combo.addItem(payees.getItemAtIndex(i)->name(), ownerData(payees.getItemAtIndex(i)));
    finish(combo, lastEntry, nullptr);
}

bool isTrackingLeaf(const TCategory &category) { return category.isTracking() && !category.isGroup(); }

bool isLeafCategory(const TCategory &category) { return category.categories().count() == 0 && !category.isGroup(); }

int insertOwnerBeforeLast(QComboBox &combo, const QString &text, TTransItemOwner *owner)
{
    int index = comboIndexOf(combo, owner);
    if (index < 0) {
        int end = combo.count();
        if (end > 0 && !comboOwner(combo, end - 1))
            --end;
        index = 0;
        while (index < end && compareText(combo.itemText(index), text) <= 0)
            ++index;
        combo.insertItem(index, text, ownerData(owner));
    }
    combo.setCurrentIndex(index);
    return index;
}

} // namespace orvella
