#include "ImportFile.h"

#include "model/Books.h"
#include "model/CommonUnit.h"
#include "model/Currency.h"
#include "model/TransItem.h"

namespace orvella {

TImportFile::TImportFile(Books &books) : fBooks(books), fToday(TDate::fromQDate(QDate::currentDate())) {}

TImportFile::~TImportFile() = default;

void TImportFile::showStatus(const QString &text) const
{
    if (fStatusPane)
        fStatusPane->showStatus(text);
}

namespace {

/// Takes every owner out of an owner list, in list order.
template <typename Owner> std::vector<std::unique_ptr<Owner>> takeOwners(TTransItemOwners &owners)
{
    std::vector<std::unique_ptr<Owner>> result;
    result.reserve(static_cast<std::size_t>(owners.count()));
    while (owners.count() > 0) {
        std::unique_ptr<TTransItemOwner> owner = owners.deleteitemAtIndex(0);
        result.emplace_back(static_cast<Owner *>(owner.release()));
    }
    return result;
}

} // namespace

bool TImportFile::import(TImportTarget &target)
{
    showStatus(QStringLiteral("Importing..."));
    target.addAccountTypes(fNewAccountTypes.takeAll());
    target.addAccounts(takeOwners<TAccount>(fNewAccounts));
    target.addCategories(takeOwners<TCategory>(fNewCategories));
    target.addPayees(takeOwners<TPayee>(fNewPayees));
    std::vector<std::unique_ptr<TImportMapping>> mappings;
    while (fNewImportMappings.count() > 0)
        mappings.push_back(fNewImportMappings.deleteAt(0));
    target.addImportMappings(std::move(mappings));
    target.addPendingTransactions(std::exchange(fNewPendingTransactions, {}));
    showStatus(QString());
    return true;
}

void TImportFile::selectImportMapping(const QString &name)
{
    fImportMapping = nullptr;
    const QString key = mappingKeyForName(name);
    if (key.isEmpty())
        return;
    TImportMappings &fileMappings = fBooks.importMappings();
    int index = fileMappings.bestMatchIndexForName(key);
    if (fileMappings.isHit(index, key)) {
        fImportMapping = fileMappings.getImportMapping(index);
    } else {
        index = fNewImportMappings.bestMatchIndexForName(key);
        if (fNewImportMappings.isHit(index, key)) {
            fImportMapping = fNewImportMappings.getImportMapping(index);
        } else {
            auto mapping = std::make_unique<TImportMapping>();
            mapping->setKey(key);
            mapping->setCategory(fDefaultCategory);
            fImportMapping = mapping.get();
            fNewImportMappings.insert(index, std::move(mapping));
        }
    }
    // Such a mapping would move the amount from and to the same account.
    if (fImportMapping->account() == fDefaultAccount)
        fImportMapping = nullptr;
}

std::unique_ptr<TPendingTransaction> TImportFile::createPendingTransaction() const
{
    auto transaction = std::make_unique<TPendingTransaction>();
    transaction->setCcy(fDefaultAccount->ccy());
    transaction->setDate(fTransDate);
    transaction->setDescription(fTransDesc);
    transaction->setSource(TTransSource::tsImported);
    return transaction;
}

std::unique_ptr<TAccountTransItem> TImportFile::createAccountTransItem() const
{
    auto item = std::make_unique<TAccountTransItem>();
    item->setOwner(fDefaultAccount);
    item->setAmount(fTransAmount);
    item->setCleared(fTransCleared);
    item->setReference(fTransReference);
    return item;
}

std::unique_ptr<TCategoryTransItem> TImportFile::createCategoryTransItem() const
{
    auto item = std::make_unique<TCategoryTransItem>();
    item->setOwner(fDefaultCategory);
    if (fDefaultAccount->isForeign()) {
        auto token = TExchangeToken::createWith(fDefaultAccount->ccy()->exchangeRate(), -fTransAmount);
        item->setAmount(token->amountInOwnerCcy(fBooks.currencyDecimals()));
        item->setExchangeToken(std::move(token));
    } else {
        item->setAmount(-fTransAmount);
    }
    return item;
}

void TImportFile::appendPendingTransaction(std::unique_ptr<TPendingTransaction> transaction)
{
    fNewPendingTransactions.push_back(std::move(transaction));
}

void TImportFile::addPendingTransaction()
{
    std::unique_ptr<TPendingTransaction> transaction = createPendingTransaction();
    transaction->setImportMapping(fImportMapping);
    if (fImportMapping) {
        if (!fImportMapping->description().isEmpty())
            transaction->setDescription(fImportMapping->description());
        transaction->addTransItem(createAccountTransItem());
        transaction->createMappingTransItems(); // the counter item first when it is negative
    } else if (fTransAmount >= Money()) {
        transaction->addTransItem(createCategoryTransItem());
        transaction->addTransItem(createAccountTransItem());
    } else {
        transaction->addTransItem(createAccountTransItem());
        transaction->addTransItem(createCategoryTransItem());
    }
    appendPendingTransaction(std::move(transaction));
}

TStatementKind statementKindForFileName(const QString &fileName)
{
    const QString name = fileName.toUpper();
    if (name.endsWith(QLatin1String(".QIF")))
        return TStatementKind::skQIF;
    if (name.endsWith(QLatin1String(".OFX")) || name.endsWith(QLatin1String(".QFX")))
        return TStatementKind::skOFX;
    return TStatementKind::skNone;
}

QStringList importSummaryCountLines(const TImportFile &importFile)
{
    struct Count
    {
        int count;
        const char *one;
        const char *many;
    };
    const Count counts[] = {
        {importFile.newAccountTypeCount(), " new account type", " new account types"},
        {importFile.newAccountCount(), " new account", " new accounts"},
        {importFile.newCategoryCount(), " new budget category", " new budget categories"},
        {importFile.newPayeeCount(), " new payee", " new payees"},
        {importFile.newImportMappingCount(), " new import mapping", " new import mappings"},
        {importFile.newPendingTransCount(), " transaction", " transactions"},
    };
    QStringList lines;
    for (const Count &c : counts)
        if (c.count > 0)
            lines.append(QStringLiteral("    ") + QString::number(c.count) + QLatin1String(c.count == 1 ? c.one : c.many));
    return lines;
}

QString importedOwnerName(const QString &name)
{
    return replaceReservedChars(decodeEntities(name).left(maxNameLength)).trimmed();
}

} // namespace orvella
