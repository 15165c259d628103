// A statement import handed to the owner controllers, the import mappings and the transaction
// controller, as the import wizard does it.

#include "TransactionFixture.h"

#include "app/AccountController.h"
#include "app/CategoryController.h"
#include "app/ImportHandOver.h"
#include "app/PayeeController.h"
#include "import/QIFImportFile.h"

#include <QSignalSpy>

using namespace transtest;

namespace {

class ImportHandOver : public TransactionTest
{
protected:
    ImportHandOver()
    {
        qRegisterMetaType<TAccount *>();
        qRegisterMetaType<TPayee *>();
        observer.enabled = true;
        observer.onCategoriesChanged = [this](void *) { events.push_back("categories"); };
        categories.registerObserver(&observer);
        QObject::connect(&accounts, &TAccountController::accountCreated, [this](TAccount *account) {
            events.push_back("account " + account->name().toStdString());
        });
        QObject::connect(&payees, &TPayeeController::payeeCreated,
                         [this](TPayee *payee) { events.push_back("payee " + payee->name().toStdString()); });
        QObject::connect(controller.get(), &TTransactionController::pendingTransactionsAdded, [this] {
            events.push_back("pending " + std::to_string(books.pendingTransactions().count()) + " mappings "
                             + std::to_string(books.importMappings().count()));
        });
    }

    TAccount &checking = addAccount(u"Checking"_qs);
    TCategory &food = addCategory(u"Food"_qs);
    TAccountController accounts{file, questions, locale};
    TCategoryController categories{file, questions};
    TPayeeController payees{file, questions};
    TCategoryObserver observer;
    std::vector<std::string> events;
};

TEST_F(ImportHandOver, EveryKindGoesThroughItsControllerAndPendingTransactionsComeLast)
{
    TQIFImportFile reader(books, questions);
    reader.setDateFormat(TQIFImportFile::dateFormatMDY);
    reader.setStringList({"!Type:Bank", "D02/01/2024", "T-700.00", "PFuel Stop", "SFuel", "$300.00", "S[Savings]",
                          "$400.00", "^", "D02/15/2024", "T500.00", "PEmployer", "LIncome:Bonus", "^", "D02/16/2024",
                          "T-20.00", "PShop 1", "^"});
    reader.setDefaultAccount(&checking);
    reader.setDefaultCategory(&food);
    reader.setFormatSettings(locale);
    reader.prepare();
    ASSERT_TRUE(reader.goodToGo());
    ASSERT_EQ(reader.newCategoryCount(), 3) << "Fuel, Income and Bonus";

    TControllerImportTarget target(file, accounts, categories, payees, *controller);
    ASSERT_TRUE(reader.import(target));

    const std::vector<std::string> expected{"account Savings", "categories", "payee Employer", "payee Fuel Stop",
                                            "pending 3 mappings 1"};
    EXPECT_EQ(events, expected);
    auto *income = static_cast<TCategory *>(books.categories().itemByName(u"Income"_qs));
    ASSERT_NE(income, nullptr);
    EXPECT_NE(income->categories().itemByName(u"Bonus"_qs), nullptr) << "a new child travels in its new parent";
    EXPECT_NE(books.categories().itemByName(u"Fuel"_qs), nullptr);
    EXPECT_NE(books.accounts().itemByName(u"Savings"_qs), nullptr);
    for (int i = 0; i < books.pendingTransactions().count(); ++i)
        EXPECT_EQ(books.pendingTransactions().getPendingTrans(i)->creationTime(), now) << "one creation time for all";
    EXPECT_EQ(reader.newPendingTransCount(), 0) << "the books own everything now";
}

} // namespace
