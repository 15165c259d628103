#include "BooksFixture.h"

using namespace bookstest;

namespace {

class PendingTest : public BooksTest
{
protected:
    void SetUp() override
    {
        bank = &addAccount(QStringLiteral("Bank"));
        savings = &addAccount(QStringLiteral("Savings"));
        food = &addCategory(QStringLiteral("Food"));
        fuel = &addCategory(QStringLiteral("Fuel"));
        shop = &addPayee(QStringLiteral("Shop"));
    }

    TImportMapping &addMapping(const char *key, TCategory *category, TPayee *payee = nullptr, TAccount *account = nullptr,
                               const char *description = "")
    {
        auto mapping = std::make_unique<TImportMapping>();
        mapping->setKey(QString::fromLatin1(key));
        mapping->setCategory(category);
        mapping->setPayee(payee);
        mapping->setAccount(account);
        mapping->setDescription(QString::fromLatin1(description));
        TImportMapping &result = *mapping;
        books.importMappings().place(std::move(mapping));
        return result;
    }

    /// An imported pending transaction of the bank's own item, carrying the mapping's items.
    TPendingTransaction &placeImported(TDate date, double amount, TImportMapping *mapping, const char *description = "")
    {
        auto pending = build<TPendingTransaction>(date, {{bank, amount}});
        pending->setDescription(QString::fromLatin1(description));
        pending->setImportMapping(mapping);
        EXPECT_TRUE(pending->createMappingTransItems());
        TPendingTransaction &result = *pending;
        books.pendingTransactions().placeTransaction(std::move(pending));
        return result;
    }

    std::vector<const TTransItemOwner *> owners(const TTransaction &trans)
    {
        std::vector<const TTransItemOwner *> result;
        for (int i = 0; i < trans.transItemCount(); ++i) {
            EXPECT_EQ(trans.getTransItem(i)->index(), i);
            result.push_back(trans.getTransItem(i)->owner());
        }
        return result;
    }

    TAccount *bank = nullptr;
    TAccount *savings = nullptr;
    TCategory *food = nullptr;
    TCategory *fuel = nullptr;
    TPayee *shop = nullptr;
};

} // namespace

TEST_F(PendingTest, TheListCountsWhatEntersAndLeaves)
{
    TImportMapping &shopping = addMapping("shop", food, shop);
    TPendingTransaction &first = placeImported(ymd(2024, 4, 2), -30, &shopping);
    placeImported(ymd(2024, 4, 1), -5, &shopping);
    TPendingTransaction &sameDay = placeImported(ymd(2024, 4, 2), -7, &shopping);
    TPendingTransactions &list = books.pendingTransactions();
    EXPECT_EQ(list.indexOfTransaction(first), 1);
    EXPECT_EQ(list.indexOfTransaction(sameDay), 2) << "after every pending transaction of its day";

    EXPECT_EQ(bank->pendingTransCount(), 3);
    EXPECT_EQ(food->pendingTransCount(), 3);
    EXPECT_EQ(shop->pendingTransCount(), 3);
    EXPECT_EQ(usd->pendingTransCount(), 3);
    EXPECT_EQ(usd->transactionCount(), 0);
    EXPECT_EQ(shopping.pendingTransCount(), 3);
    EXPECT_EQ(bank->transItemCount(), 0) << "pending items stay out of the owners' lists";

    // An edit on the same day: the new transaction takes the old one's place.
    auto edited = build<TPendingTransaction>(ymd(2024, 4, 2), {{bank, -30}, {fuel, 30}});
    TPendingTransaction *editedPtr = edited.get();
    list.replacePendingTrans(first, std::move(edited));
    EXPECT_EQ(list.getPendingTrans(1), editedPtr);
    EXPECT_EQ(food->pendingTransCount(), 2);
    EXPECT_EQ(fuel->pendingTransCount(), 1);
    EXPECT_EQ(shopping.pendingTransCount(), 2) << "the old transaction left its mapping";
    EXPECT_EQ(usd->pendingTransCount(), 3);

    list.removeTransaction(*editedPtr);
    EXPECT_EQ(fuel->pendingTransCount(), 0);
    EXPECT_EQ(bank->pendingTransCount(), 2);
    EXPECT_EQ(usd->pendingTransCount(), 2);
    EXPECT_EQ(list.count(), 2);
}

