#include "AccountController.h"

#include "OwnerWizards.h"
#include "TransactionController.h"

#include "model/Account.h"
#include "model/Books.h"
#include "model/CommonUnit.h"
#include "model/Questions.h"

namespace orvella {

namespace {

const QString crlflf = QStringLiteral("\r\n\n");

/// The account or any of its sub-accounts carries items or is named by a schedule, template,
/// pending transaction or mapping. Freeing such an account would leave those holders pointing at
/// freed sub-accounts.
bool accountInUse(const TAccount &account)
{
    if (account.isInUse())
        return true;
    for (int i = 0; i < account.subAccounts().count(); ++i)
        if (account.subAccounts().getItemAtIndex(i)->isInUse())
            return true;
    return false;
}

QString inUseText(const QString &name, const QString &kind)
{
    return name + u" "_qs + kind + u" can not be deleted as is."_qs + crlflf + u"That "_qs + kind
           + u" is used in at least one transaction, transaction\r\nschedule, transaction template and / or import mapping."_qs;
}

} // namespace

TAccountController::TAccountController(TTransactionFileAccess &file, Questions &questions,
                                       const TFormatSettings &locale, QObject *parent)
    : QObject(parent), fFile(file), fQuestions(questions), fLocale(locale)
{
}

Books &TAccountController::books() { return fFile.books(); }

// ---------------------------------------------------------------------------------------------
// Deleting

bool TAccountController::accountsCanBeDeleted(std::vector<TAccount *> &accounts)
{
    for (auto it = accounts.begin(); it != accounts.end();) {
        TAccount *account = *it;
        if (accountInUse(*account)) {
            fQuestions.inform(inUseText(account->displayName(), u"account"_qs));
            return false;
        }
        if (!account->openingBalance().isZero()
            && !fQuestions.confirm(account->displayName() + u" account carries a balance."_qs + crlflf
                                   + u"Do you still want to detlete it?"_qs)) {
            it = accounts.erase(it);
            continue;
        }
        ++it;
    }
    return true;
}

void TAccountController::deleteAccounts(const std::vector<TAccount *> &accounts)
{
    if (accounts.empty())
        return;
    const QString what = accounts.size() == 1 ? accounts.front()->fullDisplayName() + u" account"_qs
                                              : u"accounts selected"_qs;
    if (!fQuestions.confirm(u"Delete "_qs + what + u"?"_qs))
        return;
    std::vector<TAccount *> list = accounts;
    if (!accountsCanBeDeleted(list))
        return;
    for (TAccount *account : list)
        books().freeAccount(*account);
    books().accountTypes().dropUnusedTypes();
    emit accountsDeleted();
    emit accountsChanged();
    fFile.setFileModified();
}

bool TAccountController::subAccountsCanBeDeleted(const std::vector<TSubAccount *> &subAccounts)
{
    for (TSubAccount *subAccount : subAccounts) {
        if (subAccount->isInUse()) {
            fQuestions.inform(inUseText(subAccount->fullDisplayName(), u"sub-account"_qs));
            return false;
        }
    }
    return true;
}

void TAccountController::deleteSubAccounts(TAccount &parentAccount, const std::vector<TSubAccount *> &subAccounts)
{
    if (subAccounts.empty())
        return;
    const QString what = subAccounts.size() == 1 ? subAccounts.front()->fullDisplayName() + u" sub-account"_qs
                                                 : u"sub-accounts selected"_qs;
    if (!fQuestions.confirm(u"Delete "_qs + what + u"?"_qs))
        return;
    if (!subAccountsCanBeDeleted(subAccounts))
        return;
    parentAccount.freeSubAccounts(subAccounts);
    emit subAccountsDeleted(&parentAccount);
    emit accountsChanged();
    fFile.setFileModified();
}

void TAccountController::deleteUnusedAccounts()
{
    if (!fQuestions.confirm(u"Delete all unused accounts?"_qs))
        return;
    const int freed = books().accounts().freeUnusedAccounts();
    if (freed > 0) {
        emit accountsDeleted();
        emit accountsChanged();
        fFile.setFileModified();
    }
    fQuestions.inform(QString::number(freed) + (freed == 1 ? u" account deleted."_qs : u" accounts deleted."_qs));
}

// ---------------------------------------------------------------------------------------------
// Opening balances and the dialogs' results

bool TAccountController::setOpeningBalance(TCustomAccount &account, Money amount, TDate date)
{
    account.setOpeningBalance(amount); // a new amount restarts the running balances
    account.setOpeningBalanceDate(date);
    return fView && fView->refreshRegisterFor(account);
}

void TAccountController::followSubAccountDate(TSubAccount &subAccount)
{
    TAccount *main = subAccount.account();
    if (!main || !(subAccount.openingBalanceDate() < main->openingBalanceDate()))
        return;
    if (!setOpeningBalance(*main, main->openingBalance(), subAccount.openingBalanceDate())) {
        TAccountChanges changes;
        changes.openingBalanceModified = true;
        emit accountModified(main, changes);
    }
}

void TAccountController::addAccountTypes(std::vector<std::unique_ptr<TAccountType>> accountTypes)
{
    for (std::unique_ptr<TAccountType> &accountType : accountTypes)
        books().accountTypes().placeAccountType(std::move(accountType));
}

void TAccountController::addAccounts(std::vector<std::unique_ptr<TAccount>> accounts)
{
    if (accounts.empty())
        return;
    for (std::unique_ptr<TAccount> &account : accounts) {
        TAccount *placed = account.get();
        books().accounts().placeitem(std::move(account));
        emit accountCreated(placed);
    }
    emit accountsChanged();
}

void TAccountController::accountCreatedByWizard(TCustomAccount &account)
{
    if (account.ownerType() == TItemOwnerType::otAccount) {
        emit accountCreated(static_cast<TAccount *>(&account));
    } else {
        auto &subAccount = static_cast<TSubAccount &>(account);
        emit subAccountCreated(&subAccount);
        followSubAccountDate(subAccount);
    }
    emit accountsChanged();
    fFile.setFileModified();
}

void TAccountController::accountDetailsDone(TAccount &account, const TAccountChanges &changes)
{
    emit accountModified(&account, changes);
    if (changes.typeModified)
        books().accountTypes().dropUnusedTypes();
    if (changes.nameModified)
        emit accountsChanged();
    fFile.setFileModified();
}

void TAccountController::subAccountDetailsDone(TSubAccount &subAccount, TSubAccountChanges changes,
                                               Money openingBalance, TDate openingBalanceDate)
{
    if (changes.openingBalanceModified) {
        changes.openingBalanceModified = !setOpeningBalance(subAccount, openingBalance, openingBalanceDate);
        followSubAccountDate(subAccount);
    }
    emit subAccountModified(&subAccount, changes);
    if (changes.nameModified)
        emit accountsChanged();
    fFile.setFileModified();
}

// ---------------------------------------------------------------------------------------------
// Typed account paths

bool TAccountController::validAccountPath(const QString &accountPath)
{
    if (charCount(u'\\', accountPath) > 1) {
        fQuestions.inform(u"Accounts are limited to two levels (i.e. accounts and sub-accounts)."_qs);
        return false;
    }
    return checkNameLengths(accountPath, u"Account and sub-account"_qs, fQuestions);
}

TCustomAccount *TAccountController::createAccountFromPath(const QString &accountPath)
{
    const qsizetype separator = accountPath.indexOf(u'\\');
    const QString mainName = separator < 0 ? accountPath : accountPath.left(separator);
    TAccounts &accounts = books().accounts();
    auto *main = static_cast<TAccount *>(accounts.itemByName(mainName));
    while (!main) {
        if (!fWizards || !confirmCreateMissing(u"account"_qs, mainName, fQuestions))
            return nullptr;
        if (!fWizards->newAccount(true, nullptr, mainName))
            return nullptr;
        main = static_cast<TAccount *>(accounts.itemByName(mainName));
    }
    if (separator < 0)
        return main;
    const QString subName = accountPath.mid(separator + 1).left(maxNameLength);
    TCustomAccount *sub = static_cast<TCustomAccount *>(main->subAccounts().itemByName(subName));
    while (!sub) {
        if (!confirmCreateMissing(u"sub-account"_qs, main->name() + u"\\"_qs + subName, fQuestions))
            return nullptr;
        if (!fWizards->newAccount(false, main, subName))
            return nullptr;
        sub = static_cast<TCustomAccount *>(main->subAccounts().itemByName(subName));
    }
    return sub;
}

} // namespace orvella
