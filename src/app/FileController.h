#pragma once

#include "TransactionController.h"

#include "datafile/DataFileHost.h"
#include "model/Date.h"
#include "model/FormatSettings.h"
#include "model/Money.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace orvella {

class Books;
class FileChoices;
class Questions;
class TAccounts;
class TAccountTypes;
class TApplicationDataController;
class TCategories;
class TCurrencies;
class TCurrency;
class TImportMappings;
class TMainView;
class TOrvellaDataSet;
class TPayees;
class TPendingTransactions;
class TPeriodController;
class TRateSource;
struct TCurrencyWrapper;
class TTransactions;
class TTransactionSchedules;
class TTransactionTemplates;

/// The one way to the open data file: it owns the open data set, hands out its lists, marks it
/// modified, and carries out the file commands (new, open, open recent, save, save as, close)
/// with their questions. A file is always loaded into a fresh data set, which replaces the open
/// one only when the whole load succeeded.
///
/// News for the windows goes out as signals. Before the open books are freed, `fileClosing`
/// tells every view to let go of them; after a new or opened file has taken their place, the
/// signals of `refreshMainForm` rebuild the window from it.
///
/// The readers of the file's lists require a loaded file (`fileLoaded`).
class TFileController : public QObject, public TDataFileHost, public TTransactionFileAccess
{
    Q_OBJECT

public:
    /// `rateSource` may be null: rates are then never downloaded at opening.
    TFileController(TApplicationDataController &settings, TPeriodController &period, Questions &questions,
                    FileChoices &choices, TRateSource *rateSource, QObject *parent = nullptr);
    ~TFileController() override;

    /// The window, once it exists; until then the window counts as not shown and the home node
    /// stays as the file has it.
    void setMainView(TMainView *mainView) { fMainView = mainView; }

    // The open file -------------------------------------------------------------------------

    bool fileLoaded() const { return fOVDataSet != nullptr; }
    TOrvellaDataSet &dataSet() { return openDataSet(); }

    Books &books() override;
    TAccounts &accounts();
    TAccountTypes &accountTypes();
    TCategories &categories();
    TCurrencies &currencies();
    TImportMappings &importMappings();
    TPayees &payees();
    TPendingTransactions &pendingTransactions();
    QStringList &referenceCodes();
    QStringList &reservedKeys() override;
    TTransactions &transactions();
    TTransactionSchedules &transactionSchedules();
    TTransactionTemplates &transactionTemplates();
    TCurrency *localCurrency() const;

    bool fileModified() const;
    /// Also shows the file's status ("File modified", "New file" or nothing).
    void setFileModified(bool modified);
    /// Marks the file modified.
    void setFileModified() override { setFileModified(true); }
    bool fileNew() const;
    /// The full path; "Untitled" for a new file.
    QString fileName() const;
    /// The file name without its folder, every "&" doubled.
    QString messageFileName() const;
    /// The password as it was given; the file's digest and key are made of its `passwordBytes`.
    QString filePassword() const { return fFilePassword; }
    /// Takes effect in the file at the next save; empty removes the password.
    void setFilePassword(const QString &password);
    bool fileProtected() const;
    TDate cutoffDate() const;
    /// Marks the file modified.
    void setCutoffDate(TDate date);
    /// The home node written into the file at each save: the window's, else the file's own.
    int homeNodeIndex() const override;

    // File commands --------------------------------------------------------------------------

    /// Settles unsaved changes before the open file is left; true when the caller must stop
    /// (the user chose to stay, or a save failed or was cancelled).
    bool pendingChanges();
    /// Opens a data file; an empty name asks for one first. False when nothing was opened.
    bool openFile(const QString &fileName = {});
    /// Opens the recent file at that position, asking again while it cannot be found.
    bool openRecentFileAtIndex(int index);
    /// Saves the file, asking for a name when it has none yet; true when it was written or
    /// needed no writing.
    bool saveFile();
    /// Asks for a name, then writes the file under it.
    bool saveFileAs();
    /// Closes the open file after settling its unsaved changes; false when the user stayed.
    bool closeFile();
    /// Replaces the open file by a new, empty one with the default categories, named
    /// "Untitled", in the local currency of `localCurrencyName` ("Euro (EUR)").
    void startNewFile(const QString &localCurrencyName, const QString &password);

    /// Announces the open file to the window: the transaction editor's lists, caption, status,
    /// templates, tree, password glyph and home node, in this order.
    void refreshMainForm();
    /// Hands the open file's reference codes, currencies, accounts, categories and payees to
    /// the transaction editor, in this order.
    void refreshTransactionDetailsForm();
    /// Whether another template of the file uses the key combination.
    bool reservedShortcutKey(int shortcut);
    /// Adds a code the file does not have yet (case ignored), keeps the list sorted with case
    /// ignored, and hands it to the editor again; the transaction that uses the code marks the
    /// file modified.
    void addReferenceCode(const QString &code);

    // Other services -------------------------------------------------------------------------