TEST_F(PendingTest, MappingItemsStandAgainstTheOwnItem)
{
    TImportMapping &shopping = addMapping("shop", food, shop);
    TPendingTransaction &spent = placeImported(ymd(2024, 4, 2), -30, &shopping);
    EXPECT_EQ(owners(spent), (std::vector<const TTransItemOwner *>{bank, food, shop}));
    EXPECT_EQ(spent.getTransItem(1)->amount(), money(30));
    EXPECT_EQ(spent.payeeTransItem(), spent.getTransItem(2));
    EXPECT_EQ(spent.getTransItem(2)->amount(), money(30));

    // Money coming in puts the counter item first.
    TImportMapping &transfer = addMapping("savings", nullptr, nullptr, savings);
    TPendingTransaction &received = placeImported(ymd(2024, 4, 3), 50, &transfer);
    EXPECT_EQ(owners(received), (std::vector<const TTransItemOwner *>{savings, bank}));
    EXPECT_EQ(received.getTransItem(0)->amount(), money(-50));
    EXPECT_EQ(received.transGroup(), TTransGroup::tgPendingTrans);
}

TEST_F(PendingTest, AForeignOwnerGetsAnExchangeToken)
{
    TCurrency *eur = addCurrency(QStringLiteral("Euro (EUR)"), 1.1L);
    TAccount &euroBank = addAccount(QStringLiteral("Euro Bank"), 0, eur);
    TImportMapping &shopping = addMapping("shop", food);
    auto pending = std::make_unique<TPendingTransaction>();
    pending->setDate(ymd(2024, 4, 2));
    pending->setCcy(eur);
    auto own = newTransItemFor(euroBank);
    own->setAmount(money(-12.35));
    EXPECT_TRUE(pending->addTransItem(std::move(own)));
    pending->setImportMapping(&shopping);
    EXPECT_TRUE(pending->createMappingTransItems());

    const TTransItem *counter = pending->getTransItem(1);
    ASSERT_TRUE(counter->isExchange());
    EXPECT_EQ(counter->amountInTransCcy(), money(12.35));
    EXPECT_NEAR(static_cast<double>(counter->exchangeRate()), 1.1, 1e-15);
    EXPECT_EQ(counter->amount(), money(13.59)); // 13.585 rounded away from zero
    EXPECT_EQ(counter->amount(), counter->exchangeToken()->amountInOwnerCcy(books.currencyDecimals()));
}

TEST_F(PendingTest, ReplacingTheMappingRebuildsItsItemsAndMovesTheCounts)
{
    TImportMapping &shopping = addMapping("shop", food, shop);
    TImportMapping &fuelling = addMapping("station", fuel, nullptr, nullptr, "Fuel station");
    TPendingTransaction &spent = placeImported(ymd(2024, 4, 2), -30, &shopping, "SHOP 123");

    books.pendingTransactions().replaceMapping(shopping, fuelling);
    EXPECT_EQ(owners(spent), (std::vector<const TTransItemOwner *>{bank, fuel}));
    EXPECT_EQ(spent.payeeTransItem(), nullptr);
    EXPECT_EQ(spent.description(), QStringLiteral("Fuel station"));
    EXPECT_EQ(spent.importMapping(), &fuelling);
    EXPECT_EQ(shopping.pendingTransCount(), 0);
    EXPECT_EQ(fuelling.pendingTransCount(), 1);
    // The counts follow the rebuilt items, so the old owners can be recognised as unused.
    EXPECT_EQ(food->pendingTransCount(), 0);
    EXPECT_EQ(shop->pendingTransCount(), 0);
    EXPECT_EQ(fuel->pendingTransCount(), 1);
    EXPECT_EQ(bank->pendingTransCount(), 1);
}

TEST_F(PendingTest, AMappingToTheOwnAccountUnlinksInstead)
{
    TImportMapping &shopping = addMapping("shop", food, shop);
    TImportMapping &toBank = addMapping("bank", nullptr, nullptr, bank, "Transfer");
    TPendingTransaction &spent = placeImported(ymd(2024, 4, 2), -30, &shopping, "SHOP 123");

    books.pendingTransactions().replaceMapping(shopping, toBank);
    EXPECT_EQ(spent.importMapping(), nullptr);
    EXPECT_EQ(owners(spent), (std::vector<const TTransItemOwner *>{bank, food, shop}));
    EXPECT_EQ(spent.description(), QStringLiteral("SHOP 123"));
    EXPECT_EQ(shopping.pendingTransCount(), 0);
    EXPECT_EQ(toBank.pendingTransCount(), 0);
    EXPECT_EQ(food->pendingTransCount(), 1);
}

