#include "TransactionFixture.h"

#include "datafile/ShortCutText.h"

#include <gtest/gtest.h>

namespace transtest {
namespace {

class ControllerTest : public TransactionTest
{
protected:
    ControllerTest()
    {
        bank = &addAccount(QStringLiteral("Bank"));
        bank->setOpeningBalanceDate(ymd(2020, 1, 1));
        cash = &addAccount(QStringLiteral("Cash"));
        cash->setOpeningBalanceDate(ymd(2020, 1, 1));
        food = &addCategory(QStringLiteral("Food"));
        shop = &addPayee(QStringLiteral("Shop"));
    }

    TTransaction &add(TDate date, std::initializer_list<Item> items)
    {
        return *controller->addTransaction(build(date, items), true);
    }

    TPendingTransaction &addPending(TDate date, std::initializer_list<Item> items, const QString &description)
    {
        auto pending = build<TPendingTransaction>(date, items);
        pending->setDescription(description);
        TPendingTransaction &result = *pending;
        std::vector<std::unique_ptr<TPendingTransaction>> list;
        list.push_back(std::move(pending));
        controller->addPendingTransactions(std::move(list));
        return result;
    }

    std::unique_ptr<TTransactionTemplate> newTemplate(const QString &name, int shortcut)
    {
        auto t = build<TTransactionTemplate>(ymd(2024, 1, 1), {{bank, -5}, {food, 5}, {shop, 5}});
        t->setName(name);
        t->setShortcut(shortcut);
        return t;
    }

    static TAccountTransItem *accountItem(TTransaction &t, TTransItemOwner *owner)
    {
        return static_cast<TAccountTransItem *>(t.transItemForOwner(owner));
    }

