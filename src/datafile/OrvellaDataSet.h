#pragma once

#include "RecordTypes.h"

#include "model/CommonTypes.h"
#include "model/Date.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace orvella {

class Books;
class Questions;
class TDataFileHost;
class TCurrency;
class TFileReader;
class TFileWriter;
class TWriteFaults;

/// The open data file in memory: its books, header, name and password. Loads a file of version
/// 888 into fresh books, which replace its own only when the whole file was read, and saves
/// itself as version 888 through a temporary file, leaving the previous file as a recovery copy.
class TOrvellaDataSet
{
public:
    /// `programFolder` holds the default account types and categories.
    TOrvellaDataSet(TDataFileHost &host, Questions &questions, const QString &programFolder);
    ~TOrvellaDataSet();
    TOrvellaDataSet(const TOrvellaDataSet &) = delete;
    TOrvellaDataSet &operator=(const TOrvellaDataSet &) = delete;

    Books &books() { return *fBooks; }
    const QStringList &referenceCodes() const { return fReferenceCodes; }
    QStringList &referenceCodes() { return fReferenceCodes; }
    /// The texts of the shortcut keys that the templates use.
    const QStringList &reservedKeys() const { return fReservedKeys; }

    const QString &fileName() const { return fFileName; }
    void setFileName(const QString &fileName) { fFileName = fileName; }
    /// Why the last load failed; empty when a dialog has already told the user, or nothing is to
    /// be shown.
    const QString &errorMessage() const { return fErrorMessage; }

    /// Loads `fileName`; true when the whole file was read.
    bool retrieveDataFromFile();
    /// Reads a whole data file held in memory into fresh books, which replace the open ones only
    /// when every block was read. False for a file of another kind or a password not given (with
    /// `errorMessage` saying why, or empty); raises `EDataFileDamage` for a damaged file.
    bool readStream(QByteArray bytes);
    /// The same from a reader, which may be reading the file as it goes.
    bool readStream(TFileReader &in);
    /// Writes the books to `fileName` as version 888; true on success.
    bool saveDataToFile();

    bool fileModified() const { return fFileModified; }
    void setFileModified(bool modified) { fFileModified = modified; }
    bool fileNew() const { return fFileNew; }
    /// A new file is named "Untitled" and starts with the default categories.
    void setFileNew(bool fileNew);
    int fileVersion() const { return fFileVersion; }
    /// "File modified", "New file" or nothing, for the status bar.
    QString fileStatus() const;
    /// The file name without its folder, every "&" doubled, for messages and captions.
    QString messageFileName() const;

    bool passwordProtected() const { return !fPassword.isEmpty(); }
    /// The password of the next save; empty for none. Once it differs from the password the file
    /// was read or last saved with, the next save leaves no copy of the old bytes beside the
    /// file: its recovery copy is the new content.
    void setPassword(const QString &password);
    /// The digest read from a protected file.
    const TDigest &digest() const { return fDigest; }

    bool isArchive() const { return fIsArchive; }
    TDate cutoffDate() const { return fCutoffDate; }
    void setCutoffDate(TDate date) { fCutoffDate = date; }
    /// A year after the cut-off date when there is one, else 31 December three years before
    /// `today`'s year.
    TDate defaultArchiveCutoffDate(TDate today) const;

    int homeNodeIndex() const { return fHeaderRec.homeNodeIndex; }
    void setHomeNodeIndex(int index) { fHeaderRec.homeNodeIndex = static_cast<std::uint16_t>(index); }
    /// The backup settings, stored in the header as they stand.
    int backupFrequency() const { return fHeaderRec.backupFrequency; }
    void setBackupFrequency(int days) { fHeaderRec.backupFrequency = static_cast<std::uint8_t>(days); }
    bool silentBackup() const { return fHeaderRec.silentBackup; }
    void setSilentBackup(bool silent) { fHeaderRec.silentBackup = silent; }

    /// Writes the transactions up to the cut-off, with the owners and budget entries they need,
    /// into an archive file at `fileName` (never encrypted, its secrets left out), and only once
    /// that file is whole on disk takes them out of the books, which are then marked modified.
    /// On a refusal or failure the error box says why and the books are unchanged.
    bool archiveFile(const QString &fileName, int transCount, TDate cutoffDate);
    /// True when `path` is the open file itself or its recovery copy, however it is written.
    bool isOwnFile(const QString &path) const;

    /// Fills the categories of a new file from "DefaultCategories.txt" in the program folder;
    /// false, leaving them empty, when that file cannot be read.
    bool loadDefaultCategories();

    /// Files larger than this are not read (a damaged size would otherwise take all memory).
    qint64 maxFileSize() const { return fMaxFileSize; }
    void setMaxFileSize(qint64 bytes) { fMaxFileSize = bytes; }
    /// For tests: makes one step of the next saves fail as a full disk would.
    void setWriteFaults(TWriteFaults *faults) { fWriteFaults = faults; }
    /// For tests: the same for the recovery copy that a save makes of the previous file.
    void setRecoveryWriteFaults(TWriteFaults *faults) { fRecoveryWriteFaults = faults; }

    static QString recoveryFileName(const QString &fileName);
    static QString corruptedFileName(const QString &fileName);

private:
    std::unique_ptr<Books> newBooks() const;
    /// Reads the stored digest of an encrypted file and asks for its password; false when none
    /// came back or it does not fit the digest (`password` is then wiped).
    bool readPasswordDigest(TFileReader &in, TDigest &digest, QString &password);
    bool loadDataVer4(TFileReader &in);
    /// Versions 783 to 787, converted while they are read.
    bool loadDataVer3(TFileReader &in);
    /// Versions 581 and 682, in the one currency the user names.
    bool loadDataVer1n2(TFileReader &in);
    bool selectLegacyLocalCurrency();
    void adoptLegacyBooks(std::unique_ptr<Books> books, const QStringList &referenceCodes);
    /// The data file's last-modified day; today for books that come from no file.
    TDate fileDay() const;
    void restoreRecoveryFile();
    /// Writes the whole file as version 888 into `out`; raises `EFormatLimit` for a value that
    /// the format cannot hold.
    void buildStream(TFileWriter &out);
    void warnNoRecoveryCopy();

    TDataFileHost &fHost;
    Questions &fQuestions;
    QString fProgramFolder;
    std::unique_ptr<Books> fBooks;
    QStringList fReferenceCodes;
    QStringList fReservedKeys;
    TDate fCutoffDate;
    TDigest fDigest{};
    QString fErrorMessage;
    bool fFileModified = false;
    QString fFileName;
    bool fFileNew = false;
    int fFileVersion = 0;
    THeaderRec fHeaderRec;
    bool fIsArchive = false;
    QString fPassword;
    /// The password differs from the one the file on disk was read or last saved with.
    bool fPasswordChanged = false;
    qint64 fMaxFileSize = qint64(1) << 30;
    TWriteFaults *fWriteFaults = nullptr;
    TWriteFaults *fRecoveryWriteFaults = nullptr;
    QString fLegacyCurrencyName;
};

} // namespace orvella
