#pragma once

// Archives: the transactions up to a cut-off date, with the owners and budget entries they need,
// written into a file of their own, and then taken out of the open books, whose accounts open
// the day after the cut-off with the balances carried forward.

#include "DataFileWriter.h"

#include "model/Date.h"

#include <QString>

namespace orvella {

class Books;
class TBudgetEntry;

/// The number of regular transactions dated on or before the cut-off.
int archiveTransCountAsOf(const Books &books, TDate cutoffDate);

/// Why the books cannot be archived up to the cut-off, or empty: an item dated on or before it
/// whose account or sub-account opens after it would leave its owner's list pointing nowhere.
QString archiveRefusal(Books &books, TDate cutoffDate);

/// Where a budget entry starting on or before the cut-off starts again after it, by its
/// frequency.
TDate budgetStartAfterCutoff(const TBudgetEntry &entry, TDate cutoffDate);

/// Writes the part of the books up to the cut-off as the blocks of an archive file: no
/// reference codes, mappings, pending transactions, schedules or templates, the secrets of
/// accounts and payees left out, the archived account items cleared. Changes nothing in the
/// books but the owners' numbering and the transactions' IDs, which every save sets anew.
class TArchiveWriter : public TDataFileWriter
{
public:
    TArchiveWriter(TFileWriter &out, Books &books, TDate cutoffDate, int transCount);

    /// The archive's own header: `header` holds the open file's, whose cut-off stays in it.
    void fillArchiveHeader(THeaderRec &header) const;
    void writeArchiveBlocks();

private:
    void writeArchivedAccount(TAccount &account);
    void writeArchivedSubAccount(TSubAccount &subAccount);
    void writeArchivedCategory(TCategory &category);
    void writeArchivedPayee(TPayee &payee);
    void writeArchivedItems(const TTransItemOwner &owner, int count, bool accountItems);
    void writeArchivedCardAndOnline(const TCustomAccount &account, bool card, bool online);

    TDate fCutoffDate;
    int fTransCount;
    QStringList fNoReferenceCodes;
};

/// Takes what an archive up to the cut-off holds out of the books: the first `transCount`
/// transactions on or before it go with their items, archived accounts and sub-accounts open the
/// day after it on the balance carried forward, the budget entries of used categories start
/// again after it or go when they end by then.
void removeArchivedPart(Books &books, TDate cutoffDate, int transCount);

} // namespace orvella
