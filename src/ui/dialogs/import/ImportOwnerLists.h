#pragma once

#include <QString>

#include <functional>

class QComboBox;

namespace orvella {

class TAccounts;
class TCategories;
class TCategory;
class TPayees;
class TTransItemOwner;

// The owner lists of the import, export and import-mapping windows. Every item carries its owner
// as item data (the owner's address as `void *`); an optional last entry such as "< New Account >"
// carries none.

/// The owner an item carries; nullptr for a closing entry.
TTransItemOwner *comboOwner(const QComboBox &combo, int index);
int comboIndexOf(const QComboBox &combo, const TTransItemOwner *owner);

/// Every account in list order (those that `keep` accepts), then `lastEntry` when not empty;
/// `selected` (else the first item) is chosen.
void fillAccountCombo(QComboBox &combo, const TAccounts &accounts, const QString &lastEntry, const TTransItemOwner *selected,
                      const std::function<bool(const TTransItemOwner &)> &keep = {});
/// The categories that `keep` accepts by full name, walking the tree depth first in list order.
void fillCategoryCombo(QComboBox &combo, const TCategories &categories, const std::function<bool(const TCategory &)> &keep,
                       const QString &lastEntry, const TTransItemOwner *selected);
void fillPayeeCombo(QComboBox &combo, const TPayees &payees, const QString &lastEntry);

/// Tracking categories that are not groups: where imported counter sides go.
bool isTrackingLeaf(const TCategory &category);
/// Categories without children: what an import mapping points to.
bool isLeafCategory(const TCategory &category);

/// Inserts the owner by `text` in name order among the items before a closing entry (one without
/// owner at the end), and selects it. Answers its index.
int insertOwnerBeforeLast(QComboBox &combo, const QString &text, TTransItemOwner *owner);

} // namespace orvella
