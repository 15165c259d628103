#pragma once

#include "datafile/FileStream.h"
#include "datafile/ReadChecks.h"

#include "model/CommonTypes.h"
#include "model/Date.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace orvella {

class Books;
class TAccount;
class TCategory;
class TCurrency;
class TPayee;
class TTransaction;

/// The kind of a transaction of versions 581 and 682.
enum class TTransType1n2 : std::uint8_t { ttIncome1n2 = 0, ttExpense1n2 = 1, ttTransfer1n2 = 2 };

/// What a transaction of versions 581 and 682 keeps beside the transaction it became.
struct TTransactionVer1n2
{
    QString fReference;
    TTransType1n2 fTransType = TTransType1n2::ttIncome1n2;
};

/// Reads a file of versions 581 and 682, after its version number, into books that hold only
/// their local currency, and converts it to the current model. Every stored count, position and
/// value is checked before it is used: whatever the books cannot hold raises `EDataFileDamage`.
class TDataFileReaderVer1n2
{
public:
    TDataFileReaderVer1n2(TFileReader &in, Books &books, int version, TCurrency *localCurrency, TDate fileDay);

    void readBlocks();
    const QStringList &referenceCodes() const { return fReferenceCodes; }

    /// The deepest category tree a file may hold.
    static constexpr int maxDepth = 64;

private:
    void readTransactions(std::int32_t count);
    void readAccount();
    void readCategory(TCategory *parent, int depth);
    void readPayee();
    /// The position of the transaction with this ID, or where it would stand.
    int transactionPosition(int id) const;
    /// The transaction at the position where the ID would stand; damage past the end.
    TTransaction &transactionFor(int id, int &position) const;
    Money counted(Money amount) { return fTally.counted(amount); }

    TFileReader &fIn;
    Books &fBooks;
    int fVersion;
    TCurrency *fLocalCurrency;
    TDate fFileDay;
    std::vector<TTransactionVer1n2> fTransListVer1n2;
    QStringList fReferenceCodes;
    TAmountTally fTally;
};

} // namespace orvella
