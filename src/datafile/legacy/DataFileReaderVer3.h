#pragma once

#include "LegacyCipher.h"

#include "datafile/FileStream.h"
#include "datafile/ReadChecks.h"

#include "model/CommonTypes.h"
#include "model/Date.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace orvella {

class Books;
class Questions;
class TAccount;
class TAccountType;
class TBudgetEntry;
class TCategory;
class TCurrency;
class TCustomAccount;
class TDataFileHost;
class TPayee;
class TPhoneList;
class TTransaction;
class TTransItem;
class TTransItemOwner;

/// The 88-byte header of versions 783 to 787.
struct THeaderRecVer3
{
    int accountCount = 0;
    int accountTypeCount = 0;
    bool silentBackup = false;
    int backupFrequency = 0;
    int backupFolderLength = 0;
    int referenceCodesLength = 0;
    int categoryCount = 0;
    int currencyCount = 0;
    int homeNodeIndex = 0;
    bool fileEncrypted = false;
    int localCurrencyIndex = 0;
    int occasionalPayeeCount = 0;
    int regularPayeeCount = 0;
    int scheduleCount = 0;
    std::int32_t transactionCount = 0;
    int templateCount = 0;

    static constexpr int size = 88;
    static THeaderRecVer3 decode(const std::uint8_t *bytes);
};

/// A stored account type of versions 783 to 787: the current type it became and the two flags
/// that the accounts of that type take.
struct TAccountTypeVer3
{
    TAccountType *fAccountTypeVer4 = nullptr;
    bool fIsChecking = false;
    bool fIsReconcilable = false;
};

/// Reads the blocks of a file of versions 783 to 787, after its header and digest, into empty
/// books, and converts them to the current model. Every stored count, index and value is checked
/// before it is used, as for the current version: whatever the books cannot hold raises
/// `EDataFileDamage`.
class TDataFileReaderVer3
{
public:
    /// `cipher` is the file's cipher when it is encrypted, else nullptr; `fileDay` the data
    /// file's last-modified day, the opening day of an account without items.
    TDataFileReaderVer3(TFileReader &in, Books &books, TDataFileHost &host, Questions &questions, int version,
                        TLegacyCipher *cipher, TDate fileDay);
    ~TDataFileReaderVer3();
    TDataFileReaderVer3(const TDataFileReaderVer3 &) = delete;
    TDataFileReaderVer3 &operator=(const TDataFileReaderVer3 &) = delete;

    void readBlocks(const THeaderRecVer3 &header);

    const QStringList &referenceCodes() const { return fReferenceCodes; }
    /// The backup folder the file names; empty when it names none.
    const QString &backupFolder() const { return fBackupFolder; }

    /// The deepest category tree, and the deepest chain of contacts and companies, a file may hold.
    static constexpr int maxDepth = 64;

private:
    struct Slots;

    TRecordView record(int size, TLegacyCipher::Mode mode);
    QByteArray piece(int size);
    QString countedString(int length);
    void readHeaderTexts(const THeaderRecVer3 &header);
    void readCurrencies(const THeaderRecVer3 &header);
    void readAccountTypes(int count);
    void readTransactions(std::int32_t count);
    void readAccount();
    void readSubAccount(TAccount &account);
    /// A contact, with its address, company and phones; only the outermost one's names and
    /// phones are kept, into the given fields.
    struct ContactFields;
    void readContact(ContactFields *keep, int depth);
    void readAddress();
    void readCompany(int depth);
    void readPhones(TPhoneList *phones, int count);
    void readCategory(TCategory *parent, int depth);
    void readPayee(TPayee &payee);
    void readOwnerItems(TTransItemOwner &owner, int count);
    std::unique_ptr<TTransItem> readItemRecord(TTransItemType kind, int &link, int &index, bool &projection);
    void readExchangeToken(TTransItem &item);
    void placeOwnerItem(std::unique_ptr<TTransItem> item, TTransItemOwner &owner, int transactionID, int index);
    void attachItemsToTransactions();
    void dropEmptyTransactions();
    void readSchedules(int count);
    void readTemplates(int count);
    void readTypedItems(TTransaction &transaction, int count);
    void skipTypedItems(int count);
    void readProjectionItems(const TTransaction &schedule, int count);

    Money counted(Money amount) { return fTally.counted(amount); }
    TCurrency *currencyAt(int index) const;
    TTransaction &transactionAt(int id) const;
    TTransItemOwner &ownerAt(int index) const;

    TFileReader &fIn;
    Books &fBooks;
    TDataFileHost &fHost;
    Questions &fQuestions;
    int fVersion;
    TLegacyCipher *fCipher3;
    TDate fFileDay;
    std::vector<TAccountTypeVer3> fAccountTypesVer3;
    std::vector<TTransItemOwner *> fItemOwners;
    std::vector<Slots> fSlots;
    std::vector<std::unique_ptr<TPayee>> fOccasionalPayees;
    std::vector<TBudgetEntry *> fProjections;
    int fProjectionCount = 0;
    QStringList fReferenceCodes;
    QString fBackupFolder;
    TAmountTally fTally;
};

} // namespace orvella
