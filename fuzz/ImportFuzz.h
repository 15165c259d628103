#pragma once

// What the statement fuzz targets share: small books to read into, a user who answers every box,
// and the checks that every reading must pass.

#include "import/ImportFile.h"
#include "import/StatementText.h"

#include "model/Books.h"
#include "model/Questions.h"
#include "model/TransItem.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace importfuzz {

using namespace orvella;

class SilentQuestions : public Questions
{
public:
    int showMessage(const QString &, TMsgDlgType, TMsgDlgButtons, int) override { return ModalResult::mrOk; }
};

/// Books in US dollars with a euro account, a few categories and mappings.
struct FuzzBooks
{
    FuzzBooks()
    {
        usd = books.currencies().setLocalCurrency(TCurrency::createWithName(QStringLiteral("US Dollar (USD)")));
        auto euro = TCurrency::createWithName(QStringLiteral("Euro (EUR)"));
        euro->setExchangeRate(1.0837L);
        eur = euro.get();
        books.currencies().place(std::move(euro));
        checking = addAccount(QStringLiteral("Checking"), usd);
        euroAccount = addAccount(QStringLiteral("Euro"), eur);
        uncategorised = addCategory(QStringLiteral("Uncategorised"), nullptr);
        TCategory *food = addCategory(QStringLiteral("Food"), nullptr);
        food->setIsGroup(true);
        addCategory(QStringLiteral("Groceries"), food);
        auto mapping = std::make_unique<TImportMapping>();
        mapping->setKey(QStringLiteral("acme"));
        mapping->setAccount(euroAccount);
        books.importMappings().place(std::move(mapping));
        auto self = std::make_unique<TImportMapping>();
        self->setKey(QStringLiteral("self"));
        self->setAccount(checking);
        books.importMappings().place(std::move(self));
    }

    TAccount *addAccount(const QString &name, TCurrency *ccy)
    {
        auto account = std::make_unique<TAccount>(books);
        account->setName(name);
        account->setCcy(ccy);
        TAccount *result = account.get();
        books.accounts().placeitem(std::move(account));
        return result;
    }
    TCategory *addCategory(const QString &name, TCategory *parent)
    {
        auto category = std::make_unique<TCategory>(books);
        category->setName(name);
        category->setParentCategory(parent);
        TCategory *result = category.get();
        (parent ? parent->categories() : books.categories()).placeitem(std::move(category));
        return result;
    }

    /// A sum of the counts that a reading may raise and must give back.
    long long counts()
    {
        long long sum = usd->accountCount() + eur->accountCount() + usd->pendingTransCount() + eur->pendingTransCount();
        for (int i = 0; i < books.importMappings().count(); ++i)
            sum += books.importMappings().getImportMapping(i)->pendingTransCount() * 7;
        sum += uncategorised->importMappingCount() * 31 + books.accountTypes().count() * 131;
        return sum;
    }

    Books books;
    TCurrency *usd = nullptr;
    TCurrency *eur = nullptr;
    TAccount *checking = nullptr;
    TAccount *euroAccount = nullptr;
    TCategory *uncategorised = nullptr;
};

/// Every pending transaction built must hold numbered items with owners, and its payee item must
/// be one of them.
inline void checkPending(const TImportFile &file)
{
    for (const auto &transaction : file.newPendingTransactions()) {
        bool payeeFound = transaction->payeeTransItem() == nullptr;
        for (int i = 0; i < transaction->transItemCount(); ++i) {
            const TTransItem *item = transaction->getTransItem(i);
            if (item->index() != i || !item->owner() || item->transaction() != transaction.get())
                std::abort();
            payeeFound = payeeFound || item == transaction->payeeTransItem();
            if (item->owner()->name().trimmed().isEmpty() || item->owner()->name() != item->owner()->name().trimmed())
                std::abort();
        }
        if (!payeeFound || transaction->transItemCount() > TTransaction::maxTransItems * 64)
            std::abort();
    }
}

/// Reads the statement with the reader, then lets the reader go: everything must be given back.
template <typename MakeReader> void readAndDrop(const std::uint8_t *data, std::size_t size, MakeReader makeReader)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    FuzzBooks fuzz;
    const long long before = fuzz.counts();
    {
        std::unique_ptr<TImportFile> reader = makeReader(fuzz);
        reader->setStringList(splitStatementLines(decodeStatementText(bytes)));
        reader->setDefaultAccount(size % 2 ? fuzz.checking : fuzz.euroAccount);
        reader->setDefaultCategory(fuzz.uncategorised);
        reader->setToday(TDate::fromYmd(2026, 6, 15));
        reader->prepare();
        checkPending(*reader);
    }
    if (fuzz.counts() != before)
        std::abort();
}

} // namespace importfuzz
