// The account, category and payee controllers over books of their own, with scripted answers and
// scripted new-owner wizards.

#include "TransactionFixture.h"

#include "app/AccountController.h"
#include "app/CategoryController.h"
#include "app/OwnerWizards.h"
#include "app/PayeeController.h"

#include <QSignalSpy>

#include <functional>

using namespace transtest;

namespace {

/// Each wizard run takes the next scripted step; a step returns the owner it created, nullptr
/// for Cancel. Every run is recorded.
class ScriptedWizards : public TOwnerWizards
{
public:
    struct Run
    {
        bool mainOrGroup;
        TTransItemOwner *parent;
        QString name;
    };
    using Step = std::function<TTransItemOwner *(const Run &)>;

    TCustomAccount *newAccount(bool mainSelected, TAccount *mainAccount, const QString &name) override
    {
        return static_cast<TCustomAccount *>(next({mainSelected, mainAccount, name}));
    }
    TCategory *newCategory(bool isGroup, TCategory *parent, const QString &name) override
    {
        return static_cast<TCategory *>(next({isGroup, parent, name}));
    }
    TPayee *newPayee(const QString &name) override { return static_cast<TPayee *>(next({false, nullptr, name})); }

    std::deque<Step> steps;
    std::vector<Run> runs;

private:
    TTransItemOwner *next(const Run &run)
    {
        runs.push_back(run);
        if (steps.empty())
            return nullptr;
        Step step = steps.front();
        steps.pop_front();
        return step(run);
    }
};

class OwnerControllersTest : public TransactionTest
{
protected:
    OwnerControllersTest()
    {
        qRegisterMetaType<TAccount *>();
        qRegisterMetaType<TSubAccount *>();
        qRegisterMetaType<TPayee *>();
        qRegisterMetaType<const TPayee *>();
        qRegisterMetaType<TAccountChanges>();
        accounts.setOwnerWizards(&wizards);
        categories.setOwnerWizards(&wizards);
        payees.setOwnerWizards(&wizards);
    }

    /// A schedule of one account item and one category item, placed in the books.
    TTransactionSchedule &scheduleOn(TTransItemOwner &account, TTransItemOwner &category)
    {
        return addSchedule(ymd(2024, 4, 1), {{&account, -10}, {&category, 10}}, TFrequency::frMonthly, false);
    }

