#include "ImportHandOver.h"

#include "AccountController.h"
#include "CategoryController.h"
#include "PayeeController.h"
#include "TransactionController.h"

#include "import/ImportController.h"

namespace orvella {

void TControllerImportTarget::addAccountTypes(std::vector<std::unique_ptr<TAccountType>> accountTypes)
{
    fAccounts.addAccountTypes(std::move(accountTypes));
}

void TControllerImportTarget::addAccounts(std::vector<std::unique_ptr<TAccount>> accounts)
{
    fAccounts.addAccounts(std::move(accounts));
}

void TControllerImportTarget::addCategories(std::vector<std::unique_ptr<TCategory>> categories)
{
    fCategories.addCategories(std::move(categories));
}

void TControllerImportTarget::addPayees(std::vector<std::unique_ptr<TPayee>> payees)
{
    fPayees.addPayees(std::move(payees));
}

void TControllerImportTarget::addImportMappings(std::vector<std::unique_ptr<TImportMapping>> importMappings)
{
    TImportController::addImportMappings(fFile.books(), std::move(importMappings));
}

void TControllerImportTarget::addPendingTransactions(std::vector<std::unique_ptr<TPendingTransaction>> pendingTransactions)
{
    fTransactions.addPendingTransactions(std::move(pendingTransactions));
}

} // namespace orvella
