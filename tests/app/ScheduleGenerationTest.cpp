#include "TransactionFixture.h"

#include <gtest/gtest.h>

namespace transtest {
namespace {

class GenerationTest : public TransactionTest
{
protected:
    GenerationTest()
    {
        bank = &addAccount(QStringLiteral("Bank"));
        bank->setOpeningBalanceDate(ymd(2020, 1, 1));
        food = &addCategory(QStringLiteral("Food"));
        rent = &addCategory(QStringLiteral("Rent"));
    }

    /// A balanced expense schedule: the account pays, a tracking category receives.
    TTransactionSchedule &expense(TDate date, TFrequency frequency, bool autoAccept, const QString &description,
                                  double amount = 10)
    {
        return addSchedule(date, {{bank, -amount}, {food, amount}}, frequency, autoAccept, description);
    }

    int generate(TAutoAccept autoAccept, std::vector<TTransactionSchedule *> selected, TDate stopDate)
    {
        return controller->generateScheduledTransactions(autoAccept, selected, stopDate, questions);
    }

    TAccount *bank = nullptr;
    TCategory *food = nullptr;
    TCategory *rent = nullptr;
};

TEST_F(GenerationTest, OpeningGeneratesDueOccurrencesInDateOrderAndReportsThem)
{
    TTransactionSchedule &lunch = expense(ymd(2024, 3, 18), TFrequency::frWeekly, false, QStringLiteral("Lunch"));
    TTransactionSchedule &rentDue =
        addSchedule(ymd(2024, 4, 5), {{bank, -500}, {rent, 500}}, TFrequency::frMonthly, true, QStringLiteral("Rent"));

    controller->checkScheduledTransactions();

    EXPECT_EQ(questions.lastText(), QStringLiteral("3 scheduled transactions generated:\r\n"
                                                   "\r\n18/03/2024 - Lunch (pending acceptance)"
                                                   "\r\n25/03/2024 - Lunch (pending acceptance)"
                                                   "\r\n05/04/2024 - Rent (accepted)"));
    EXPECT_EQ(lunch.date(), ymd(2024, 4, 1));
    EXPECT_EQ(rentDue.date(), ymd(2024, 5, 5));
    EXPECT_EQ(datesOf(books.pendingTransactions()), (std::vector<TDate>{ymd(2024, 3, 18), ymd(2024, 3, 25)}));
    ASSERT_EQ(books.transactions().count(), 1);
    EXPECT_EQ(bank->transItemCount(), 1);
    EXPECT_EQ(bank->getTransItem(0)->amount(), money(-500));
    EXPECT_EQ(books.pendingTransactions().getPendingTrans(0)->source(), TTransSource::tsGenerated);
    EXPECT_EQ(books.pendingTransactions().getPendingTrans(0)->creationTime(), now);
    // Lunch (1 Apr) now stands before Rent (5 May).
    EXPECT_EQ(books.schedules().getItem(0), &lunch);
    EXPECT_TRUE(file.modified);
}

TEST_F(GenerationTest, OpeningServesShortCyclesToMonthEndAndListsAtMostTwelveLines)
{
    struct Case
    {
        TDate first;
        int generated;
        int linesListed;
        QString ending;
    };
    const Case cases[] = {
        {ymd(2024, 3, 20), 12, 12, QStringLiteral("31/03/2024 - Coffee (pending acceptance)")},
        {ymd(2024, 3, 17), 15, 10, QStringLiteral("\r\n\nand 5 more")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.generated);
        questions.clear();
        while (books.schedules().count() > 0)
            books.schedules().deleteSchedule(*books.schedules().getItem(0));
        TTransactionSchedule &coffee = expense(c.first, TFrequency::frDaily, false, QStringLiteral("Coffee"));

        controller->checkScheduledTransactions();

        EXPECT_EQ(coffee.date(), ymd(2024, 4, 1));
        const QString text = questions.lastText();
        EXPECT_TRUE(text.startsWith(QString::number(c.generated) + QStringLiteral(" scheduled transactions generated:")));
        EXPECT_EQ(text.count(QStringLiteral("- Coffee")), c.linesListed);
        EXPECT_TRUE(text.endsWith(c.ending)) << text.toStdString();
    }
}

TEST_F(GenerationTest, OpeningSkipsDoneAndFarSchedulesAndSaysNothingWhenNothingIsDue)
{
    TTransactionSchedule &done = expense(ymd(2024, 3, 10), TFrequency::frMonthly, true, QStringLiteral("Old"));
    done.setIsUntil(true);
    done.setStopDate(ymd(2024, 3, 1));
    expense(ymd(2024, 4, 20), TFrequency::frMonthly, true, QStringLiteral("Far")); // the horizon itself
    expense(ymd(2024, 4, 1), TFrequency::frWeekly, true, QStringLiteral("Next month"));

    controller->checkScheduledTransactions();

    EXPECT_TRUE(questions.shown().empty());
    EXPECT_EQ(books.transactions().count(), 0);
    EXPECT_FALSE(file.modified);
}

TEST_F(GenerationTest, ScheduleWhoseCycleDoesNotAdvanceIsLeftAloneByBothGenerators)
{
    TTransactionSchedule &stuck = expense(ymd(2024, 3, 18), TFrequency::frDaily, true, QStringLiteral("Stuck"));
    stuck.setRepeatCount(0);

    controller->checkScheduledTransactions();
    EXPECT_EQ(generate(TAutoAccept::aaAll, {&stuck}, ymd(2024, 12, 31)), 0);

    EXPECT_EQ(books.transactions().count(), 0);
    EXPECT_EQ(books.pendingTransactions().count(), 0);
    EXPECT_EQ(shownTexts(), std::vector<QString>{QStringLiteral("Nothing to generate for the stop date selected.")});
}

TEST_F(GenerationTest, AutoAcceptChoiceDecidesWhereEachOccurrenceGoes)
{
    struct Case
    {
        const char *name;
        TAutoAccept choice;
        bool autoAccept;
        double outflow; // the account item pays this
        double inflow;  // the tracking category receives this
        bool accepted;
        QString text;
    };
    const QString note = QStringLiteral("1 scheduled transaction generated.\r\n\nNote: Transaction added to the pending "
                                        "transactions\r\nlist because it could not be accepted as is.");
    const Case cases[] = {
        {"all, balanced", TAutoAccept::aaAll, false, 10, 10, true, QStringLiteral("1 scheduled transaction generated.")},
        {"all, unbalanced", TAutoAccept::aaAll, true, 10, 8, false, note},
        {"none", TAutoAccept::aaNone, true, 10, 10, false, QStringLiteral("1 scheduled transaction generated.")},
        {"default, own flag off", TAutoAccept::aaDefault, false, 10, 10, false,
         QStringLiteral("1 scheduled transaction generated.")},
        {"default, own flag on", TAutoAccept::aaDefault, true, 10, 10, true,
         QStringLiteral("1 scheduled transaction generated.")},
        {"default, zero amounts", TAutoAccept::aaDefault, true, 0, 0, false, note},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        questions.clear();
        while (books.schedules().count() > 0)
            books.schedules().deleteSchedule(*books.schedules().getItem(0));
        const int regularBefore = books.transactions().count();
        const int pendingBefore = books.pendingTransactions().count();
        TTransactionSchedule &s = addSchedule(ymd(2024, 3, 1), {{bank, -c.outflow}, {food, c.inflow}},
                                              TFrequency::frMonthly, c.autoAccept, QStringLiteral("Bill"));

        EXPECT_EQ(generate(c.choice, {&s}, ymd(2024, 3, 15)), 1);

        EXPECT_EQ(books.transactions().count() - regularBefore, c.accepted ? 1 : 0);
        EXPECT_EQ(books.pendingTransactions().count() - pendingBefore, c.accepted ? 0 : 1);
        EXPECT_EQ(s.date(), ymd(2024, 4, 1));
        EXPECT_EQ(questions.lastText(), c.text);
    }
}

TEST_F(GenerationTest, AcceptanceFailsWithoutAskingWhenTheAccountOpensLater)
{
    bank->setOpeningBalanceDate(ymd(2024, 3, 10));
    TTransactionSchedule &s = expense(ymd(2024, 3, 1), TFrequency::frMonthly, true, QStringLiteral("Early"));

    EXPECT_EQ(generate(TAutoAccept::aaAll, {&s}, ymd(2024, 3, 15)), 1);

    EXPECT_EQ(books.pendingTransactions().count(), 1);
    EXPECT_EQ(questions.shown().size(), 1u); // only the summary
    EXPECT_EQ(bank->openingBalanceDate(), ymd(2024, 3, 10));
}

TEST_F(GenerationTest, SelectedSchedulesProduceEveryOccurrenceUpToTheStopDateInDateOrder)
{
    TTransactionSchedule &first = expense(ymd(2024, 3, 1), TFrequency::frMonthly, true, QStringLiteral("A"));
    TTransactionSchedule &third = expense(ymd(2024, 3, 3), TFrequency::frMonthly, true, QStringLiteral("B"));
    TTransactionSchedule &weekly = expense(ymd(2024, 3, 1), TFrequency::frWeekly, true, QStringLiteral("C"));
    TTransactionSchedule &until = expense(ymd(2024, 3, 1), TFrequency::frWeekly, true, QStringLiteral("D"));
    until.setIsUntil(true);
    until.setStopDate(ymd(2024, 3, 8));
    TTransactionSchedule &unselected = expense(ymd(2024, 3, 2), TFrequency::frDaily, true, QStringLiteral("E"));
    std::vector<std::pair<int, int>> moves;
    QObject::connect(controller.get(), &TTransactionController::transScheduleMoved,
                     [&](int from, int to) { moves.emplace_back(from, to); });

    EXPECT_EQ(generate(TAutoAccept::aaDefault, {&until, &first, &weekly, &third}, ymd(2024, 3, 10)), 6);

    EXPECT_EQ(questions.lastText(), QStringLiteral("6 scheduled transactions generated."));
    EXPECT_EQ(datesOf(books.transactions()),
              (std::vector<TDate>{ymd(2024, 3, 1), ymd(2024, 3, 1), ymd(2024, 3, 1), ymd(2024, 3, 3), ymd(2024, 3, 8),
                                  ymd(2024, 3, 8)}));
    EXPECT_EQ(first.date(), ymd(2024, 4, 1));
    EXPECT_EQ(third.date(), ymd(2024, 4, 3));
    EXPECT_EQ(weekly.date(), ymd(2024, 3, 15));
    EXPECT_TRUE(until.done());
    EXPECT_EQ(unselected.date(), ymd(2024, 3, 2));
    EXPECT_FALSE(moves.empty());
    // The list is still in date order.
    const std::vector<TDate> scheduleDates = datesOf(books.schedules());
    EXPECT_TRUE(std::is_sorted(scheduleDates.begin(), scheduleDates.end()));
    EXPECT_TRUE(file.modified);
}

TEST_F(GenerationTest, NothingDueOrRefusedCutoffGeneratesNothing)
{
    TTransactionSchedule &s = expense(ymd(2024, 3, 20), TFrequency::frMonthly, true, QStringLiteral("Later"));

    EXPECT_EQ(generate(TAutoAccept::aaDefault, {&s}, ymd(2024, 3, 19)), 0);
    EXPECT_EQ(questions.lastText(), QStringLiteral("Nothing to generate for the stop date selected."));
    EXPECT_FALSE(file.modified);

    questions.clear();
    file.cutoffAnswers = {false};
    EXPECT_EQ(generate(TAutoAccept::aaAll, {&s}, ymd(2024, 12, 31)), 0);
    EXPECT_TRUE(questions.shown().empty());
    EXPECT_EQ(s.date(), ymd(2024, 3, 20));
    EXPECT_EQ(books.transactions().count() + books.pendingTransactions().count(), 0);
}

TEST_F(GenerationTest, CutoffIsAskedForTheFirstScheduleThatWouldBeAccepted)
{
    TTransactionSchedule &manual = expense(ymd(2024, 3, 1), TFrequency::frMonthly, false, QStringLiteral("M"));
    TTransactionSchedule &automatic = expense(ymd(2024, 3, 5), TFrequency::frMonthly, true, QStringLiteral("A"));

    EXPECT_TRUE(controller->checkGenerationCutoff(TAutoAccept::aaNone, {&manual, &automatic}));
    EXPECT_TRUE(controller->checkGenerationCutoff(TAutoAccept::aaDefault, {&manual}));
    EXPECT_TRUE(file.cutoffAsked.empty());
    EXPECT_TRUE(controller->checkGenerationCutoff(TAutoAccept::aaDefault, {&automatic, &manual}));
    EXPECT_TRUE(controller->checkGenerationCutoff(TAutoAccept::aaAll, {&automatic, &manual}));
    EXPECT_EQ(file.cutoffAsked,
              (std::vector<std::pair<int, TDate>>{{2, ymd(2024, 3, 5)}, {2, ymd(2024, 3, 1)}}));
}

TEST_F(GenerationTest, NoteCountsOnlyOccurrencesWhoseAcceptanceFailed)
{
    TTransactionSchedule &manual = expense(ymd(2024, 3, 1), TFrequency::frMonthly, false, QStringLiteral("M"));
    TTransactionSchedule &bad1 = addSchedule(ymd(2024, 3, 2), {{bank, -10}, {food, 5}}, TFrequency::frMonthly, true);
    TTransactionSchedule &bad2 = addSchedule(ymd(2024, 3, 3), {{bank, -10}, {food, 5}}, TFrequency::frMonthly, true);

    EXPECT_EQ(generate(TAutoAccept::aaDefault, {&manual, &bad1, &bad2}, ymd(2024, 3, 10)), 3);

    EXPECT_EQ(questions.lastText(), QStringLiteral("3 scheduled transactions generated.\r\n\nNote: 2 transactions added "
                                                   "to the pending transactions\r\nlist because they could not be "
                                                   "accepted as is."));
}

TEST_F(GenerationTest, TheNoteNamesOneOrAllOfTheRefusedOccurrences)
{
    const QString one = QStringLiteral("2 scheduled transactions generated.\r\n\nNote: One transaction added to the "
                                       "pending transactions\r\nlist because it could not be accepted as is.");
    const QString all = QStringLiteral("2 scheduled transactions generated.\r\n\nNote: Transactions added to the "
                                       "pending transactions\r\nlist because they could not be accepted as is.");
    for (const auto &[secondBalanced, note] : {std::pair{true, one}, std::pair{false, all}}) {
        questions.clear();
        // Both accepted automatically; an unbalanced one stays pending.
        TTransactionSchedule &bad = addSchedule(ymd(2024, 3, 2), {{bank, -10}, {food, 5}}, TFrequency::frMonthly, true);
        TTransactionSchedule &other = secondBalanced ? expense(ymd(2024, 3, 3), TFrequency::frMonthly, true, QStringLiteral("B"))
                                                     : addSchedule(ymd(2024, 3, 3), {{bank, -10}, {food, 5}},
                                                                   TFrequency::frMonthly, true);
        EXPECT_EQ(generate(TAutoAccept::aaDefault, {&bad, &other}, ymd(2024, 3, 10)), 2);
        EXPECT_EQ(questions.lastText(), note);
    }
}

} // namespace
} // namespace transtest
