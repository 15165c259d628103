#pragma once

#include "model/DateRange.h"
#include "model/Money.h"

#include <QString>

#include <optional>

class QTreeWidgetItem;

namespace orvella {

class TMainTransList;
class TOwnerTree;
class TTransaction;
class TTransItem;
class TTransItemOwner;

/// What a search looks at.
enum class TSearchField { description, amount, code };

/// One search: the field and the confirmed value.
struct TFindQuery
{
    TSearchField field = TSearchField::description;
    /// The value in upper case (ASCII letters only).
    QString text;
    /// For amount searches, the absolute value sought.
    Money amount;

    bool matches(const TTransaction &transaction) const;
};

/// Upper case of the ASCII letters a to z only, as searches compare.
QString asciiUpper(const QString &text);

/// Walks the rows of the main transaction list, or the items of the owners of one branch of the
/// tree within a period, for the next or previous transaction that a query matches.
class TTransFinder
{
public:
    /// `hiddenClearTrans`: the reconcilable register hides cleared items, so a cleared item of
    /// an account is never found.
    TTransFinder(const TOwnerTree &tree, const TDateRange &range, bool hiddenClearTrans);

    /// The row after (before) `row` whose transaction matches, or -1.
    static int findRow(const TMainTransList &list, const TFindQuery &query, int row, bool backward);

    struct Found
    {
        TTransItemOwner *owner = nullptr;
        int index = -1;
        TTransItem *item = nullptr;
    };
    /// From the item at `index` of `owner`, one step, then on until a match. With `allOwners`
    /// the search goes on through the other owners of the branch.
    std::optional<Found> find(TTransItemOwner &owner, int index, bool allOwners, bool backward,
                              const TFindQuery &query) const;
    /// From the first (last) item in the period of the owner, or of the branch's first (last)
    /// owner with `allOwners`.
    std::optional<Found> findFromEdge(TTransItemOwner &owner, bool allOwners, bool backward,
                                      const TFindQuery &query) const;

    /// The position just before the first item on or after the period's start (-1 without one).
    int indexBeforePeriod(const TTransItemOwner &owner) const;
    /// The position just after the last item up to the period's end (the count without one).
    int indexAfterPeriod(const TTransItemOwner &owner) const;

private:
    /// Whether the item has a row in its owner's register, where it can be shown.
    bool shown(const TTransItemOwner &owner, const TTransItem &item) const;
    TTransItemOwner *nextOwner(TTransItemOwner &owner, bool backward) const;
    TTransItemOwner *edgeOwner(TTransItemOwner &owner, bool backward) const;
    bool step(TTransItemOwner *&owner, int &index, bool allOwners, bool backward) const;

    const TOwnerTree &fTree;
    TDateRange fRange;
    bool fHiddenClearTrans;
};

} // namespace orvella
