#include "CoreFixture.h"

#include "model/Account.h"
#include "model/Category.h"
#include "model/Payee.h"
#include "model/PendingTransaction.h"
#include "model/Schedule.h"

#include <gtest/gtest.h>

#include <limits>

using namespace coretest;

namespace {

std::unique_ptr<TTransactionSchedule> makeSchedule(TDate date, TFrequency frequency, int count, int offset = 0)
{
    auto s = std::make_unique<TTransactionSchedule>();
    s->setDate(date);
    s->setDescriptionDate(date);
    s->setRepeatFrequency(frequency);
    s->setRepeatCount(count);
    s->setMonthEndOffset(offset);
    return s;
}

/// Appends an item of the owner's kind with an amount in the schedule's currency.
TTransItem *addItem(TTransaction &t, TTransItemOwner &owner, double amount, const QString &reference = {})
{
    auto item = newTransItemFor(owner);
    item->setAmount(money(amount));
    item->setReference(reference);
    TTransItem *added = item.get();
    EXPECT_TRUE(t.addTransItem(std::move(item)));
    return added;
}

struct ScheduleBooks
{
    TestBooks context;
    std::unique_ptr<TCurrency> euro = std::make_unique<TCurrency>();
    TAccount checking{context};
    TAccount euroAccount{context};
    TCategory rent{context};
    TPayee landlord{context}, agent{context};
    TFormatSettings settings;

    ScheduleBooks()
    {
        euro->setCode(QStringLiteral("EUR"));
        euro->setExchangeRate(1.1L);
        checking.setCcy(context.localCurrency());
        euroAccount.setCcy(euro.get());
        rent.setCategoryType(TCategoryType::ctExpense);
        landlord.setName(QStringLiteral("Landlord"));
    }

    std::unique_ptr<TTransaction> next(TTransactionSchedule &s, bool accept = true)
    {
        return s.nextTransaction(accept, TDate(45000.5), QStringLiteral("m/d/yyyy"), settings);
    }
};

} // namespace

TEST(Schedule, AdvancesByItsCycle)
{
    struct Case
    {
        const char *name;
        TFrequency frequency;
        int count;
        int offset;
        TDate start;
        std::vector<TDate> expected;
    };
    const Case cases[] = {
        {"month end kept", TFrequency::frMonthly, 1, 0, ymd(2024, 1, 31), {ymd(2024, 2, 29), ymd(2024, 3, 31), ymd(2024, 4, 30)}},
        {"second to last day", TFrequency::frMonthly, 1, 2, ymd(2024, 4, 30), {ymd(2024, 5, 30), ymd(2024, 6, 29)}},
        {"the 30th", TFrequency::frMonthly, 1, 6, ymd(2024, 2, 28), {ymd(2024, 3, 30), ymd(2024, 4, 30)}},
        {"last weekday", TFrequency::frMonthly, 3, 5, ymd(2023, 6, 30), {ymd(2023, 9, 29)}},
        {"yearly at month end", TFrequency::frYearly, 1, 1, ymd(2023, 2, 28), {ymd(2024, 2, 29), ymd(2025, 2, 28)}},
        // A month-end day does not pull daily and weekly cycles back.
        {"daily with an offset", TFrequency::frDaily, 1, 1, ymd(2024, 1, 29), {ymd(2024, 1, 30), ymd(2024, 1, 31), ymd(2024, 2, 1)}},
        {"daily from the 31st", TFrequency::frDaily, 1, 1, ymd(2024, 1, 31), {ymd(2024, 2, 1)}},
        {"weekly with an offset", TFrequency::frWeekly, 1, 1, ymd(2024, 1, 29), {ymd(2024, 2, 5), ymd(2024, 2, 12)}},
        {"every 2 weeks", TFrequency::frWeekly, 2, 0, ymd(2024, 1, 1), {ymd(2024, 1, 15)}},
    };
    for (const Case &c : cases) {
        auto s = makeSchedule(c.start, c.frequency, c.count, c.offset);
        for (TDate expected : c.expected) {
            EXPECT_TRUE(s->advancesDate()) << c.name;
            const TDate next = s->nextOccurrenceDate(s->date());
            EXPECT_EQ(next, expected) << c.name << " from " << s->date().toQDate().toString().toStdString();
            s->setDate(next);
        }
    }
    // A cycle of length 0 (as a damaged file may hold) never gets anywhere.
    EXPECT_FALSE(makeSchedule(ymd(2024, 1, 1), TFrequency::frDaily, 0)->advancesDate());
    EXPECT_FALSE(makeSchedule(ymd(2024, 1, 31), TFrequency::frMonthly, 0, 1)->advancesDate());
}