    ScriptedWizards wizards;
    TAccountController accounts{file, questions, locale};
    TCategoryController categories{file, questions};
    TPayeeController payees{file, questions};
};

// ---------------------------------------------------------------------------------------------
// Accounts

TEST_F(OwnerControllersTest, AnAccountWhoseSubAccountIsInUseIsNeverDeleted)
{
    TAccount &checking = addAccount(u"Checking"_qs, 500);
    TAccount &visa = addAccount(u"Visa"_qs);
    TSubAccount &gold = addSubAccount(visa, u"Gold"_qs);
    TCategory &food = addCategory(u"Food"_qs);
    scheduleOn(gold, food); // only a schedule names the sub-account
    addAccount(u"Cash"_qs);
    QSignalSpy deleted(&accounts, &TAccountController::accountsDeleted);

    questions.answer({ModalResult::mrYes, ModalResult::mrYes});
    accounts.deleteAccounts({&checking, &visa});
    ASSERT_EQ(questions.shown().size(), 3u);
    EXPECT_EQ(questions.shown()[0].text, u"Delete accounts selected?"_qs);
    EXPECT_EQ(questions.shown()[1].text, u"Checking account carries a balance.\r\n\nDo you still want to detlete it?"_qs);
    EXPECT_EQ(questions.shown()[2].text,
              u"Visa account can not be deleted as is.\r\n\nThat account is used in at least one transaction, "
              u"transaction\r\nschedule, transaction template and / or import mapping."_qs);
    EXPECT_EQ(books.accounts().count(), 3) << "nothing is deleted, not even the account already passed";
    EXPECT_EQ(deleted.count(), 0);
    EXPECT_FALSE(file.modified);

    questions.clear();
    questions.answer({ModalResult::mrYes});
    accounts.deleteUnusedAccounts();
    EXPECT_EQ(questions.lastText(), u"1 account deleted."_qs);
    EXPECT_EQ(books.accounts().itemByName(u"Cash"_qs), nullptr);
    EXPECT_NE(books.accounts().itemByName(u"Visa"_qs), nullptr);
    EXPECT_EQ(deleted.count(), 1);
    EXPECT_TRUE(file.modified);
}

TEST_F(OwnerControllersTest, AccountsKeptBackByTheBalanceQuestionStayButTheWindowHears)
{
    TAccount &checking = addAccount(u"Checking"_qs, 500);
    TAccount &savings = addAccount(u"Savings"_qs);
    QSignalSpy deleted(&accounts, &TAccountController::accountsDeleted);

    questions.answer({ModalResult::mrYes, ModalResult::mrNo});
    accounts.deleteAccounts({&checking, &savings});
    EXPECT_EQ(books.accounts().count(), 1);
    EXPECT_EQ(books.accounts().getItemAtIndex(0), &checking);
    EXPECT_EQ(deleted.count(), 1);

    questions.clear();
    questions.answer({ModalResult::mrYes, ModalResult::mrNo});
    accounts.deleteAccounts({&checking});
    EXPECT_EQ(questions.shown()[0].text, u"Delete Checking account?"_qs);
    EXPECT_EQ(books.accounts().count(), 1);
    EXPECT_EQ(deleted.count(), 2) << "the window and file follow even when every account was kept";

    // Nothing unused: the count is said and the file is left alone.
    file.modified = false;
    questions.clear();
    questions.answer({ModalResult::mrYes});
    accounts.deleteUnusedAccounts();
    EXPECT_EQ(questions.lastText(), u"0 accounts deleted."_qs) << "an opening balance keeps an account";
    EXPECT_FALSE(file.modified);
}

TEST_F(OwnerControllersTest, SubAccountsInUseAreRefusedByFullName)
{
    TAccount &bank = addAccount(u"Bank"_qs);
    TSubAccount &spare = addSubAccount(bank, u"Spare"_qs);
    TSubAccount &used = addSubAccount(bank, u"Used"_qs);
    place(ymd(2024, 1, 5), {{&used, -5}, {&addCategory(u"Food"_qs), 5}});

    questions.answer({ModalResult::mrYes});
    accounts.deleteSubAccounts(bank, {&spare, &used});
    EXPECT_EQ(questions.shown()[0].text, u"Delete sub-accounts selected?"_qs);
    EXPECT_TRUE(questions.lastText().startsWith(u"Bank\\Used sub-account can not be deleted as is.\r\n\n"_qs));
    EXPECT_EQ(bank.subAccounts().count(), 2);

    QSignalSpy deleted(&accounts, &TAccountController::subAccountsDeleted);
    questions.clear();
    questions.answer({ModalResult::mrYes});
    accounts.deleteSubAccounts(bank, {&spare});
    EXPECT_EQ(questions.shown()[0].text, u"Delete Bank\\Spare sub-account?"_qs);
    EXPECT_EQ(bank.subAccounts().count(), 1);
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted.at(0).at(0).value<TAccount *>(), &bank);
}

