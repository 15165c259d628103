#pragma once

#include "model/Date.h"
#include "model/FormatSettings.h"
#include "model/Money.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace orvella {

class Books;
class Questions;
class TAccount;
class TAccountType;
class TCustomAccount;
class TOwnerView;
class TOwnerWizards;
class TSubAccount;
class TTransactionFileAccess;

/// What an OK of the account details dialog changed, for the main window.
struct TAccountChanges
{
    bool nameModified = false;
    bool typeModified = false;
    bool openingBalanceModified = false;
    bool crLimitModified = false;
    bool reconcilableModified = false;
    bool internalTransferViewModified = false;
    bool webAddressModified = false;
};

/// What an OK of the sub-account details dialog changed.
struct TSubAccountChanges
{
    bool nameModified = false;
    bool openingBalanceModified = false;
    bool webAddressModified = false;
};

/// The one way in which windows and dialogs add, change and delete the open file's accounts and
/// sub-accounts. It asks and explains through the questions, marks the file modified and
/// announces every change as a signal; it never saves. The dialogs themselves are run from the
/// windows, which hand their results to the `…Done` operations here.
class TAccountController : public QObject
{
    Q_OBJECT

public:
    TAccountController(TTransactionFileAccess &file, Questions &questions, const TFormatSettings &locale,
                       QObject *parent = nullptr);

    void setOwnerWizards(TOwnerWizards *wizards) { fWizards = wizards; }
    void setOwnerView(TOwnerView *view) { fView = view; }
    void setShortDateFormat(const QString &format) { fShortDateFormat = format; }
    const QString &shortDateFormat() const { return fShortDateFormat; }

    /// Asks, then deletes the listed accounts with their sub-accounts. An account is in use when
    /// it or any of its sub-accounts is: then nothing at all is deleted.
    void deleteAccounts(const std::vector<TAccount *> &accounts);
    /// Asks, then deletes the listed sub-accounts of `parentAccount` unless one is in use.
    void deleteSubAccounts(TAccount &parentAccount, const std::vector<TSubAccount *> &subAccounts);
    /// Asks, then deletes every account without opening balance that nothing uses, and says how
    /// many went.
    void deleteUnusedAccounts();
    bool subAccountsCanBeDeleted(const std::vector<TSubAccount *> &subAccounts);

    /// Stores a new opening balance (running balances restart) and date; true when the register
    /// on screen was reloaded, so the caller need not tell the window.
    bool setOpeningBalance(TCustomAccount &account, Money amount, TDate date);

    /// An import's new account types, placed in name order.
    void addAccountTypes(std::vector<std::unique_ptr<TAccountType>> accountTypes);
    /// An import's new accounts, placed in name order; the window hears of each. The import
    /// marks the file modified.
    void addAccounts(std::vector<std::unique_ptr<TAccount>> accounts);

    /// After the new-account wizard placed an account or a sub-account: the window hears of it,
    /// a main account opened later than its new sub-account moves its date back.
    void accountCreatedByWizard(TCustomAccount &account);
    /// After an OK of the account details dialog, which wrote its changes into the account.
    void accountDetailsDone(TAccount &account, const TAccountChanges &changes);
    /// After an OK of the sub-account details dialog; the opening balance is stored here.
    void subAccountDetailsDone(TSubAccount &subAccount, TSubAccountChanges changes, Money openingBalance,
                               TDate openingBalanceDate);

    /// A cleaned account path ("Bank\Visa") that a combo did not offer: at most two levels of at
    /// most 30 characters each, else false after telling the user.
    bool validAccountPath(const QString &accountPath);
    /// Offers to create each missing level of a valid path through the wizard; the account or
    /// sub-account it names, or nullptr when the user declined.
    TCustomAccount *createAccountFromPath(const QString &accountPath);

signals:
    void accountCreated(orvella::TAccount *account);
    void subAccountCreated(orvella::TSubAccount *subAccount);
    /// Accounts left the books (the window drops their nodes).
    void accountsDeleted();
    void subAccountsDeleted(orvella::TAccount *parentAccount);
    void accountModified(orvella::TAccount *account, orvella::TAccountChanges changes);
    void subAccountModified(orvella::TSubAccount *subAccount, orvella::TSubAccountChanges changes);
    /// The list of accounts changed (added, renamed or deleted): account combos reload.
    void accountsChanged();

private:
    Books &books();
    bool accountsCanBeDeleted(std::vector<TAccount *> &accounts);
    /// Moves a main account's opening date back to its sub-account's; tells the window when the
    /// register was not reloaded.
    void followSubAccountDate(TSubAccount &subAccount);

    TTransactionFileAccess &fFile;
    Questions &fQuestions;
    const TFormatSettings &fLocale;
    TOwnerWizards *fWizards = nullptr;
    TOwnerView *fView = nullptr;
    QString fShortDateFormat = QStringLiteral("dd/MM/yyyy");
};

} // namespace orvella