TEST(Schedule, DescribesItsFrequency)
{
    struct Case { TFrequency frequency; int count; int offset; const char *expected; };
    const Case cases[] = {
        {TFrequency::frMonthly, 1, 1, "Every month on the last day"},
        {TFrequency::frWeekly, 2, 0, "Every 2 weeks "},
        {TFrequency::frMonthly, 3, 5, "Every 3 months on the last week day"},
        {TFrequency::frYearly, 1, 2, "Every year on the second to last day"},
        {TFrequency::frMonthly, 1, 6, "Every month "},
        {TFrequency::frDaily, 1, 0, "Every day "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(makeSchedule(ymd(2024, 1, 1), c.frequency, c.count, c.offset)->frequencyDescription(),
                  QString::fromUtf8(c.expected));
}

TEST(Schedule, FillsTheDescriptionMask)
{
    const TFormatSettings english;
    EXPECT_EQ(TTransactionSchedule::descMaskResult(u"Rent [MMMM] [YYYY] ([NextOcc#]/[MaxOcc#]) [mmmm] [Year]"_qs, 3, 12,
                                                   u"m/d/yyyy"_qs, ymd(2024, 3, 1), {}, {}, english),
              u"Rent March 2024 (3/12) [mmmm] [Year]"_qs);
    // Tuesday 5 March 2024; the separators of the date format stand as written.
    EXPECT_EQ(TTransactionSchedule::descMaskResult(u"[Date]|[M]|[MM]|[MMM]|[MMMM]|[D]|[DD]|[DDD]|[DDDD]|[YY]|[YYYY]"_qs,
                                                   1, 2, u"dd.mm.yyyy"_qs, ymd(2024, 3, 5), u"["_qs, u"]"_qs, english),
              u"[05.03.2024]|[3]|[03]|[Mar]|[March]|[5]|[05]|[Tue]|[Tuesday]|[24]|[2024]"_qs);
}

TEST(Schedule, DoneOncePastItsStopDate)
{
    const std::tuple<bool, TDate, bool> cases[] = {
        {true, ymd(2024, 5, 2), true}, {true, ymd(2024, 5, 1), false}, {false, ymd(2024, 5, 2), false}};
    for (auto [until, next, done] : cases) {
        auto s = makeSchedule(next, TFrequency::frDaily, 1);
        s->setIsUntil(until);
        s->setStopDate(ymd(2024, 5, 1));
        EXPECT_EQ(s->done(), done);
    }
    auto open = makeSchedule(ymd(2024, 5, 2), TFrequency::frDaily, 1);
    EXPECT_EQ(open->stopDateAsString(u"m/d/yyyy"_qs, TFormatSettings()), u"N / A"_qs);
    open->setIsUntil(true);
    open->setStopDate(ymd(2024, 5, 1));
    EXPECT_EQ(open->stopDateAsString(u"dd-mm-yyyy"_qs, TFormatSettings()), u"01-05-2024"_qs);
}

TEST(Schedule, GeneratesTheNextOccurrenceAndAdvances)
{
    ScheduleBooks books;
    auto s = makeSchedule(ymd(2024, 1, 31), TFrequency::frMonthly, 1);
    s->setCcy(books.context.localCurrency());
    s->setDescription(u"Rent [MMMM] [YYYY] ([NextOcc#]/[MaxOcc#])"_qs);
    s->setTopOccurrence(12);
    s->setOccurrenceNumber(12);
    s->setDescriptionDate(ymd(2024, 1, 26)); // five days before the date
    addItem(*s, books.checking, -900);
    addItem(*s, books.rent, 900);
    addItem(*s, books.landlord, 900);

    auto first = books.next(*s);
    EXPECT_EQ(first->description(), u"Rent January 2024 (12/12)"_qs);
    EXPECT_EQ(first->date(), ymd(2024, 1, 31));
    EXPECT_EQ(first->transGroup(), TTransGroup::tgRegular);
    ASSERT_EQ(first->transItemCount(), 3);
    EXPECT_EQ(first->getTransItem(0)->owner(), &books.checking);
    EXPECT_EQ(first->getTransItem(0)->amount(), money(-900));
    EXPECT_EQ(first->payeeTransItem(), first->getTransItem(2));
    EXPECT_EQ(s->date(), ymd(2024, 2, 29));
    EXPECT_EQ(s->occurrenceNumber(), 1);
    EXPECT_EQ(s->descriptionDate(), ymd(2024, 2, 24));

    auto second = books.next(*s, false);
    auto *pending = dynamic_cast<TPendingTransaction *>(second.get());
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->source(), TTransSource::tsGenerated);
    EXPECT_EQ(pending->creationTime(), TDate(45000.5));
    EXPECT_EQ(pending->description(), u"Rent February 2024 (1/12)"_qs);
    EXPECT_EQ(s->date(), ymd(2024, 3, 31));
    EXPECT_EQ(s->occurrenceNumber(), 2);

    // Without a top occurrence the number stays at 1.
    auto plain = makeSchedule(ymd(2024, 1, 1), TFrequency::frDaily, 1);
    books.next(*plain);
    EXPECT_EQ(plain->occurrenceNumber(), 1);
}

TEST(Schedule, ConvertsForeignItemsAtTheCurrentRate)
{
    ScheduleBooks books;
    auto s = makeSchedule(ymd(2024, 3, 1), TFrequency::frMonthly, 1);
    s->setCcy(books.euro.get());
    addItem(*s, books.euroAccount, -70);
    addItem(*s, books.rent, 70.01);
    addItem(*s, books.agent, -20);
    addItem(*s, books.landlord, -50);

    auto t = books.next(*s);
    EXPECT_EQ(t->ccy(), books.euro.get());
    const TTransItem *account = t->getTransItem(0);
    EXPECT_FALSE(account->isExchange());
    EXPECT_EQ(account->amount(), money(-70));
    const TTransItem *category = t->getTransItem(1);
    ASSERT_TRUE(category->isExchange());
    EXPECT_EQ(category->amountInTransCcy(), money(70.01));
    EXPECT_EQ(category->exchangeRate(), 1.1L);
    EXPECT_EQ(category->amount(), money(77.01)); // 77.011 rounded to the currency decimals
    // The larger payee item is the transaction's.
    EXPECT_EQ(t->payeeTransItem()->owner(), &books.landlord);
    EXPECT_EQ(t->payeeTransItem()->amount(), money(-55));

    // A dollar account in a euro schedule takes the amount converted, behind a token.
    auto dollar = makeSchedule(ymd(2024, 3, 1), TFrequency::frMonthly, 1);
    dollar->setCcy(books.euro.get());
    addItem(*dollar, books.checking, -10);
    auto converted = books.next(*dollar);
    EXPECT_EQ(converted->getTransItem(0)->amount(), money(-11));
    EXPECT_EQ(converted->getTransItem(0)->amountInTransCcy(), money(-10));
}

TEST(Schedule, HandsOutChequeNumbers)
{
    struct Case { int next; double amount; const char *reference; const char *expectedReference; int expectedNext; };
    const Case cases[] = {
        {500, -80, "CHECK#", "500", 501},
        {500, 80, "CHECK#", "CHECK#", 500},
        {500, -80, "1234", "1234", 500},
        {0, -80, "CHECK#", "CHECK#", 0},
        // The file keeps the next number in 16 bits: the last one is handed out and stays.
        {65534, -80, "CHECK#", "65534", 65535},
        {65535, -80, "CHECK#", "65535", 65535},
    };
    for (const Case &c : cases) {
        ScheduleBooks books;
        books.checking.setNextChequeNumber(c.next);
        auto s = makeSchedule(ymd(2024, 3, 1), TFrequency::frMonthly, 1);
        s->setCcy(books.context.localCurrency());
        addItem(*s, books.checking, c.amount, QString::fromUtf8(c.reference));
        addItem(*s, books.rent, -c.amount);
        auto t = books.next(*s);
        EXPECT_EQ(t->getTransItem(0)->reference(), QString::fromUtf8(c.expectedReference)) << c.next;
        EXPECT_EQ(books.checking.nextChequeNumber(), c.expectedNext) << c.next;
        EXPECT_EQ(s->getTransItem(0)->reference(), QString::fromUtf8(c.reference)); // the schedule keeps its own
    }
}

TEST(Schedule, AcceptedOccurrencesGetTheirParentAccountItems)
{
    ScheduleBooks books;
    auto sub = std::make_unique<TSubAccount>(books.context);
    TSubAccount *savings = sub.get();
    books.checking.placeSubAccount(std::move(sub));
    auto s = makeSchedule(ymd(2024, 3, 1), TFrequency::frMonthly, 1);
    s->setCcy(books.context.localCurrency());
    addItem(*s, *savings, -25);
    addItem(*s, books.rent, 25);

    auto accepted = books.next(*s);
    ASSERT_EQ(accepted->transItemCount(), 3);
    EXPECT_EQ(accepted->getTransItem(0)->owner(), &books.checking);
    EXPECT_EQ(accepted->getTransItem(0)->amount(), money(-25));
    EXPECT_EQ(books.next(*s, false)->transItemCount(), 2);
}

TEST(Schedule, AnOccurrenceWithoutRoomForItsParentAccountItemWaitsPending)
{
    // 255 items of one sub-account and one of the category: accepted, the occurrence would need a
    // 257th item for the account.
    ScheduleBooks books;
    auto sub = std::make_unique<TSubAccount>(books.context);
    TSubAccount *savings = sub.get();
    books.checking.placeSubAccount(std::move(sub));
    auto s = makeSchedule(ymd(2024, 3, 1), TFrequency::frMonthly, 1);
    s->setCcy(books.context.localCurrency());
    for (int i = 0; i < TTransaction::maxTransItems - 1; ++i)
        addItem(*s, *savings, -1);
    addItem(*s, books.rent, TTransaction::maxTransItems - 1);
    EXPECT_FALSE(s->canTakeImplicitAccountTransItems());

    auto occurrence = books.next(*s);
    EXPECT_EQ(occurrence->transGroup(), TTransGroup::tgPendingTrans);
    EXPECT_EQ(occurrence->transItemCount(), TTransaction::maxTransItems);
    EXPECT_EQ(s->date(), ymd(2024, 4, 1)) << "the schedule still moves on";
}

TEST(ScheduleLists, KeepTheUsageCountsOfWhatTheyHold)
{
    ScheduleBooks books;
    TCurrency *usd = books.context.localCurrency();
    TTransactionSchedules schedules;
    const auto schedule = [&](TDate date) {
        auto s = makeSchedule(date, TFrequency::frMonthly, 1);
        s->setCcy(usd);
        addItem(*s, books.checking, -5);
        addItem(*s, books.rent, 5);
        return s;
    };
    TTransactionSchedule *march = schedules.getItem(schedules.placeSchedule(schedule(ymd(2024, 3, 1))));
    EXPECT_EQ(schedules.placeSchedule(schedule(ymd(2024, 2, 1))), 0);
    EXPECT_EQ(books.checking.scheduleCount(), 2);
    EXPECT_EQ(books.rent.scheduleCount(), 2);
    EXPECT_EQ(usd->scheduleCount(), 2);
    EXPECT_EQ(books.checking.transItemCount(), 0); // schedules stay out of the owners' lists

    auto replacement = makeSchedule(ymd(2024, 3, 1), TFrequency::frMonthly, 1);
    replacement->setCcy(books.euro.get());
    addItem(*replacement, books.landlord, 5);
    TTransactionSchedule *replaced = replacement.get();
    schedules.replaceSchedule(*march, std::move(replacement));
    EXPECT_EQ(schedules.getItem(1), replaced);
    EXPECT_EQ(books.checking.scheduleCount(), 1);
    EXPECT_EQ(books.landlord.scheduleCount(), 1);
    EXPECT_EQ(usd->scheduleCount(), 1);
    EXPECT_EQ(books.euro->scheduleCount(), 1);

    schedules.deleteSchedule(*replaced);
    EXPECT_EQ(books.landlord.scheduleCount(), 0);
    EXPECT_EQ(books.euro->scheduleCount(), 0);
    EXPECT_EQ(schedules.count(), 1);

    TTransactionTemplates templates;
    for (const char *name : {"Salary", "Rent", "Gym"}) {
        auto t = std::make_unique<TTransactionTemplate>();
        t->setName(QString::fromUtf8(name));
        t->setCcy(usd);
        addItem(*t, books.rent, 1);
        templates.add(std::move(t));
    }
    EXPECT_EQ(books.rent.templateCount(), 3);
    EXPECT_EQ(usd->templateCount(), 3);
    TTransactionTemplate *rent = templates.templateByName(u"RENT"_qs);
    ASSERT_NE(rent, nullptr);
    EXPECT_EQ(rent->name(), u"Rent"_qs);
    EXPECT_EQ(templates.templateByName(u"Rates"_qs), nullptr);

    auto edited = std::make_unique<TTransactionTemplate>();
    edited->setName(u"Rent"_qs);
    edited->setCcy(books.euro.get());
    addItem(*edited, books.landlord, 1);
    EXPECT_EQ(templates.replaceTemplate(*rent, std::move(edited)), 1);
    EXPECT_EQ(books.rent.templateCount(), 2);
    EXPECT_EQ(books.landlord.templateCount(), 1);
    EXPECT_EQ(books.euro->templateCount(), 1);

    templates.removeTemplate(*templates.getItem(0));
    EXPECT_EQ(templates.count(), 2);
    EXPECT_EQ(books.rent.templateCount(), 1);
    EXPECT_EQ(usd->templateCount(), 1);
}