    QString currencyNameForCode(const QString &code) const override;
    /// Brings the file's currencies in line with the rows of the currencies dialog, which stand
    /// in the order of the supported currencies, as the file's list does: a checked row adds its
    /// currency or takes its new rate, an unchecked row removes the file's currency. The local
    /// currency and a currency still in use are never removed. Any change marks the file
    /// modified; true when something changed.
    bool updateFileCurrencies(const std::vector<TCurrencyWrapper> &wrappers);
    /// The price of one unit of `ccyFrom` in `ccyTo` from the rate service; `defaultRate` after
    /// a failed request, which the user is told about.
    Extended exchangeRateFromNet(const QString &ccyFrom, const QString &ccyTo, Extended defaultRate);
    /// A new currency of the file from its full name ("Euro (EUR)") and rate, placed in name
    /// order; the account wizard's way to open an account in a currency new to the file.
    TCurrency *createCurrency(const QString &fullName, Extended exchangeRate);
    /// The file's reference codes become `codes`, in their order; marks the file modified.
    void updateReferenceCodes(const QStringList &codes);
    /// True when the date lies after the cut-off date, or the user accepts it as it is (and may
    /// remove the cut-off date). Kinds: 0 account opening balance, 1 sub-account opening
    /// balance, 2 transaction, 3 and above pending transaction.
    bool checkCutoffDate(int kind, TDate date) override;

    // Asked by the data set while it loads.
    QString requestFilePassword(const TDigest &digest, const QString &fileName) override;
    /// The local currency of a single-currency file, chosen among the supported currencies.
    QString localCurrencyForLegacyFile(const QString &fileName) override;
    /// Sets the backup location preference only while it is still empty.
    void setBackupLocation(const QString &folder) override;

    // Backups --------------------------------------------------------------------------------

    /// Takes one backup copy of the open file into the backup folder. `confirm` (Backup Now)
    /// always reports success; a scheduled copy reports it only for a file that is not silent.
    /// The data file's time that the copy carries, or 0 when no copy was made.
    TDate backupFile(bool confirm);
    /// After a save: takes a backup when the file's frequency says one is due, asking first
    /// unless the file is silent.
    void checkScheduledBackup();
    /// The open file's newest backup: 0 for a new file or none yet; -1 when the backup folder
    /// cannot be reached and the preferences recorded no time.
    TDate lastBackupTime() const;
    /// "None Yet", "Not Available" or the time.
    QString lastBackupTimeAsString() const;
    /// "N / A (new file)", "Unknown" or the file's last-modified time.
    QString fileTimeAsString() const;
    /// A time as the backup texts show it: the short date format and " hh:nn:ss AMPM".
    QString backupTimeAsString(TDate time) const;
    /// While the backup settings dialog is open, saves take no scheduled backup.
    void setBackupSettingsOpen(bool open) { fBackupSettingsOpen = open; }
    /// The dialog's OK: a frequency or silent flag other than the header's is stored there and
    /// marks the file modified.
    void applyBackupSettings(int frequency, bool silent);

    // Archives -------------------------------------------------------------------------------

    /// Whether the open file may be archived at all: not a new file, and an archive only when
    /// the user agrees to archive from an archive.
    bool archiveAllowed();
    /// True when no reconcilable account has uncleared items on or before the cut-off, or the
    /// user went on past each one found.
    bool fileReadyForArchive(TDate cutoffDate);
    int archiveTransCountAsOf(TDate cutoffDate) const;
    /// False when the name holds any of < > : " / \ | ? *.
    static bool validFileName(const QString &name);
    /// True when `path` is the open file or its recovery copy.
    bool isOpenFileOrRecoveryCopy(const QString &path) const;
    /// Writes the archive and takes its transactions out of the open books; the views let go of
    /// the rows that went. True on success; a failure has been reported and changed nothing.
    bool archiveFile(const QString &archiveName, int transCount, TDate cutoffDate);

signals:
    /// Transactions of the open books were archived and freed: the views show the books anew.
    void booksArchived();
    /// The open books are about to be freed (or replaced): every view lets go of them now.
    void fileClosing();
    void formCaptionChanged(const QString &fileName, const QString &localCcy, bool isArchive);
    void fileStatusChanged(const QString &status);
    void transactionTemplatesLoaded(orvella::TTransactionTemplates *templates);
    void breadcrumbsReset();
    void treeViewNodesLoaded(orvella::TAccounts *accounts, orvella::TCategories *categories, orvella::TPayees *payees);
    void filePasswordSetChanged(bool isSet);
    /// The file's home node: the window takes it as its home node and selects it.
    void homeNodeIndexLoaded(int index);
    /// A file was opened and the preferences ask for its due scheduled transactions now.
    void scheduledTransactionsDue();
    /// The transaction editor's lists, for the open file.
    void transactionDetailsFormRefresh(const QStringList *referenceCodes, orvella::TCurrencies *currencies,
                                       orvella::TAccounts *accounts, orvella::TCategories *categories,
                                       orvella::TPayees *payees);
    void referenceCodesChanged(const QStringList *referenceCodes);

private:
    bool confirmOlderVersionSave();
    bool writeDataFile(bool newName);
    void replaceDataSet(std::unique_ptr<TOrvellaDataSet> dataSet, const QString &password);
    std::unique_ptr<TOrvellaDataSet> newDataSet();
    TOrvellaDataSet &openDataSet() const;
    void showPendingTransactionsMessage();
    QString initialFolder() const;

    TApplicationDataController &fSettings;
    TPeriodController &fPeriod;
    Questions &fQuestions;
    FileChoices &fChoices;
    TRateSource *fRateSource;
    TMainView *fMainView = nullptr;

    std::unique_ptr<TOrvellaDataSet> fOVDataSet;
    /// The open file's password, for the password dialog; wiped when the file goes.
    QString fFilePassword;
    /// The password accepted during a load, until the load has succeeded or failed.
    QString fRequestedPassword;
    bool fBackupSettingsOpen = false;
};

} // namespace orvella
