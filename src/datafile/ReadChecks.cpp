#include "ReadChecks.h"

#include "FileStream.h"

#include "model/Currency.h"
#include "model/NameCompare.h"
#include "model/TransItem.h"
#include "model/TransItemOwner.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace orvella {

void dataFileDamage(const char *what) { throw EDataFileDamage(what); }

Money TAmountTally::counted(Money amount)
{
    if (__builtin_add_overflow(fMagnitudes, amount.abs().raw(), &fMagnitudes))
        dataFileDamage("amounts beyond what the books can add up");
    return amount;
}

TCurrency *storedCurrency(const TCurrencies &currencies, int index)
{
    if (index < 0 || index >= currencies.count())
        dataFileDamage("currency index out of range");
    return currencies.getItem(index);
}

void offerPayeeItem(TTransItem *&current, TTransItem *candidate)
{
    if (!current || candidate->amount().abs() > current->amount().abs())
        current = candidate;
}

TTransItemType itemKindOf(const TTransItemOwner &owner)
{
    switch (owner.ownerType()) {
    case TItemOwnerType::otAccount: return TTransItemType::itAccount;
    case TItemOwnerType::otSubAccount: return TTransItemType::itSubAccount;
    case TItemOwnerType::otCategory: return TTransItemType::itCategory;
    case TItemOwnerType::otPayee: return TTransItemType::itPayee;
    default: return TTransItemType::itUnknown;
    }
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

void sortOwnersByName(TTransItemOwners &owners)
{
    std::vector<std::unique_ptr<TTransItemOwner>> all;
    all.reserve(static_cast<std::size_t>(owners.count()));
    while (owners.count() > 0)
        all.push_back(owners.deleteitemAtIndex(owners.lastIndex()));
    std::reverse(all.begin(), all.end());
    std::stable_sort(all.begin(), all.end(),
                     [](const auto &a, const auto &b) { return compareText(a->name(), b->name()) < 0; });
    for (auto &owner : all)
        owners.addItem(std::move(owner));
}

} // namespace orvella