TEST_F(OwnerControllersTest, TypedAccountPathsAreCheckedThenCreatedLevelByLevel)
{
    struct Case { QString path; QString message; };
    const Case refused[] = {
        {u"A\\B\\C"_qs, u"Accounts are limited to two levels (i.e. accounts and sub-accounts)."_qs},
        {QString(31, u'x'), u"Account and sub-account names are limited to 30 characters.\r\n\nPlease try again."_qs},
    };
    for (const Case &c : refused) {
        questions.clear();
        EXPECT_FALSE(accounts.validAccountPath(c.path)) << c.path.toStdString();
        EXPECT_EQ(questions.lastText(), c.message);
    }
    EXPECT_TRUE(accounts.validAccountPath(u"Bank\\Savings"_qs));
    questions.clear();

    // The first wizard run creates the account under another name: the question comes again.
    wizards.steps.push_back([this](const ScriptedWizards::Run &) { return &addAccount(u"Other"_qs); });
    wizards.steps.push_back([this](const ScriptedWizards::Run &run) { return &addAccount(run.name); });
    wizards.steps.push_back([this](const ScriptedWizards::Run &run) {
        return &addSubAccount(*static_cast<TAccount *>(run.parent), run.name);
    });
    questions.answer({ModalResult::mrYes, ModalResult::mrYes, ModalResult::mrYes});
    TCustomAccount *made = accounts.createAccountFromPath(u"Bank\\Savings"_qs);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->fullName(), u"Bank\\Savings"_qs);
    ASSERT_EQ(wizards.runs.size(), 3u);
    EXPECT_TRUE(wizards.runs[1].mainOrGroup);
    EXPECT_FALSE(wizards.runs[2].mainOrGroup);
    EXPECT_EQ(wizards.runs[2].parent, books.accounts().itemByName(u"Bank"_qs));
    EXPECT_EQ(questions.shown()[0].text, u"'Bank' account not found in the current file.\r\n\nCreate it?"_qs);
    EXPECT_EQ(questions.shown()[1].text, questions.shown()[0].text);
    EXPECT_EQ(questions.shown()[2].text, u"'Bank\\Savings' sub-account not found in the current file.\r\n\nCreate it?"_qs);

    questions.clear();
    questions.answer({ModalResult::mrNo});
    EXPECT_EQ(accounts.createAccountFromPath(u"Cash"_qs), nullptr);
    EXPECT_EQ(wizards.runs.size(), 3u) << "No runs no wizard";
}

TEST_F(OwnerControllersTest, AnEarlierSubAccountMovesItsAccountsOpeningDateOnly)
{
    TAccount &bank = addAccount(u"Bank"_qs, 100);
    bank.setOpeningBalanceDate(ymd(2024, 3, 1));
    TSubAccount &sub = addSubAccount(bank, u"Spare"_qs);
    sub.setOpeningBalanceDate(ymd(2024, 1, 1));
    QSignalSpy modified(&accounts, &TAccountController::accountModified);

    accounts.accountCreatedByWizard(sub);
    EXPECT_EQ(bank.openingBalanceDate(), ymd(2024, 1, 1));
    EXPECT_EQ(bank.openingBalance(), money(100));
    ASSERT_EQ(modified.count(), 1);
    const auto changes = modified.at(0).at(1).value<TAccountChanges>();
    EXPECT_TRUE(changes.openingBalanceModified);
    EXPECT_FALSE(changes.nameModified || changes.typeModified || changes.webAddressModified);
    EXPECT_TRUE(file.modified);

    // A later sub-account leaves the account alone.
    TSubAccount &late = addSubAccount(bank, u"Late"_qs);
    late.setOpeningBalanceDate(ymd(2025, 1, 1));
    accounts.accountCreatedByWizard(late);
    EXPECT_EQ(bank.openingBalanceDate(), ymd(2024, 1, 1));
    EXPECT_EQ(modified.count(), 1);
}

// ---------------------------------------------------------------------------------------------
// Categories

