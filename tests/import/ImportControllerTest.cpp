#include "ImportFixture.h"

#include "import/ImportController.h"
#include "import/OFXImportFile.h"

#include <gtest/gtest.h>

using namespace importtest;

namespace {

class ImportMappings : public ImportTest
{
protected:
    /// Imports two payments to ACME, which the mapping "acme" gives to Food.
    ImportMappings()
    {
        auto mapping = std::make_unique<TImportMapping>();
        mapping->setKey(QStringLiteral("acme"));
        mapping->setCategory(&food);
        acme = mapping.get();
        std::vector<std::unique_ptr<TImportMapping>> list;
        list.push_back(std::move(mapping));
        TImportController::addImportMappings(books, std::move(list));
        TOFXImportFile reader(books);
        setUp(reader, lines({"<STMTTRN><DTPOSTED>20240105<TRNAMT>-20<NAME>ACME Ltd</STMTTRN>",
                             "<STMTTRN><DTPOSTED>20240106<TRNAMT>250<NAME>ACME Ltd</STMTTRN>"}));
        reader.prepare();
        BooksTarget target(books);
        reader.import(target);
    }

    std::unique_ptr<TImportMapping> edited(TAccount *account, TCategory *category)
    {
        auto mapping = std::make_unique<TImportMapping>();
        mapping->setKey(QStringLiteral("acme"));
        mapping->setAccount(account);
        mapping->setCategory(category);
        mapping->setDescription(QStringLiteral("Monthly salary"));
        return mapping;
    }

    TImportMapping *acme = nullptr;
};

TEST_F(ImportMappings, AnEditedMappingCarriesItsPendingTransactions)
{
    ASSERT_EQ(acme->pendingTransCount(), 2);
    TCategory &salary = addCategory(QStringLiteral("Salary"), TCategoryType::ctIncome);
    auto replacement = edited(nullptr, &salary);
    TImportMapping *salaryMapping = replacement.get();
    EXPECT_EQ(TImportController::replaceImportMapping(books, questions, *acme, std::move(replacement)), 0);
    EXPECT_TRUE(questions.shown().empty());
    EXPECT_EQ(itemsOf(pending(0)), "Checking -20.00 Salary 20.00");
    EXPECT_EQ(itemsOf(pending(1)), "Salary -250.00 Checking 250.00");
    EXPECT_EQ(pending(1).description(), QStringLiteral("Monthly salary"));
    EXPECT_EQ(salaryMapping->pendingTransCount(), 2);
    EXPECT_EQ(food.importMappingCount(), 0);
    EXPECT_EQ(food.pendingTransCount(), 0);
    EXPECT_EQ(salary.pendingTransCount(), 2);
}

TEST_F(ImportMappings, RePointingAtTheImportAccountUnlinks)
{
    auto toChecking = edited(&checking, nullptr);
    TImportMapping *replacement = toChecking.get();
    TImportController::replaceImportMapping(books, questions, *acme, std::move(toChecking));
    EXPECT_EQ(questions.lastText(), QStringLiteral("2 imported transactions have been unlinked from\n"
                                                   "the current import mapping to prevent a self\n"
                                                   "transfer condition where an amount would be\n"
                                                   "transferred from and to the same account."));
    EXPECT_EQ(itemsOf(pending(0)), "Checking -20.00 Food 20.00") << "the items stay as they were";
    EXPECT_EQ(pending(0).importMapping(), nullptr);
    EXPECT_EQ(pending(1).description(), QStringLiteral("ACME Ltd"));
    EXPECT_EQ(replacement->pendingTransCount(), 0);
}

TEST_F(ImportMappings, DeletingKeepsTheItems)
{
    questions.answer({ModalResult::mrNo});
    EXPECT_FALSE(TImportController::deleteImportMappings(books, questions, {acme}));
    EXPECT_EQ(questions.lastText(), QStringLiteral("Delete import mapping selected?"));
    EXPECT_EQ(books.importMappings().count(), 1);

    questions.answer({ModalResult::mrYes});
    EXPECT_TRUE(TImportController::deleteImportMappings(books, questions, {acme}));
    EXPECT_EQ(books.importMappings().count(), 0);
    EXPECT_EQ(pending(0).importMapping(), nullptr);
    EXPECT_EQ(itemsOf(pending(0)), "Checking -20.00 Food 20.00");
    EXPECT_EQ(food.importMappingCount(), 0);
}

} // namespace
