#pragma once

// What the benchmarks share: generated books, a host and questions that need no user, and the
// figures they print.

#include "datafile/DataFileHost.h"
#include "model/Questions.h"

#include <QElapsedTimer>
#include <QString>

namespace orvella {

class Books;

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

/// The process's peak resident memory so far.
long peakMemoryMiB();
double seconds(const QElapsedTimer &timer);

} // namespace bench
} // namespace orvella