TEST_F(OwnerControllersTest, DeletingCategoriesNamesTheCulpritAndSparesWhatIsUsed)
{
    TCategory &home = addCategory(u"Home"_qs);
    home.setIsGroup(true);
    TCategory &rooms = addCategory(u"Rooms"_qs, TCategoryType::ctExpense, &home);
    rooms.setIsGroup(true);
    TCategory &paint = addCategory(u"Paint"_qs, TCategoryType::ctExpense, &rooms);
    TCategory &spare = addCategory(u"Spare"_qs, TCategoryType::ctExpense, &rooms);
    place(ymd(2024, 2, 1), {{&addAccount(u"Bank"_qs), -3}, {&paint, 3}});

    questions.answer({ModalResult::mrYes});
    categories.deleteCategory(home);
    EXPECT_EQ(questions.shown()[0].text, u"Delete Home category group?"_qs);
    EXPECT_EQ(questions.lastText(),
              u"Home\\Rooms\\Paint category can not be deleted as is.\r\n\nThat category is used in at least one "
              u"transaction, transaction schedule,\r\ntransaction template, import mapping and / or budget setup entry."_qs);
    EXPECT_EQ(books.categories().count(), 1);

    TCategoryObserver observer;
    int changed = 0;
    observer.onCategoriesChanged = [&](void *) { ++changed; };
    observer.enabled = true;
    categories.registerObserver(&observer);
    categories.registerObserver(&observer);
    addCategory(u"Empty"_qs).setIsGroup(true);
    EXPECT_EQ(categories.deleteUnusedCategories(), 2) << "Spare and the empty group";
    EXPECT_EQ(rooms.categories().count(), 1);
    EXPECT_EQ(rooms.categories().getItemAtIndex(0), &paint);
    EXPECT_EQ(books.categories().itemByName(u"Empty"_qs), nullptr);
    EXPECT_EQ(changed, 1) << "told once, though registered twice";
    (void)spare;

    observer.enabled = false;
    EXPECT_EQ(categories.deleteUnusedCategories(), 0);
    file.modified = false;
    questions.clear();
    questions.answer({ModalResult::mrYes});
    TCategoryObserver deletedSeen;
    const TCategory *deletedIdentity = nullptr;
    deletedSeen.onCategoryDeleted = [&](TCategory *category) { deletedIdentity = category; };
    deletedSeen.enabled = true;
    categories.registerObserver(&deletedSeen);
    TCategory &gone = addCategory(u"Gone"_qs);
    categories.deleteCategory(gone);
    EXPECT_EQ(deletedIdentity, &gone);
    EXPECT_TRUE(file.modified);
    categories.unregisterObserver(&deletedSeen);
    categories.unregisterObserver(&observer);
}

TEST_F(OwnerControllersTest, MergingCategoriesMovesEverythingThatNamedTheSource)
{
    TAccount &bank = addAccount(u"Bank"_qs);
    TCategory &groceries = addCategory(u"Groceries"_qs);
    TCategory &dining = addCategory(u"Dining"_qs);
    place(ymd(2024, 1, 3), {{&bank, -20}, {&groceries, 20}});
    TTransaction &both = place(ymd(2024, 1, 4), {{&bank, -30}, {&groceries, 10}, {&dining, 20}});
    place(ymd(2024, 1, 5), {{&bank, -7}, {&dining, 7}});
    TTransactionSchedule &schedule = scheduleOn(bank, groceries);
    groceries.addBudgetEntry(TBudgetEntry::createWith(money(150), TBudgetFrequency::bfMonthly, TDate(-1.0), TDate(-1.0)));
    dining.addBudgetEntry(TBudgetEntry::createWith(money(50), TBudgetFrequency::bfWeekly, TDate(-1.0), TDate(-1.0)));
    auto mapping = std::make_unique<TImportMapping>();
    mapping->setKey(u"market"_qs);
    mapping->setCategory(&groceries);
    TImportMapping *kept = mapping.get();
    books.importMappings().place(std::move(mapping));

    TCategoryObserver observer;
    int changed = 0;
    observer.onCategoriesChanged = [&](void *) { ++changed; };
    observer.enabled = true;
    categories.registerObserver(&observer);
    categories.mergeCategoriesFromDialog(groceries, dining);

    EXPECT_EQ(questions.lastText(), u"Merge complete."_qs);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(books.categories().count(), 1);
    EXPECT_EQ(amounts(dining), (std::vector<Money>{money(20), money(30), money(7)}));
    EXPECT_EQ(both.transItemCount(), 2) << "the two category items of one transaction became one";
    EXPECT_EQ(dining.budgetEntries().count(), 2);
    EXPECT_EQ(dining.getBudgetEntry(1)->category(), &dining);
    EXPECT_EQ(kept->category(), &dining);
    EXPECT_EQ(dining.importMappingCount(), 1);
    EXPECT_EQ(schedule.transItemForOwner(&dining)->amount(), money(10));
    EXPECT_EQ(dining.scheduleCount(), 1);
    categories.unregisterObserver(&observer);
}

