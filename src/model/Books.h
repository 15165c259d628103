#pragma once

#include "Account.h"
#include "AccountType.h"
#include "BooksContext.h"
#include "Category.h"
#include "Currency.h"
#include "ImportMapping.h"
#include "Payee.h"
#include "PendingTransaction.h"
#include "Schedule.h"
#include "Transaction.h"

#include <memory>

namespace orvella {

/// Every list of one set of books, with its own local currency: two sets never share anything,
/// so a file can be loaded into a fresh one while another stays open.
class Books : public TBooksContext
{
public:
    explicit Books(int currencyDecimals = 2) : fCurrencyDecimals(currencyDecimals) {}
    ~Books() override;
    Books(const Books &) = delete;
    Books &operator=(const Books &) = delete;

    TCurrency *localCurrency() const override { return fCurrencies.localCurrency(); }
    int currencyDecimals() const override { return fCurrencyDecimals; }
    /// However an account, category or payee goes, its import mappings go or let go of it first.
    void ownerDestroyed(TTransItemOwner &owner) override;
    void setCurrencyDecimals(int decimals) { fCurrencyDecimals = decimals; }

    TCurrencies &currencies() { return fCurrencies; }
    TAccountTypes &accountTypes() { return fAccountTypes; }
    TPayees &payees() { return fPayees; }
    TCategories &categories() { return fCategories; }
    TAccounts &accounts() { return fAccounts; }
    TImportMappings &importMappings() { return fImportMappings; }
    TTransactions &transactions() { return fTransactions; }
    TTransactionSchedules &schedules() { return fSchedules; }
    TTransactionTemplates &templates() { return fTemplates; }
    TPendingTransactions &pendingTransactions() { return fPendingTransactions; }

    /// Places the category in name order below `parent`, or among the top-level categories
    /// without one; answers it.
    TCategory &placeCategory(std::unique_ptr<TCategory> category, TCategory *parent);

    // Owners leave the books through these: mappings are unlinked first, then the owner is freed.
    // (An owner freed through its own list is unlinked as it is destroyed.)

    /// Frees the account with its sub-accounts.
    void freeAccount(TAccount &account);
    /// Frees the category with its descendants; returns how many were freed.
    int freeCategory(TCategory &category);
    void freePayee(TPayee &payee);

    /// Destroys every mapping whose account or category is the owner, after unlinking the pending
    /// transactions that carry it, and drops the owner as a mapping's payee.
    void removeOwnerFromMappings(TTransItemOwner &owner);
    /// After a merge: the mappings of the merged owner name the owner it was merged into.
    void replaceOwnerInMappings(TCategory &owner, TCategory &target);
    void replaceOwnerInMappings(TPayee &owner, TPayee &target);

    /// An edited mapping replaces the old one in the mapping list and in every pending transaction
    /// that carried it; the old one is then destroyed. Returns the new mapping's position.
    int replaceImportMapping(TImportMapping &oldImportMapping, std::unique_ptr<TImportMapping> newImportMapping);

private:
    int fCurrencyDecimals;
    bool fClosing = false; // the lists are going; nothing is unlinked any more
    // Members go in reverse order: whatever refers to a list is declared after it, so it goes
    // first (transactions before mappings, mappings before owners, accounts before types and
    // currencies).
    TCurrencies fCurrencies;
    TAccountTypes fAccountTypes;
    TPayees fPayees;
    TCategories fCategories;
    TAccounts fAccounts;
    TImportMappings fImportMappings;
    TTransactions fTransactions;
    TTransactionSchedules fSchedules;
    TTransactionTemplates fTemplates;
    TPendingTransactions fPendingTransactions;
};

} // namespace orvella
