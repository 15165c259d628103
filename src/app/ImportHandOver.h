#pragma once

#include "import/ImportFile.h"

namespace orvella {

class TAccountController;
class TCategoryController;
class TPayeeController;
class TTransactionController;
class TTransactionFileAccess;

/// Where a statement import hands over what it built: every kind of object goes through the
/// controller that owns its list, so the windows hear of it as of any other new owner. Pending
/// transactions come last and share one creation time.
class TControllerImportTarget : public TImportTarget
{
public:
    TControllerImportTarget(TTransactionFileAccess &file, TAccountController &accounts, TCategoryController &categories,
                            TPayeeController &payees, TTransactionController &transactions)
        : fFile(file), fAccounts(accounts), fCategories(categories), fPayees(payees), fTransactions(transactions)
    {
    }

    void addAccountTypes(std::vector<std::unique_ptr<TAccountType>> accountTypes) override;
    void addAccounts(std::vector<std::unique_ptr<TAccount>> accounts) override;
    void addCategories(std::vector<std::unique_ptr<TCategory>> categories) override;
    void addPayees(std::vector<std::unique_ptr<TPayee>> payees) override;
    void addImportMappings(std::vector<std::unique_ptr<TImportMapping>> importMappings) override;
    void addPendingTransactions(std::vector<std::unique_ptr<TPendingTransaction>> pendingTransactions) override;

private:
    TTransactionFileAccess &fFile;
    TAccountController &fAccounts;
    TCategoryController &fCategories;
    TPayeeController &fPayees;
    TTransactionController &fTransactions;
};

} // namespace orvella