TEST_F(OwnerControllersTest, TypedCategoryPathsAskForEachMissingLevel)
{
    addCategory(u"Food"_qs);
    questions.answer({ModalResult::mrYes});
    EXPECT_EQ(categories.createCategoryFromPath(u"Food\\Snacks"_qs), nullptr);
    EXPECT_EQ(questions.lastText(), u"Food is a simple category; not a category group.\r\n"
                                    u"Categories can belong to a group, but not other cateogies."_qs);
    EXPECT_TRUE(wizards.runs.empty());

    questions.clear();
    const auto create = [this](const ScriptedWizards::Run &run) -> TTransItemOwner * {
        TCategory &made = addCategory(run.name, TCategoryType::ctExpense, static_cast<TCategory *>(run.parent));
        made.setIsGroup(run.mainOrGroup);
        return &made;
    };
    wizards.steps = {create, create};
    questions.answer({ModalResult::mrYes, ModalResult::mrYes});
    TCategory *fuel = categories.createCategoryFromPath(u"Car\\Fuel"_qs);
    ASSERT_NE(fuel, nullptr);
    EXPECT_EQ(fuel->fullName(), u"Car\\Fuel"_qs);
    EXPECT_EQ(questions.shown()[0].text, u"'Car' category group not found in the current file.\r\n\nCreate it?"_qs);
    EXPECT_EQ(questions.shown()[1].text, u"'Car\\Fuel' category not found in the current file.\r\n\nCreate it?"_qs);
    ASSERT_EQ(wizards.runs.size(), 2u);
    EXPECT_TRUE(wizards.runs[0].mainOrGroup);
    EXPECT_FALSE(wizards.runs[1].mainOrGroup);

    questions.clear();
    EXPECT_FALSE(categories.validCategoryPath(u"Car\\"_qs + QString(31, u'f')));
    EXPECT_EQ(questions.lastText(), u"Category and sub-category names are limited to 30 characters.\r\n\nPlease try again."_qs);
}

TEST_F(OwnerControllersTest, CategoryEditsMoveTheCategoryAndAreToldOnlyWhenSomethingChanged)
{
    TCategory &car = addCategory(u"Car"_qs);
    car.setIsGroup(true);
    TCategory &fuel = addCategory(u"Fuel"_qs);
    TCategoryObserver observer;
    std::vector<TCategoryChangeRec> seen;
    observer.onCategoryUpdated = [&](void *data) { seen.push_back(*static_cast<TCategoryChangeRec *>(data)); };
    observer.enabled = true;
    categories.registerObserver(&observer);

    categories.categoryDetailsDone(fuel, {}, nullptr);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(file.modified) << "every OK marks the file";

    TCategoryChangeRec moved;
    moved.parentChanged = true;
    categories.categoryDetailsDone(fuel, moved, &car);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].category, &fuel);
    EXPECT_EQ(seen[0].exParent, nullptr);
    EXPECT_EQ(fuel.parentCategory(), &car);
    EXPECT_EQ(car.categories().getItemAtIndex(0), &fuel);
    EXPECT_EQ(books.categories().count(), 1);

    categories.moveCategory(fuel, nullptr);
    EXPECT_EQ(books.categories().count(), 2);
    EXPECT_EQ(fuel.parentCategory(), nullptr);
    categories.moveCategory(car, &car);
    EXPECT_EQ(car.parentCategory(), nullptr) << "a group never goes below itself";
    categories.unregisterObserver(&observer);
}