TEST_F(PendingTest, FreeingAnOwnerUnlinksAndDestroysItsMappings)
{
    // A group goes with its sub-categories even while it is in use.
    food->setIsGroup(true);
    TImportMapping &shopping = addMapping("shop", food, shop);
    TImportMapping &fuelling = addMapping("station", fuel, shop);
    TPendingTransaction &spent = placeImported(ymd(2024, 4, 2), -30, &shopping);
    EXPECT_EQ(shop->importMappingCount(), 2);

    books.freeCategory(*food);
    EXPECT_EQ(spent.importMapping(), nullptr) << "no pending transaction keeps a destroyed mapping";
    ASSERT_EQ(books.importMappings().count(), 1);
    EXPECT_EQ(books.importMappings().getImportMapping(0), &fuelling);
    EXPECT_EQ(shop->importMappingCount(), 1);

    // A payee that goes is only dropped from the mappings that name it.
    books.freePayee(*shop);
    EXPECT_EQ(fuelling.payee(), nullptr);
    EXPECT_EQ(fuel->importMappingCount(), 1);
    EXPECT_EQ(books.importMappings().count(), 1);
}

TEST_F(PendingTest, HoweverAnOwnerGoesNoMappingKeepsPointingAtIt)
{
    TCategory &diesel = addCategory(QStringLiteral("Diesel"), TCategoryType::ctExpense, fuel);
    TImportMapping &shopping = addMapping("shop", food, shop);
    TImportMapping &saving = addMapping("savings", nullptr, nullptr, savings);
    TImportMapping &filling = addMapping("station", &diesel);
    TPendingTransaction &spent = placeImported(ymd(2024, 4, 2), -30, &shopping);
    TPendingTransaction &saved = placeImported(ymd(2024, 4, 3), -5, &saving);
    TPendingTransaction &filled = placeImported(ymd(2024, 4, 4), -9, &filling);
    TImportMappings &mappings = books.importMappings();

    // Each owner is freed through its own list, not through the books.
    books.accounts().freeItem(*savings);
    EXPECT_EQ(mappings.count(), 2);
    EXPECT_EQ(saved.importMapping(), nullptr);

    fuel->categories().freeCategory(&diesel);
    EXPECT_EQ(mappings.count(), 1);
    EXPECT_EQ(filled.importMapping(), nullptr);

    books.payees().freeItem(*shop);
    ASSERT_EQ(mappings.count(), 1);
    EXPECT_EQ(shopping.payee(), nullptr);
    EXPECT_EQ(spent.importMapping(), &shopping);

    books.categories().freeCategory(food);
    EXPECT_EQ(mappings.count(), 0);
    EXPECT_EQ(spent.importMapping(), nullptr);
}

TEST_F(PendingTest, EditedMappingsReplaceTheOldOnesEverywhere)
{
    TImportMapping &shopping = addMapping("shop", food, shop);
    TPendingTransaction &spent = placeImported(ymd(2024, 4, 2), -30, &shopping);
    auto edited = std::make_unique<TImportMapping>();
    edited->setKey(QStringLiteral("store"));
    edited->setCategory(fuel);
    TImportMapping *editedPtr = edited.get();
    EXPECT_EQ(books.replaceImportMapping(shopping, std::move(edited)), 0);
    EXPECT_EQ(spent.importMapping(), editedPtr);
    EXPECT_EQ(owners(spent), (std::vector<const TTransItemOwner *>{bank, fuel}));
    EXPECT_EQ(food->importMappingCount(), 0) << "the old mapping is gone";
    EXPECT_EQ(shop->importMappingCount(), 0);
    EXPECT_EQ(fuel->importMappingCount(), 1);

    // Merging a category moves its mappings to the survivor.
    books.replaceOwnerInMappings(*fuel, *food);
    EXPECT_EQ(editedPtr->category(), food);
    EXPECT_EQ(food->importMappingCount(), 1);
    EXPECT_EQ(fuel->importMappingCount(), 0);
}
