#include "model/CompactText.h"
#include "model/ObjectPool.h"
#include "model/TransItem.h"
#include "model/Transaction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

using namespace orvella;

TEST(ObjectPool, BlocksAreDistinctAlignedForTheirObjectsAndReused)
{
    // Sizes in steps of eight, some a multiple of sixteen: those hold objects aligned to
    // sixteen (an exchange token keeps an extended float).
    std::vector<std::pair<void *, std::size_t>> blocks;
    std::set<void *> distinct;
    for (int round = 0; round < 3000; ++round) {
        for (const std::size_t size : {8u, 24u, 32u, 40u, 88u, 112u, 256u, 300u}) {
            void *block = poolAllocate(size);
            if (size % 16 == 0) {
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u) << size;
            }
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 8, 0u) << size;
            std::memset(block, 0xA5, size); // the whole block is the caller's
            EXPECT_TRUE(distinct.insert(block).second);
            blocks.emplace_back(block, size);
        }
    }
    for (auto [block, size] : blocks)
        poolRelease(block, size);

    // Objects of the books, made and freed in any order, keep their values.
    std::vector<std::unique_ptr<TTransItem>> items;
    for (int i = 0; i < 1000; ++i) {
        std::unique_ptr<TTransItem> item;
        switch (i % 4) {
        case 0: item = std::make_unique<TAccountTransItem>(); break;
        case 1: item = std::make_unique<TSubAccountTransItem>(); break;
        case 2: item = std::make_unique<TCategoryTransItem>(); break;
        default: item = std::make_unique<TPayeeTransItem>(); break;
        }
        item->setAmount(Money::fromUnits(i));
        if (i % 7 == 0)
            item->setExchangeToken(TExchangeToken::createWith(1.25L, Money::fromUnits(i)));
        item->setReference(QString::number(i));
        items.push_back(std::move(item));
    }
    for (std::size_t i = 0; i < items.size(); i += 2)
        items[i].reset();
    for (std::size_t i = 1; i < items.size(); i += 2) {
        EXPECT_EQ(items[i]->amount(), Money::fromUnits(static_cast<int>(i)));
        if (items[i]->exchangeToken()) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(items[i]->exchangeToken()) % alignof(TExchangeToken), 0u);
        }
    }
}

TEST(CompactText, HoldsAnyTextAndNothingWhenEmpty)
{
    TCompactText text;
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(text.toString(), QString());
    // Up to seven characters below U+0100 are kept in place; the lengths and characters either
    // side of that take a block. Each replaces the one before.
    const QString samples[] = {QStringLiteral("1042"),          QStringLiteral("A"),
                               QStringLiteral("1234567"),       QStringLiteral("12345678"),
                               QString::fromUtf8("ÿé\u00a0Ça"), QString::fromUtf8("Qu€"),
                               QString(2, QChar(0)),            QString::fromUtf8("Québec €"),
                               QString::fromUtf8("𝄞 clef"),     QString(300, QChar(u'x'))};
    for (const QString &sample : samples) {
        text = sample;
        EXPECT_FALSE(text.isEmpty());
        EXPECT_EQ(text.toString(), sample);
    }
    text = QString();
    EXPECT_TRUE(text.isEmpty());
    // An account item's reference, and a sub-account item's own when it has no main item.
    TAccountTransItem item;
    item.setReference(QStringLiteral("Chq 101"));
    EXPECT_EQ(item.reference(), QStringLiteral("Chq 101"));
    item.setCleared(true);
    EXPECT_TRUE(item.cleared());
    EXPECT_EQ(item.reference(), QStringLiteral("Chq 101"));
    TSubAccountTransItem sub;
    sub.setReference(QStringLiteral("own"));
    EXPECT_EQ(sub.reference(), QStringLiteral("own"));
    sub.setMainTransItem(&item);
    EXPECT_EQ(sub.reference(), QStringLiteral("Chq 101"));
    EXPECT_TRUE(sub.cleared());
}

TEST(SharedText, CopiesShareOneTextThatLastsAsLongAsItsLastHolder)
{
    TSharedText empty;
    EXPECT_TRUE(empty.text().isEmpty());
    EXPECT_TRUE(TSharedText(QString()).text().isEmpty());

    auto first = std::make_unique<TSharedText>(QStringLiteral("Harbour Bakery"));
    TSharedText second = *first;
    TSharedText third;
    third = second;
    EXPECT_EQ(&second.text(), &first->text()) << "one text for every holder";
    EXPECT_EQ(&third.text(), &first->text());
    first.reset();
    EXPECT_EQ(third.text(), QStringLiteral("Harbour Bakery"));
    third = third;
    TSharedText moved = std::move(third);
    EXPECT_EQ(moved.text(), QStringLiteral("Harbour Bakery"));
    second = TSharedText(QStringLiteral("Rent"));
    EXPECT_EQ(second.text(), QStringLiteral("Rent"));
    EXPECT_EQ(moved.text(), QStringLiteral("Harbour Bakery"));

    // A transaction's description, set either way.
    TTransaction transaction;
    transaction.setDescription(moved);
    EXPECT_EQ(&transaction.description(), &moved.text());
    transaction.setDescription(QStringLiteral("Groceries"));
    EXPECT_EQ(transaction.description(), QStringLiteral("Groceries"));
    transaction.setDescription(QString());
    EXPECT_TRUE(transaction.description().isEmpty());
}