TEST_F(OwnerControllersTest, AReCategorisedBudgetEntryReplacesTheOldOne)
{
    TCategory &fuel = addCategory(u"Fuel"_qs);
    TCategory &food = addCategory(u"Food"_qs);
    fuel.addBudgetEntry(TBudgetEntry::createWith(money(10), TBudgetFrequency::bfMonthly, TDate(-1.0), TDate(-1.0)));
    TBudgetEntry *old = fuel.getBudgetEntry(0);
    TCategoryObserver observer;
    std::vector<TBudgetEntry *> updated;
    observer.onBudgetEntryUpdated = [&](TBudgetEntry *entry) { updated.push_back(entry); };
    observer.enabled = true;
    categories.registerObserver(&observer);

    categories.budgetEntryDone(false, old, nullptr);
    auto replacement = TBudgetEntry::createWith(money(10), TBudgetFrequency::bfMonthly, TDate(-1.0), TDate(-1.0));
    replacement->setCategory(&food);
    TBudgetEntry *added = replacement.get();
    categories.budgetEntryDone(false, old, std::move(replacement));
    EXPECT_EQ(updated, (std::vector<TBudgetEntry *>{nullptr, added}));
    EXPECT_EQ(fuel.budgetEntries().count(), 0);
    EXPECT_EQ(food.budgetEntries().count(), 1);
    categories.unregisterObserver(&observer);
}

// ---------------------------------------------------------------------------------------------
// Payees

TEST_F(OwnerControllersTest, PayeesGoOnlyWhenNoneOfThemIsInUse)
{
    TPayee &a = addPayee(u"Ann"_qs);
    TPayee &b = addPayee(u"Bob"_qs);
    TPayee &c = addPayee(u"Cid"_qs);
    place(ymd(2024, 1, 1), {{&addAccount(u"Bank"_qs), -1}, {&c, 1}});
    questions.answer({ModalResult::mrYes});
    payees.deletePayees({&a, &b, &c});
    EXPECT_EQ(questions.lastText().left(31), u"Payee Cid can not be deleted as"_qs);
    EXPECT_EQ(books.payees().count(), 3);

    questions.clear();
    questions.answer({ModalResult::mrYes});
    payees.deletePayees({&a});
    EXPECT_EQ(questions.shown()[0].text, u"Delete payee Ann?"_qs);
    EXPECT_EQ(books.payees().count(), 2);

    questions.clear();
    questions.answer({ModalResult::mrYes});
    payees.deleteUnusedPayees();
    EXPECT_EQ(questions.lastText(), u"1 payee deleted."_qs);
}

TEST_F(OwnerControllersTest, MergedPayeesLeaveOnePayeeItemATransaction)
{
    TAccount &bank = addAccount(u"Bank"_qs);
    TCategory &food = addCategory(u"Food"_qs);
    TPayee &shop = addPayee(u"Shop"_qs);
    TPayee &store = addPayee(u"Store"_qs);
    TTransaction &both = place(ymd(2024, 1, 4), {{&bank, -5}, {&food, 5}, {&shop, 2}, {&store, 3}});
    ASSERT_EQ(both.payeeTransItem()->owner(), &shop);
    place(ymd(2024, 1, 6), {{&bank, -4}, {&food, 4}, {&shop, 4}});
    QSignalSpy merged(&payees, &TPayeeController::payeesMerged);

    payees.mergePayees(shop, store);
    EXPECT_EQ(questions.lastText(), u"Merge complete."_qs);
    EXPECT_EQ(books.payees().count(), 1);
    ASSERT_NE(both.payeeTransItem(), nullptr);
    EXPECT_EQ(both.payeeTransItem()->owner(), &store);
    EXPECT_EQ(both.payeeTransItem()->amount(), money(5));
    EXPECT_EQ(amounts(store), (std::vector<Money>{money(5), money(4)}));
    EXPECT_EQ(merged.count(), 1);
}

TEST_F(OwnerControllersTest, TypedPayeeNamesRefuseABackslashAndOfferTheWizard)
{
    EXPECT_EQ(payees.createPayeeFromText(u"A\\B"_qs), nullptr);
    EXPECT_EQ(questions.lastText(), u"Backslash delimiter '\\' not allowed in payee name."_qs);
    EXPECT_TRUE(wizards.runs.empty());

    questions.clear();
    wizards.steps.push_back([this](const ScriptedWizards::Run &run) { return &addPayee(run.name); });
    questions.answer({ModalResult::mrYes});
    TPayee *made = payees.createPayeeFromText(u"Corner Shop"_qs);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(questions.shown()[0].text, u"'Corner Shop' payee not found in the current file.\r\n\nCreate it?"_qs);
}

} // namespace
