// A merge of categories kept through a save and a reopen of the data file.

#include "FileControllerKit.h"

#include "app/CategoryController.h"
#include "model/Books.h"

#include <gtest/gtest.h>

using namespace orvella;
using namespace orvella::test;

namespace {

TCategory *categoryNamed(Books &books, const QString &name)
{
    return static_cast<TCategory *>(books.categories().itemByName(name));
}

TEST(OwnerMergeFile, AMergedCategoryStaysMergedAfterSavingAndReopening)
{
    FileControllerKit kit;
    const QString path = kit.writeBooks(u"merge.ovl"_qs, [](TFileController &file) {
        Books &books = file.books();
        addAccountAndCategory(books); // "Everyday Checking" and "Groceries"
        books.categories().renameItem(*categoryNamed(books, u"Groceries"_qs), u"Market Food"_qs);
        auto dining = std::make_unique<TCategory>(books);
        dining->setName(u"Eating Out"_qs);
        books.categories().placeitem(std::move(dining));
        TCategory *groceries = categoryNamed(books, u"Market Food"_qs);
        groceries->addBudgetEntry(TBudgetEntry::createWith(Money::fromUnits(150), TBudgetFrequency::bfMonthly,
                                                           TDate(-1.0), TDate(-1.0)));
        auto mapping = std::make_unique<TImportMapping>();
        mapping->setKey(u"market"_qs);
        mapping->setCategory(groceries);
        books.importMappings().place(std::move(mapping));
        auto trans = std::make_unique<TTransaction>();
        trans->setDate(TDate::fromYmd(2024, 2, 1));
        trans->setCcy(books.localCurrency());
        auto out = newTransItemFor(*books.accounts().getItemAtIndex(0));
        out->setAmount(Money::fromUnits(-20));
        trans->addTransItem(std::move(out));
        auto in = newTransItemFor(*groceries);
        in->setAmount(Money::fromUnits(20));
        trans->addTransItem(std::move(in));
        TTransaction &placed = *trans;
        books.transactions().placeTransaction(std::move(trans));
        placed.placeTransItems();
    });
    ASSERT_TRUE(kit.files->openFile(path));

    TCategoryController categories(*kit.files, kit.questions);
    Books &books = kit.files->books();
    TCategory *groceries = categoryNamed(books, u"Market Food"_qs);
    TCategory *dining = categoryNamed(books, u"Eating Out"_qs);
    ASSERT_TRUE(groceries && dining);
    categories.mergeCategoriesFromDialog(*groceries, *dining);
    EXPECT_EQ(kit.questions.lastText(), u"Merge complete."_qs);
    EXPECT_TRUE(kit.files->fileModified());
    ASSERT_TRUE(kit.files->saveFile());

    ASSERT_TRUE(kit.files->openFile(path));
    Books &reopened = kit.files->books();
    EXPECT_EQ(categoryNamed(reopened, u"Market Food"_qs), nullptr);
    TCategory *kept = categoryNamed(reopened, u"Eating Out"_qs);
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->transItemCount(), 1);
    EXPECT_EQ(kept->getTransItem(0)->amount(), Money::fromUnits(20));
    ASSERT_EQ(kept->budgetEntries().count(), 1);
    EXPECT_EQ(kept->getBudgetEntry(0)->amount(), Money::fromUnits(150));
    ASSERT_EQ(reopened.importMappings().count(), 1);
    EXPECT_EQ(reopened.importMappings().getImportMapping(0)->category(), kept);
}

} // namespace
