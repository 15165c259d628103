#include "BooksFixture.h"

using namespace bookstest;

namespace {

/// A mapping list with the given keys, in the given (sorted) order.
void fill(TImportMappings &list, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        auto mapping = std::make_unique<TImportMapping>();
        mapping->setKey(QString::fromLatin1(key));
        list.add(std::move(mapping));
    }
}

QString keyAt(const TImportMappings &list, int index) { return list.getImportMapping(index)->key(); }

} // namespace

TEST(MappingKey, NamesNormaliseIntoKeys)
{
    struct Case { const char *name; const char *key; };
    const Case cases[] = {
        {"[Bank]: A - B  C", "(bank). a b c"},
        {"&amp;gt;", "&gt;"}, // decoded once
        {"A &lt; B", "a &lt; b"},
        {"Joe&#39;s &quot;Diner&#34; &#62; Cafe", "joe's \"diner\" > cafe"},
        {"Path\\To    Shop", "path/to shop"},
        {"A - - B", "a - b"}, // one left-to-right pass
    };
    for (const Case &c : cases)
        EXPECT_EQ(mappingKeyForName(QString::fromLatin1(c.name)), QString::fromLatin1(c.key)) << c.name;
    EXPECT_EQ(cleanText(QStringLiteral("Tom &amp;  Jerry")), QStringLiteral("Tom & Jerry"));
}

TEST(MappingList, BestMatchStopsAtTheFirstPrefixItMeets)
{
    struct Case { std::initializer_list<const char *> keys; const char *name; const char *hit; };
    const Case cases[] = {
        {{"a", "aa", "ab", "abc", "abd"}, "abcx", "abc"},
        {{"0", "1", "a", "aa", "abc"}, "abcx", "a"}, // the first prefix met wins, not the longest
        {{"bank", "shop"}, "shop", "shop"},          // an equal key
        {{"bank", "shop"}, "cafe", nullptr},
        {{}, "cafe", nullptr},
    };
    for (const Case &c : cases) {
        TImportMappings list;
        fill(list, c.keys);
        const QString name = QString::fromLatin1(c.name);
        const int index = list.bestMatchIndexForName(name);
        if (c.hit) {
            ASSERT_TRUE(list.isHit(index, name)) << c.name;
            EXPECT_EQ(keyAt(list, index), QString::fromLatin1(c.hit));
        } else {
            EXPECT_FALSE(list.isHit(index, name)) << c.name;
        }
    }
    TImportMappings empty;
    EXPECT_EQ(empty.indexForName(QStringLiteral("x")), 0);
    EXPECT_EQ(empty.bestMatchIndexForName(QStringLiteral("x")), 0);
}

TEST(MappingList, PlaceAndReplaceKeepKeyOrder)
{
    TImportMappings list;
    fill(list, {"bank", "fuel", "shop"});
    EXPECT_EQ(list.indexForName(QStringLiteral("FUEL")), 1) << "the name is lower-cased";
    EXPECT_EQ(list.indexForName(QStringLiteral("gas")), 2);

    auto cafe = std::make_unique<TImportMapping>();
    cafe->setKey(QStringLiteral("cafe"));
    EXPECT_EQ(list.place(std::move(cafe)), 1);

    // Same key: the new mapping takes the old one's place.
    TImportMapping *fuel = list.getImportMapping(2);
    auto fuel2 = std::make_unique<TImportMapping>();
    fuel2->setKey(QStringLiteral("fuel"));
    TImportMapping *fuel2Ptr = fuel2.get();
    auto replaced = list.replaceMapping(*fuel, std::move(fuel2));
    EXPECT_EQ(replaced.index, 2);
    EXPECT_EQ(replaced.old.get(), fuel);
    EXPECT_EQ(list.getImportMapping(2), fuel2Ptr);

    // Another key: it moves to its sorted place.
    auto zoo = std::make_unique<TImportMapping>();
    zoo->setKey(QStringLiteral("zoo"));
    replaced = list.replaceMapping(*list.getImportMapping(0), std::move(zoo));
    EXPECT_EQ(replaced.index, 3);
    EXPECT_EQ(replaced.old->key(), QStringLiteral("bank"));
    EXPECT_EQ(keyAt(list, 0), QStringLiteral("cafe"));
    EXPECT_EQ(keyAt(list, 3), QStringLiteral("zoo"));

    EXPECT_EQ(list.removeMapping(*list.getImportMapping(1))->key(), QStringLiteral("fuel"));
    EXPECT_EQ(list.count(), 3);
}

TEST_F(BooksTest, MappingsCountTheOwnersTheyName)
{
    TAccount &bank = addAccount(QStringLiteral("Bank"));
    TCategory &food = addCategory(QStringLiteral("Food"));
    TCategory &fuel = addCategory(QStringLiteral("Fuel"));
    TPayee &shop = addPayee(QStringLiteral("Shop"));
    {
        TImportMapping mapping;
        mapping.setCategory(&food);
        mapping.setPayee(&shop);
        EXPECT_EQ(food.importMappingCount(), 1);
        EXPECT_FALSE(shop.isNotInUse()) << "a mapping alone keeps an owner in use";
        mapping.setCategory(&fuel);
        EXPECT_EQ(food.importMappingCount(), 0);
        EXPECT_EQ(fuel.importMappingCount(), 1);
    }
    EXPECT_EQ(fuel.importMappingCount(), 0);
    EXPECT_EQ(shop.importMappingCount(), 0);
    {
        TImportMapping transfer;
        transfer.setAccount(&bank);
        EXPECT_EQ(bank.importMappingCount(), 1);
    }
    EXPECT_EQ(bank.importMappingCount(), 0);
    {
        // A mapping that names an account and a category still lets go of both.
        TImportMapping both;
        both.setAccount(&bank);
        both.setCategory(&food);
        both.setPayee(&shop);
    }
    EXPECT_EQ(bank.importMappingCount(), 0);
    EXPECT_EQ(food.importMappingCount(), 0);
    EXPECT_EQ(shop.importMappingCount(), 0);
}
