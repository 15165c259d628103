#include "DataFileFixture.h"

#include "datafile/FileCipher.h"
#include "datafile/FileStream.h"
#include "model/Books.h"

#include <QFile>

#include <gtest/gtest.h>

#include <QDir>

#include <gtest/gtest.h>

namespace orvella::test {

QString TestFileHost::currencyNameForCode(const QString &code) const
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("USD"), QStringLiteral("US Dollar")},
        {QStringLiteral("EUR"), QStringLiteral("Euro")},
        {QStringLiteral("CAD"), QStringLiteral("Canadian Dollar")},
        {QStringLiteral("GBP"), QStringLiteral("British Pound")},
        {QStringLiteral("RON"), QStringLiteral("Romanian Leu")},
    };
    return names.value(code);
}

QString TestFileHost::requestFilePassword(const TDigest &digest, const QString &)
{
    ++passwordRequests;
    // The password dialog lets only a matching password through.
    return !password.isEmpty() && passwordDigest(password) == digest ? password : QString();
}

QString TestFileHost::localCurrencyForLegacyFile(const QString &)
{
    ++legacyCurrencyRequests;
    return legacyCurrency;
}

QString resourcesFolder()
{
    const QString folder = qEnvironmentVariable("ORVELLA_RESOURCES");
    return folder.isEmpty() ? QDir::currentPath() : folder;
}

std::unique_ptr<TOrvellaDataSet> DataSetKit::newDataSet(const QString &fileName, const QString &programFolder)
{
    auto dataSet = std::make_unique<TOrvellaDataSet>(host, questions, programFolder.isEmpty() ? resourcesFolder() : programFolder);
    dataSet->setFileName(fileName);
    return dataSet;
}

namespace {

void addItem(TTransaction &transaction, TTransItemOwner &owner, std::int64_t cents)
{
    auto item = newTransItemFor(owner);
    item->setAmount(Money::fromRaw(cents * 100));
    EXPECT_TRUE(transaction.addTransItem(std::move(item)));
}

} // namespace

void fillSmallBooks(TOrvellaDataSet &dataSet)
{
    Books &books = dataSet.books();
    TCurrency *usd = books.currencies().setLocalCurrency(TCurrency::createWithName(QStringLiteral("US Dollar (USD)")));

    auto account = std::make_unique<TAccount>(books);
    account->setName(QStringLiteral("Everyday Checking"));
    account->setAccountType(books.accountTypes().getAccountTypeWithName(QStringLiteral("Savings"), true), books.accountTypes());
    account->setCcy(usd);
    account->setOpeningBalance(Money::fromUnits(100));
    account->setOpeningBalanceDate(TDate::fromYmd(2025, 1, 1));
    auto sub = std::make_unique<TSubAccount>(books);
    sub->setName(QStringLiteral("Bills"));
    TSubAccount *bills = sub.get();
    account->placeSubAccount(std::move(sub));
    TAccount *checking = account.get();
    books.accounts().placeitem(std::move(account));

    auto makeCategory = [&](const QString &name, TCategoryType type) {
        auto category = std::make_unique<TCategory>(books);
        category->setName(name);
        category->setCategoryType(type);
        TCategory *raw = category.get();
        books.categories().placeitem(std::move(category));
        return raw;
    };
    TCategory *groceries = makeCategory(QStringLiteral("Groceries"), TCategoryType::ctExpense);
    TCategory *salary = makeCategory(QStringLiteral("Salary"), TCategoryType::ctIncome);
    auto payee = std::make_unique<TPayee>(books);
    payee->setName(QStringLiteral("Harbour Bakery"));
    TPayee *bakery = payee.get();
    books.payees().placeitem(std::move(payee));

    auto pay = std::make_unique<TTransaction>();
    pay->setDate(TDate::fromYmd(2025, 3, 1));
    pay->setCcy(usd);
    pay->setDescription(QStringLiteral("March pay"));
    addItem(*pay, *checking, 250000);
    addItem(*pay, *salary, -250000);
    TTransaction &placedPay = *pay;
    books.transactions().placeTransaction(std::move(pay));
    placedPay.placeTransItems();

    auto bread = std::make_unique<TTransaction>();
    bread->setDate(TDate::fromYmd(2025, 3, 2));
    bread->setCcy(usd);
    bread->setDescription(QStringLiteral("Sourdough"));
    addItem(*bread, *bills, -1250);
    addItem(*bread, *groceries, 1250);
    addItem(*bread, *bakery, 1250);
    EXPECT_TRUE(bread->createImplicitAccountTransItems());
    bread->setPayeeTransItem(bread->transItemForOwner(bakery));
    TTransaction &placedBread = *bread;
    books.transactions().placeTransaction(std::move(bread));
    placedBread.placeTransItems();
    dataSet.referenceCodes() = QStringList{QStringLiteral("ATM"), QStringLiteral("XFER")};
}

void saveSmallBooks(DataSetKit &kit, const QString &path, const QString &password)
{
    auto dataSet = kit.newDataSet(path);
    fillSmallBooks(*dataSet);
    dataSet->setPassword(password);
    ASSERT_TRUE(dataSet->saveDataToFile()) << kit.questions.lastText().toStdString();
}

void expectEveryPrefixIsDamage(TOrvellaDataSet &dataSet, const QByteArray &whole, qsizetype ends, qsizetype stride)
{
    for (qsizetype length = 0; length < whole.size();
         length += (length < ends || length >= whole.size() - ends) ? 1 : stride) {
        bool damaged = false;
        try {
            dataSet.readStream(whole.left(length));
        } catch (const EDataFileDamage &) {
            damaged = true;
        }
        ASSERT_TRUE(damaged) << "prefix of " << length << " of " << whole.size() << " bytes";
    }
}

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace orvella::test
