#pragma once

// Books with a checking account and a few categories, a target that hands an import's objects to
// the books as the controllers do, and a short way to describe a pending transaction's items.

#include "model/BooksFixture.h"

#include "import/ImportFile.h"
#include "support/ScriptedQuestions.h"

#include <QString>
#include <QStringList>

#include <ostream>
#include <string>
#include <vector>

namespace importtest {

using namespace orvella;
using bookstest::money;
using bookstest::ymd;

/// Places everything an import hands over into the books.
class BooksTarget : public TImportTarget
{
public:
    explicit BooksTarget(Books &books) : fBooks(books) {}

    void addAccountTypes(std::vector<std::unique_ptr<TAccountType>> accountTypes) override
    {
        for (auto &type : accountTypes)
            fBooks.accountTypes().placeAccountType(std::move(type));
    }
    void addAccounts(std::vector<std::unique_ptr<TAccount>> accounts) override
    {
        for (auto &account : accounts)
            fBooks.accounts().placeitem(std::move(account));
    }
    void addCategories(std::vector<std::unique_ptr<TCategory>> categories) override
    {
        for (auto &category : categories) {
            if (TCategory *parent = category->parentCategory())
                parent->categories().placeitem(std::move(category));
            else
                fBooks.categories().placeitem(std::move(category));
        }
    }
    void addPayees(std::vector<std::unique_ptr<TPayee>> payees) override
    {
        for (auto &payee : payees)
            fBooks.payees().placeitem(std::move(payee));
    }
    void addImportMappings(std::vector<std::unique_ptr<TImportMapping>> mappings) override
    {
        for (auto &mapping : mappings)
            fBooks.importMappings().place(std::move(mapping));
    }
    void addPendingTransactions(std::vector<std::unique_ptr<TPendingTransaction>> transactions) override
    {
        for (auto &transaction : transactions)
            fBooks.pendingTransactions().placeTransaction(std::move(transaction));
    }

private:
    Books &fBooks;
};

/// The items of a transaction as "owner amount" words, in item order: "Checking -20.00 Food 20.00".
inline std::string itemsOf(const TTransaction &transaction)
{
    std::string text;
    for (int i = 0; i < transaction.transItemCount(); ++i) {
        const TTransItem *item = transaction.getTransItem(i);
        if (!text.empty())
            text += ' ';
        text += (item->owner() ? item->owner()->fullName() : QStringLiteral("?")).toStdString() + ' '
            + QString::number(static_cast<double>(item->amount().toExtended()), 'f', 2).toStdString();
    }
    return text;
}

/// A statement written in the test, one line a string.
inline QStringList lines(std::initializer_list<const char *> text)
{
    QStringList result;
    for (const char *line : text)
        result.append(QString::fromUtf8(line));
    return result;
}

class ImportTest : public bookstest::BooksTest
{
protected:
    ImportTest()
        : checking(addAccount(QStringLiteral("Checking"))),
          food(addCategory(QStringLiteral("Food"))),
          uncategorised(addCategory(QStringLiteral("Uncategorised")))
    {
        auto type = TAccountType::createWithName(QStringLiteral("Other Asset"));
        type->setAccountCount(1);
        books.accountTypes().placeAccountType(std::move(type));
        auto liability = TAccountType::createWithName(QStringLiteral("Other Liability"));
        liability->setAccountCount(1);
        books.accountTypes().placeAccountType(std::move(liability));
    }

    /// Gives the reader its statement and defaults.
    template <typename Reader> void setUp(Reader &reader, const QStringList &statement)
    {
        reader.setStringList(statement);
        reader.setDefaultAccount(&checking);
        reader.setDefaultCategory(&uncategorised);
        reader.setFormatSettings(settings);
        reader.setToday(today);
    }

    TPendingTransaction &pending(int index) { return *books.pendingTransactions().getPendingTrans(index); }

    TAccount &checking;
    TCategory &food;
    TCategory &uncategorised;
    TFormatSettings settings;
    TDate today = ymd(2026, 6, 15);
    orvella::test::ScriptedQuestions questions;
};

} // namespace importtest
