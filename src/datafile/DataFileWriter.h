#pragma once

#include "FileStream.h"
#include "RecordTypes.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace orvella {

class Books;
class TAccount;
class TCategory;
class TCurrency;
class TCustomAccount;
class TPayee;
class TPhoneList;
class TSubAccount;
class TTransaction;
class TTransItem;
class TBudgetEntry;
class TTransItemOwner;
struct TRunningTotals;

/// A value of the books that the file format cannot hold. Raised before a byte reaches the disk;
/// the message names the limit.
class EFormatLimit : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    explicit EFormatLimit(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

/// Writes the books after the header as the blocks of a version-888 file, numbering the owners
/// as it goes. Any value that does not fit its field raises `EFormatLimit` instead of being cut.
class TDataFileWriter
{
public:
    TDataFileWriter(TFileWriter &out, Books &books, const QStringList &referenceCodes)
        : fOut(out), fBooks(books), fReferenceCodes(referenceCodes)
    {
    }

    /// Checks the counts that the header holds; raises `EFormatLimit` when one does not fit.
    /// Fills the counts and the local currency of the header.
    void fillCounts(THeaderRec &header) const;
    void writeBlocks();

protected:
    // The archive writer writes its part of the books through the same records.
    void writeReferenceCodes();
    void writeCurrencies();
    void writeAccountTypes();
    void writeTransactions();
    void writeAccount(TAccount &account);
    void writeSubAccount(TSubAccount &subAccount);
    void writeCardGroup(const TCustomAccount &account);
    void writeOnlineGroup(const TCustomAccount &account);
    void writePhones(const TPhoneList &phones, const TTransItemOwner &owner);
    /// Whether an account or payee has any of the four contact texts.
    template <typename Owner> static bool hasContact(const Owner &owner);
    /// What follows an account's or payee's record and optional groups: the contact group when
    /// `contact`, the phones, the address and the notes.
    template <typename Owner> void writeContactDetails(const Owner &owner, bool contact, const char *notes);
    void writeCategory(TCategory &category);
    /// A category's record, with the counts of what follows it.
    void writeBudgetEntry(const TBudgetEntry &entry);
    void writeCategoryRecord(const TCategory &category, int itemCount, int subCategories, int entries);
    void writePayee(TPayee &payee);
    void writeImportMappings();
    void writePendingTransactions();
    void writeSchedules();
    void writeTemplates();

    void writeTransactionRecord(const TTransaction &transaction);
    /// An item under its owner (`link` = its transaction's ID) or inside a pending transaction,
    /// schedule or template (`link` = its owner's bind index). An archived account item is
    /// written cleared, its cleared balance its running balance.
    /// The item's record; `totals` are its owner's after it.
    void writeItem(const TTransItem &item, int link, const TRunningTotals &totals, bool archived = false);
    void writeOwnerItems(const TTransItemOwner &owner);
    void writeTypedItems(const TTransaction &transaction);
    void writeExchangeToken(const TTransItem &item);
    void writeText(const QString &text, const char *what);
    int currencyIndex(const TCurrency *currency) const;
    int nextBindIndex();

    TFileWriter &fOut;
    Books &fBooks;
    const QStringList &fReferenceCodes;
    int fBindIndex = 0;
};

} // namespace orvella
