#pragma once

// What the benchmarks share: generated books, a host and questions that need no user, and the
// figures they print.

#include "app/FileChoices.h"
#include "datafile/DataFileHost.h"
#include "model/Questions.h"
#include "model/TransItemOwner.h"

#include <QElapsedTimer>
#include <QString>

#include <memory>

namespace orvella {

class Books;
class TOrvellaDataSet;
struct TStartupContext;

namespace bench {

/// The password of the encrypted benchmark files.
QString benchPassword();

/// Answers for the data set: US Dollar by name, the bench password when its digest matches.
class BenchHost : public TDataFileHost
{
public:
    QString currencyNameForCode(const QString &code) const override;
    QString requestFilePassword(const TDigest &digest, const QString &fileName) override;
    int homeNodeIndex() const override { return 0; }
    QString localCurrencyForLegacyFile(const QString &) override { return {}; }
    void setBackupLocation(const QString &) override {}
};

/// A new owner of that name, placed in `list`.
template <typename Owner> Owner &addOwner(Books &books, TTransItemOwners &list, const QString &name)
{
    auto owner = std::make_unique<Owner>(books);
    owner->setName(name);
    Owner &result = *owner;
    list.placeitem(std::move(owner));
    return result;
}

/// Every question is answered No and printed, so nothing waits for a user.
class PrintedQuestions : public Questions
{
public:
    int showMessage(const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons, int helpContext) override;
};

/// Ten years of a household's books from 1 January 2015: 8 accounts, 60 categories (10 of
/// them income) and 400 payees; each transaction an expense or income of three items, every
/// tenth a transfer between two accounts. With `busiestShare` percent of the transactions go to
/// "Account 0", the rest spread over all eight. The same count always gives the same books.
void generateBooks(Books &books, int transactionCount, int busiestShare = 0);

/// A household's book of `transactionCount` transactions from 1 January 2005 to 31 December 2024,
/// in the proportions of a real household's books: 12 accounts in three currencies (7
/// sub-accounts), 79 categories on three levels (10 of them income) with budget entries, payees
/// growing with the book, expenses, incomes, transfers and splits, items in sub-accounts and
/// foreign-currency items with exchange tokens, reference codes and cheque numbers, descriptions
/// that repeat, cleared marks, and at most 200 pending transactions, 100 schedules (due from
/// 2026) and 50 templates.
/// `householdBusiestAccount` holds about half the transactions. The same count always gives the
/// same book.
void generateHouseholdBook(TOrvellaDataSet &dataSet, int transactionCount);
/// The name of the account that most of the household's transactions go through.
QString householdBusiestAccount();

/// Opens no file and asks for no name; a password request is answered with the bench password.
class BenchFileChoices : public FileChoices
{
public:
    QString selectFileToOpen(const QString &) override { return {}; }
    QString selectFileToSaveAs(const QString &, const QString &) override { return {}; }
    TPasswordRequest requestFilePassword(const TPasswordCheck &check, const QString &fileName) override;
    void showDelay(int) override {}
    QString selectLegacyLocalCurrency(const QStringList &, int, const QString &) override { return {}; }
};

/// The start of the program with `file` on its command line, its preferences and single-instance
/// guard in `folder`, a 1440 x 870 work area in the United States on 15 January 2025.
TStartupContext startupContext(const QString &file, const QString &folder, Questions &questions, FileChoices &choices);

/// The process's peak resident memory so far: its program's own, from its start.
long peakMemoryMiB();
double seconds(const QElapsedTimer &timer);

} // namespace bench
} // namespace orvella
