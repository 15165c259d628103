#pragma once

#include "model/Account.h"
#include "model/AccountType.h"
#include "model/Category.h"
#include "model/Date.h"
#include "model/FormatSettings.h"
#include "model/ImportMapping.h"
#include "model/Money.h"
#include "model/Payee.h"
#include "model/PendingTransaction.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace orvella {

class Books;
class Questions;

/// The line of the main window's status bar that tells what a long operation is doing.
class TStatusPane
{
public:
    virtual ~TStatusPane() = default;
    /// Shows the text at once (the pane is repainted before the work goes on); empty clears it.
    virtual void showStatus(const QString &text) = 0;
};

/// Where an import hands over what it built, in this order: account types, accounts, categories,
/// payees, import mappings, pending transactions. The controllers implement it; every call takes
/// the objects over. Categories come as the top-level new ones and the new children of existing
/// categories (their parent is set, they are not in its list yet); new categories below new ones
/// travel in their parent's list.
class TImportTarget
{
public:
    virtual ~TImportTarget() = default;
    virtual void addAccountTypes(std::vector<std::unique_ptr<TAccountType>> accountTypes) = 0;
    virtual void addAccounts(std::vector<std::unique_ptr<TAccount>> accounts) = 0;
    virtual void addCategories(std::vector<std::unique_ptr<TCategory>> categories) = 0;
    virtual void addPayees(std::vector<std::unique_ptr<TPayee>> payees) = 0;
    virtual void addImportMappings(std::vector<std::unique_ptr<TImportMapping>> importMappings) = 0;
    /// Stamps one creation time on all of them and places them by date.
    virtual void addPendingTransactions(std::vector<std::unique_ptr<TPendingTransaction>> pendingTransactions) = 0;
};

/// The base of the statement readers. One reader serves one import run: it reads the lines of one
/// file into lists of new account types, accounts, categories, payees, import mappings and
/// pending transactions without touching the books, tells how many of each there would be, and
/// hands them over on `import`. Whatever is not handed over gives back its usage counts when the
/// reader goes.
class TImportFile
{
public:
    /// `books` supplies the file's lists and its local currency; nothing of it changes before
    /// `import`.
    explicit TImportFile(Books &books);
    virtual ~TImportFile();
    TImportFile(const TImportFile &) = delete;
    TImportFile &operator=(const TImportFile &) = delete;

    /// Reads `stringList` into the new lists; leaves `goodToGo` false when the file cannot be
    /// imported (the reader has then told the user where it has a message).
    virtual void prepare() = 0;
    /// Hands everything over to the target and empties the lists.
    bool import(TImportTarget &target);

    const QStringList &stringList() const { return fStringList; }
    void setStringList(const QStringList &lines) { fStringList = lines; }
    TAccount *defaultAccount() const { return fDefaultAccount; }
    void setDefaultAccount(TAccount *account) { fDefaultAccount = account; }
    TCategory *defaultCategory() const { return fDefaultCategory; }
    void setDefaultCategory(TCategory *category) { fDefaultCategory = category; }
    void setStatusPane(TStatusPane *pane) { fStatusPane = pane; }
    /// Regional settings by which amounts are read.
    void setFormatSettings(const TFormatSettings &settings) { fFormatSettings = settings; }
    /// The date that undated records take; today unless a test fixes it.
    void setToday(TDate today) { fToday = today; }

    bool goodToGo() const { return fGoodToGo; }
    bool dateFormatError() const { return fDateFormatError; }

    int newAccountTypeCount() const { return fNewAccountTypes.count(); }
    int newAccountCount() const { return fNewAccounts.count(); }
    /// Every level counts, the new sub-categories of new categories included.
    int newCategoryCount() const { return fNewCategories.fullCount(); }
    int newPayeeCount() const { return fNewPayees.count(); }
    int newImportMappingCount() const { return fNewImportMappings.count(); }
    int newPendingTransCount() const { return static_cast<int>(fNewPendingTransactions.size()); }

    const TAccountTypes &newAccountTypes() const { return fNewAccountTypes; }
    const TAccounts &newAccounts() const { return fNewAccounts; }
    const TCategories &newCategories() const { return fNewCategories; }
    const TPayees &newPayees() const { return fNewPayees; }
    const TImportMappings &newImportMappings() const { return fNewImportMappings; }
    const std::vector<std::unique_ptr<TPendingTransaction>> &newPendingTransactions() const
    {
        return fNewPendingTransactions;
    }

protected:
    /// Builds the pending transaction of the current record and appends it.
    virtual void addPendingTransaction();

    /// Selects the mapping for a payee name: the file's, else one of this import, else a new one
    /// to the default category. A mapping to the default account itself is not used.
    void selectImportMapping(const QString &name);
    /// A new pending transaction of the current record in the default account's currency.
    std::unique_ptr<TPendingTransaction> createPendingTransaction() const;
    /// The default account's item of the current record.
    std::unique_ptr<TAccountTransItem> createAccountTransItem() const;
    /// The default category's item against the current record's amount.
    std::unique_ptr<TCategoryTransItem> createCategoryTransItem() const;
    void appendPendingTransaction(std::unique_ptr<TPendingTransaction> transaction);

    void showStatus(const QString &text) const;

    Books &fBooks;
    QStringList fStringList;
    TFormatSettings fFormatSettings;
    TDate fToday;
    TStatusPane *fStatusPane = nullptr;

    bool fDateFormatError = false;
    TAccount *fDefaultAccount = nullptr;
    TCategory *fDefaultCategory = nullptr;
    bool fGoodToGo = true;
    TImportMapping *fImportMapping = nullptr;
    QString fImportLine;

    // The record being read.
    Money fTransAmount; // as it moves into the default account
    bool fTransCleared = false;
    TDate fTransDate;
    QString fTransDesc;
    QString fTransReference;

    // Declared so that they go in this order: pending transactions, mappings, accounts, account
    // types, categories, payees.
    TPayees fNewPayees;
    TCategories fNewCategories;
    TAccountTypes fNewAccountTypes;
    TAccounts fNewAccounts;
    TImportMappings fNewImportMappings;
    std::vector<std::unique_ptr<TPendingTransaction>> fNewPendingTransactions; // in file order
};

/// The kinds of statement by the file's extension, in any letter case.
enum class TStatementKind : std::uint8_t { skNone, skQIF, skOFX };
TStatementKind statementKindForFileName(const QString &fileName);

/// The lines of the confirmation that say what an import would create: four blanks, a count and
/// what it counts, for every count above 0 (account types, accounts, categories, payees, import
/// mappings, transactions). Empty when there is nothing to import.
QStringList importSummaryCountLines(const TImportFile &importFile);

/// A name from a statement as an owner name: entities decoded, reserved characters replaced, cut
/// to the name length and trimmed. Empty when nothing is left of it.
QString importedOwnerName(const QString &name);

} // namespace orvella
