#pragma once

// What every reader of a book, of any version, checks and does alike: damage, stored
// enumerations, the sum of the amounts' sizes, the stored currency index, the payee item of a
// transaction, an item's kind by its owner, and the owner lists put back in name order.

#include "model/CommonTypes.h"
#include "model/Money.h"

#include <QStringList>

#include <cstdint>

namespace orvella {

class TCurrencies;
class TCurrency;
class TTransItem;
class TTransItemOwner;
class TTransItemOwners;

/// Raises `EDataFileDamage` with `what`.
[[noreturn]] void dataFileDamage(const char *what);

/// The enumeration value of a stored ordinal; damage when it has none.
template <typename E> E storedEnum(int ordinal)
{
    E value{};
    if (!enumFromOrd(ordinal, value))
        dataFileDamage("enumeration value out of range");
    return value;
}

/// Adds up the sizes of the amounts read: a book whose amounts together exceed what the books
/// can add is damage, since some sum of them would overflow.
class TAmountTally
{
public:
    Money counted(Money amount);

private:
    std::int64_t fMagnitudes = 0;
};

/// The currency at a stored index; damage when there is none.
TCurrency *storedCurrency(const TCurrencies &currencies, int index);

/// A payee item takes the transaction's payee place when there is none yet, or when its amount
/// is strictly larger in magnitude; on a tie the item read first stays.
void offerPayeeItem(TTransItem *&current, TTransItem *candidate);

/// The kind of item an owner holds; `itUnknown` for an owner of no known kind.
TTransItemType itemKindOf(const TTransItemOwner &owner);

/// The lines of a stored text, each ended by CR LF, LF or CR (the last may have no end).
QStringList splitLines(const QString &text);

/// Re-sorts an owner list stably by the program's collator: the stored order came from whatever
/// program wrote the file, and every later lookup is a binary search in this order.
void sortOwnersByName(TTransItemOwners &owners);

} // namespace orvella