    TAccount *bank = nullptr;
    TAccount *cash = nullptr;
    TCategory *food = nullptr;
    TPayee *shop = nullptr;
};

constexpr int ctrlF5 = 0x4000 | 0x74;
constexpr int shiftF6 = 0x2000 | 0x75;

TEST_F(ControllerTest, ReplaceOnTheSameDateKeepsItemPlacesAndClearedFlags)
{
    add(ymd(2024, 3, 1), {{bank, -10}, {food, 10}});
    TTransaction &edited = add(ymd(2024, 3, 5), {{bank, -20}, {food, 20}});
    add(ymd(2024, 3, 5), {{bank, -30}, {food, 30}});
    add(ymd(2024, 3, 9), {{bank, -40}, {food, 40}});
    accountItem(edited, bank)->setCleared(true);
    std::vector<std::pair<TTransaction *, bool>> replaced;
    QObject::connect(controller.get(), &TTransactionController::transactionReplaced,
                     [&](TTransaction *t, bool dateChanged) { replaced.emplace_back(t, dateChanged); });

    TTransaction *copy = controller->replaceTransaction(edited, build(ymd(2024, 3, 5), {{bank, -25}, {food, 25}}));

    // The owners keep the item where the old one stood; the transaction goes to the end of its day.
    EXPECT_EQ(amounts(*bank), (std::vector<Money>{money(-10), money(-25), money(-30), money(-40)}));
    EXPECT_EQ(amounts(*food), (std::vector<Money>{money(10), money(25), money(30), money(40)}));
    EXPECT_EQ(books.transactions().getItem(2), copy);
    EXPECT_TRUE(accountItem(*copy, bank)->cleared());
    EXPECT_EQ(balances(*bank).back(), money(-105));
    EXPECT_EQ(usd->transactionCount(), 4);
    EXPECT_EQ(replaced, (std::vector<std::pair<TTransaction *, bool>>{{copy, false}}));
    EXPECT_TRUE(file.modified);
}

TEST_F(ControllerTest, ReplaceWithAnotherDateCopiesClearedFlagsAndPlacesAnew)
{
    TTransaction &edited = add(ymd(2024, 3, 1), {{bank, -10}, {cash, 10}});
    add(ymd(2024, 3, 5), {{bank, -20}, {food, 20}});
    add(ymd(2024, 3, 9), {{bank, -40}, {food, 40}});
    accountItem(edited, bank)->setCleared(true);
    bool dateChanged = false;
    QObject::connect(controller.get(), &TTransactionController::transactionReplaced,
                     [&](TTransaction *, bool changed) { dateChanged = changed; });

    TTransaction *copy = controller->replaceTransaction(edited, build(ymd(2024, 3, 5), {{bank, -15}, {cash, 15}}));

    EXPECT_EQ(amounts(*bank), (std::vector<Money>{money(-20), money(-15), money(-40)}));
    EXPECT_EQ(amounts(*cash), (std::vector<Money>{money(15)}));
    EXPECT_EQ(books.transactions().getItem(1), copy);
    EXPECT_TRUE(accountItem(*copy, bank)->cleared());
    EXPECT_FALSE(accountItem(*copy, cash)->cleared());
    EXPECT_EQ(usd->transactionCount(), 3);
    EXPECT_TRUE(dateChanged);
}

TEST_F(ControllerTest, ObserversHearOfCreatedTransactionsOnlyWhileEnabled)
{
    TTransactionObserver observer;
    TTransactionObserver disabled;
    observer.enabled = true;
    std::vector<TTransaction *> heard;
    observer.onTransCreated = [&](TTransaction *t) { heard.push_back(t); };
    disabled.onTransCreated = [&](TTransaction *) { ADD_FAILURE() << "a disabled observer was told"; };
    controller->registerObserver(&observer);
    controller->registerObserver(&observer);
    controller->registerObserver(&disabled);
    std::vector<TTransaction *> announced;
    QObject::connect(controller.get(), &TTransactionController::transactionsCreated,
                     [&](const std::vector<TTransaction *> &list) { announced = list; });

    TTransaction &single = add(ymd(2024, 3, 1), {{bank, -1}, {food, 1}});
    std::vector<std::unique_ptr<TTransaction>> series;
    for (int month = 4; month <= 6; ++month)
        series.push_back(build(ymd(2024, month, 1), {{bank, -2}, {food, 2}}));
    controller->addTransactions(std::move(series));

    ASSERT_EQ(announced.size(), 3u);
    EXPECT_EQ(heard, (std::vector<TTransaction *>{&single, announced.back()}));
    EXPECT_EQ(books.transactions().count(), 4);
    EXPECT_EQ(food->transItemCount(), 4);
}

TEST_F(ControllerTest, DeleteTransactionsTakesTheirItemsOutOfTheOwners)
{
    TTransaction &a = add(ymd(2024, 3, 1), {{bank, -1}, {food, 1}});
    add(ymd(2024, 3, 2), {{bank, -2}, {food, 2}});
    TTransaction &c = add(ymd(2024, 3, 3), {{bank, -3}, {food, 3}});
    file.modified = false;

    controller->deleteTransactions({&a, &c});

    EXPECT_EQ(amounts(*bank), (std::vector<Money>{money(-2)}));
    EXPECT_EQ(usd->transactionCount(), 1);
    EXPECT_TRUE(file.modified);
}

TEST_F(ControllerTest, AcceptingMovesItemsToARegularTransactionAndFreesThePendingCounts)
{
    TSubAccount &savings = addSubAccount(*bank, QStringLiteral("Savings"));
    savings.setOpeningBalanceDate(ymd(2020, 1, 1));
    TPendingTransaction &p = addPending(ymd(2024, 3, 4), {{&savings, -30}, {food, 30}, {shop, 30}}, QStringLiteral("Dinner"));
    EXPECT_EQ(p.creationTime(), now);
    EXPECT_EQ(savings.pendingTransCount(), 1);
    EXPECT_FALSE(file.modified); // the import that handed them over marks the file

    EXPECT_TRUE(controller->acceptSelectedTransactions({&p}).empty());

    EXPECT_TRUE(questions.shown().empty()); // one accepted: nothing asked, nothing reported
    ASSERT_EQ(books.transactions().count(), 1);
    TTransaction *t = books.transactions().getItem(0);
    EXPECT_EQ(t->fullDescription(), QStringLiteral("Dinner at Shop"));
    EXPECT_EQ(t->payeeTransItem()->owner(), shop);
    EXPECT_EQ(amounts(*bank), (std::vector<Money>{money(-30)})); // the implicit parent item
    EXPECT_EQ(savings.transItemCount(), 1);
    EXPECT_EQ(books.pendingTransactions().count(), 0);
    for (TTransItemOwner *owner : std::initializer_list<TTransItemOwner *>{&savings, food, shop, bank})
        EXPECT_EQ(owner->pendingTransCount(), 0);
    EXPECT_EQ(usd->pendingTransCount(), 0);
    EXPECT_EQ(usd->transactionCount(), 1);
    EXPECT_TRUE(file.modified);
}

TEST_F(ControllerTest, AcceptingLeavesAPendingTransactionWithoutRoomForItsParentAccountItem)
{
    // 256 items, one of them a sub-account's: the regular transaction would need a 257th.
    TSubAccount &savings = addSubAccount(*bank, QStringLiteral("Savings"));
    savings.setOpeningBalanceDate(ymd(2020, 1, 1));
    auto pending = build<TPendingTransaction>(ymd(2024, 3, 4), {{&savings, -255}});
    for (int i = 1; i < TTransaction::maxTransItems; ++i) {
        auto item = newTransItemFor(*food);
        item->setAmount(money(1));
        ASSERT_TRUE(pending->addTransItem(std::move(item)));
    }
    pending->setDescription(QStringLiteral("Shopping"));
    TPendingTransaction &p = *pending;
    std::vector<std::unique_ptr<TPendingTransaction>> list;
    list.push_back(std::move(pending));
    controller->addPendingTransactions(std::move(list));

    EXPECT_EQ(controller->acceptSelectedTransactions({&p}), std::vector<TPendingTransaction *>{&p});

    EXPECT_EQ(shownTexts(), (std::vector<QString>{
                                QStringLiteral("The following transaction has too many items to be accepted:\r\n"
                                               "04/03/2024 - Shopping\r\n\nA transaction holds at most 256 items, one "
                                               "of them for each account whose sub-accounts it uses."),
                            }));
    EXPECT_EQ(books.transactions().count(), 0);
    ASSERT_EQ(books.pendingTransactions().count(), 1);
    EXPECT_EQ(p.transItemCount(), TTransaction::maxTransItems);
    EXPECT_EQ(savings.pendingTransCount(), 1);
    EXPECT_FALSE(file.modified);
}

TEST_F(ControllerTest, AcceptingSeveralSkipsTheUnbalancedOneAndKeepsItSelected)
{
    TPendingTransaction &a = addPending(ymd(2024, 3, 1), {{bank, -10}, {food, 10}}, QStringLiteral("A"));
    TPendingTransaction &b = addPending(ymd(2024, 3, 2), {{bank, -10}, {food, 7}}, QStringLiteral("B"));
    TPendingTransaction &c = addPending(ymd(2024, 3, 3), {{bank, 12}, {cash, -12}}, QStringLiteral("C"));
    std::vector<int> removed;
    QObject::connect(controller.get(), &TTransactionController::pendingTransactionRemoved,
                     [&](int index) { removed.push_back(index); });
    questions.answer({ModalResult::mrYes});

    const std::vector<TPendingTransaction *> skipped = controller->acceptSelectedTransactions({&a, &b, &c});

    EXPECT_EQ(skipped, std::vector<TPendingTransaction *>{&b});
    EXPECT_EQ(shownTexts(), (std::vector<QString>{
                                QStringLiteral("Accept selected transactions?"),
                                QStringLiteral("The following transaction is unbalanced:\r\n02/03/2024 - B\r\n\nPending "
                                               "transactions must be balanced before they can be accepted."),
                                QStringLiteral("2 transactions accepted.\r\n1 transactions skipped."),
                            }));
    EXPECT_EQ(removed, (std::vector<int>{0, 1}));
    EXPECT_EQ(file.cutoffAsked, (std::vector<std::pair<int, TDate>>{{3, ymd(2024, 3, 1)}}));
    EXPECT_EQ(books.transactions().count(), 2);
    ASSERT_EQ(books.pendingTransactions().count(), 1);
    EXPECT_EQ(books.pendingTransactions().getPendingTrans(0), &b);
    EXPECT_EQ(food->pendingTransCount(), 1);
}

TEST_F(ControllerTest, AcceptingAsksBeforeWhatCanStillBeRefused)
{
    struct Case
    {
        const char *name;
        std::initializer_list<int> answers;
        bool cutoffAnswer;
        bool accepted;
    };
    const Case cases[] = {
        {"several, no", {ModalResult::mrNo}, true, false},
        {"cut-off refused", {ModalResult::mrYes}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        questions.clear();
        file.cutoffAnswers = {c.cutoffAnswer};
        TPendingTransaction &a = addPending(ymd(2024, 3, 1), {{bank, -10}, {food, 10}}, QStringLiteral("A"));
        TPendingTransaction &b = addPending(ymd(2024, 3, 2), {{bank, -10}, {food, 10}}, QStringLiteral("B"));
        questions.answer(c.answers);
        EXPECT_EQ(controller->acceptSelectedTransactions({&a, &b}).size(), 2u);
        EXPECT_EQ(books.transactions().count(), 0);
        controller->deleteSelectedPendingTransactions({&a, &b});
    }
}

TEST_F(ControllerTest, ZeroAmountAndEarlyDateAskAndYesAccepts)
{
    TPendingTransaction &zero = addPending(ymd(2024, 3, 1), {{bank, 0}, {food, 0}}, QStringLiteral("Nil"));
    questions.answer({ModalResult::mrNo});
    EXPECT_EQ(controller->acceptSelectedTransactions({&zero}).size(), 1u);
    EXPECT_EQ(questions.lastText(), QStringLiteral("The following transaction amount is zero.\r\n01/03/2024 - Nil\r\n\n"
                                                   "Accept transaction as is?"));
    questions.answer({ModalResult::mrYes});
    EXPECT_TRUE(controller->acceptSelectedTransactions({&zero}).empty());

    questions.clear();
    TSubAccount &savings = addSubAccount(*cash, QStringLiteral("Savings"));
    savings.setOpeningBalanceDate(ymd(2024, 6, 1));
    TPendingTransaction &early = addPending(ymd(2024, 2, 10), {{&savings, -5}, {food, 5}}, QStringLiteral("Early"));
    questions.answer({ModalResult::mrNo});
    EXPECT_EQ(controller->acceptSelectedTransactions({&early}).size(), 1u);
    EXPECT_EQ(questions.lastText(), QStringLiteral("Transaction date (i.e. 10/02/2024) for \r\n\"Early\"\r\nprecedes "
                                                   "opening balance date (i.e. 01/06/2024) for Cash\\Savings "
                                                   "sub-account.\r\n\nUpdate opening balance date to match the "
                                                   "transaction date?"));
    questions.answer({ModalResult::mrYes});
    EXPECT_TRUE(controller->acceptSelectedTransactions({&early}).empty());
    EXPECT_EQ(savings.openingBalanceDate(), ymd(2024, 2, 10));
}

TEST_F(ControllerTest, ReplacingPendingTransactionsKeepsCountsOnBothPaths)
{
    addPending(ymd(2024, 3, 1), {{bank, -1}, {food, 1}}, QStringLiteral("A"));
    TPendingTransaction &b = addPending(ymd(2024, 3, 2), {{bank, -2}, {food, 2}}, QStringLiteral("B"));
    addPending(ymd(2024, 3, 3), {{bank, -3}, {food, 3}}, QStringLiteral("C"));
    std::vector<std::tuple<int, int, bool>> replacements;
    QObject::connect(controller.get(), &TTransactionController::pendingTransactionReplaced,
                     [&](int from, int to, TPendingTransaction *, bool changed) { replacements.emplace_back(from, to, changed); });

    TPendingTransaction *same = controller->replacePendingTransaction(b, build<TPendingTransaction>(ymd(2024, 3, 2), {{cash, -2}, {food, 2}}));
    EXPECT_EQ(books.pendingTransactions().getPendingTrans(1), same);
    TPendingTransaction *moved = controller->replacePendingTransaction(*same, build<TPendingTransaction>(ymd(2024, 3, 9), {{cash, -2}, {food, 2}}));
    EXPECT_EQ(books.pendingTransactions().getPendingTrans(2), moved);

    EXPECT_EQ(replacements, (std::vector<std::tuple<int, int, bool>>{{1, 1, false}, {1, 2, true}}));
    EXPECT_EQ(bank->pendingTransCount(), 2);
    EXPECT_EQ(cash->pendingTransCount(), 1);
    EXPECT_EQ(food->pendingTransCount(), 3);
    EXPECT_EQ(usd->pendingTransCount(), 3);
}

TEST_F(ControllerTest, SchedulesArePlacedReplacedAndDeletedWithTheirCounts)
{
    std::vector<int> inserted;
    std::vector<std::tuple<int, int, bool>> replaced;
    QObject::connect(controller.get(), &TTransactionController::transScheduleInserted,
                     [&](TTransactionSchedule *, int index) { inserted.push_back(index); });
    QObject::connect(controller.get(), &TTransactionController::transScheduleReplaced,
                     [&](int from, int to, TTransactionSchedule *, bool changed) { replaced.emplace_back(from, to, changed); });
    TTransactionSchedule *late = controller->placeTransactionSchedule(build<TTransactionSchedule>(ymd(2024, 5, 1), {{bank, -1}, {food, 1}}));
    TTransactionSchedule *early = controller->placeTransactionSchedule(build<TTransactionSchedule>(ymd(2024, 4, 1), {{bank, -1}, {food, 1}}));

    early = controller->replaceTransSchedule(*early, build<TTransactionSchedule>(ymd(2024, 4, 1), {{cash, -1}, {food, 1}}));
    early = controller->replaceTransSchedule(*early, build<TTransactionSchedule>(ymd(2024, 6, 1), {{cash, -1}, {food, 1}}));

    EXPECT_EQ(inserted, (std::vector<int>{0, 0}));
    EXPECT_EQ(replaced, (std::vector<std::tuple<int, int, bool>>{{0, 0, false}, {0, 1, true}}));
    EXPECT_EQ(books.schedules().getItem(1), early);
    EXPECT_EQ(bank->scheduleCount(), 1);
    EXPECT_EQ(cash->scheduleCount(), 1);
    EXPECT_EQ(food->scheduleCount(), 2);

    questions.answer({ModalResult::mrYes});
    EXPECT_TRUE(controller->deleteSelectedTransSchedules({late, early}));
    EXPECT_EQ(questions.lastText(), QStringLiteral("Delete transaction schedules selected?"));
    EXPECT_EQ(books.schedules().count(), 0);
    EXPECT_EQ(food->scheduleCount(), 0);
    EXPECT_EQ(usd->scheduleCount(), 0);
}

TEST_F(ControllerTest, TemplatesKeepCountsAndReservedKeysThroughAddReplaceAndDelete)
{
    int menuRebuilds = 0;
    QObject::connect(controller.get(), &TTransactionController::transTemplatesChanged, [&] { ++menuRebuilds; });
    TTransactionTemplate *rent = controller->addTransTemplate(newTemplate(QStringLiteral("Rent"), ctrlF5));
    TTransactionTemplate *gas = controller->addTransTemplate(newTemplate(QStringLiteral("Gas"), 0));
    EXPECT_EQ(books.templates().getItem(1), gas); // appended, not sorted
    EXPECT_EQ(food->templateCount(), 2);          // once per template, not twice
    EXPECT_EQ(file.keys, QStringList{shortCutToText(ctrlF5)});

    rent = controller->replaceTransTemplate(*rent, newTemplate(QStringLiteral("Rent"), shiftF6));
    EXPECT_EQ(books.templates().getItem(0), rent);
    EXPECT_EQ(file.keys, QStringList{shortCutToText(shiftF6)});
    EXPECT_EQ(shop->templateCount(), 2);
    EXPECT_EQ(controller->transTemplateByName(QStringLiteral("RENT")), rent);

    controller->moveTemplateUp(*rent); // already first
    controller->moveTemplateDown(*rent);
    EXPECT_EQ(books.templates().getItem(1), rent);

    const struct
    {
        std::vector<TTransactionTemplate *> selected;
        QString question;
    } deletions[] = {
        {{gas}, QStringLiteral("Delete transaction template selected?")},
        {{rent}, QStringLiteral("Delete transaction template selected?")},
    };
    questions.answer({ModalResult::mrNo});
    EXPECT_FALSE(controller->deleteSelectedTransTemplates({gas, rent}));
    EXPECT_EQ(questions.lastText(), QStringLiteral("Delete transaction templates selected?"));
    EXPECT_EQ(books.templates().count(), 2);
    for (const auto &d : deletions) {
        questions.answer({ModalResult::mrYes});
        EXPECT_TRUE(controller->deleteSelectedTransTemplates(d.selected));
        EXPECT_EQ(questions.lastText(), d.question);
    }
    EXPECT_EQ(books.templates().count(), 0);
    EXPECT_TRUE(file.keys.isEmpty());
    EXPECT_EQ(food->templateCount(), 0);
    EXPECT_EQ(usd->templateCount(), 0);
    EXPECT_EQ(menuRebuilds, 6);
}

TEST_F(ControllerTest, RejectingPendingTransactionsAsksAndLowersTheCounts)
{
    TPendingTransaction &a = addPending(ymd(2024, 3, 1), {{bank, -1}, {food, 1}}, QStringLiteral("A"));
    questions.answer({ModalResult::mrNo});
    EXPECT_FALSE(controller->deleteSelectedPendingTransactions({&a}));
    EXPECT_EQ(questions.lastText(), QStringLiteral("Reject (delete) pending transaction selected?"));
    EXPECT_FALSE(file.modified);

    questions.answer({ModalResult::mrYes});
    EXPECT_TRUE(controller->deleteSelectedPendingTransactions({&a}));
    EXPECT_EQ(books.pendingTransactions().count(), 0);
    EXPECT_EQ(bank->pendingTransCount(), 0);
    EXPECT_EQ(usd->pendingTransCount(), 0);
    EXPECT_TRUE(file.modified);
}

} // namespace
} // namespace transtest
