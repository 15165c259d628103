#include "app/TransDescMask.h"
#include "app/TransRepeatCycle.h"
#include "model/BooksFixture.h"
#include "model/Schedule.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orvella;
using bookstest::ymd;

namespace {

TTransRepeatCycle cycleFrom(TDate start, TFrequency unit, int factor = 1)
{
    TTransRepeatCycle cycle;
    cycle.resetToDefault(start);
    cycle.setRepeatUnit(unit);
    cycle.setRepeatFactor(factor);
    cycle.setStartPickerDate(start);
    return cycle;
}

std::vector<TDate> firstDates(TTransRepeatCycle &cycle, int n)
{
    std::vector<TDate> dates{cycle.startDate()};
    while (static_cast<int>(dates.size()) < n)
        dates.push_back(cycle.nextDate());
    return dates;
}

TFormatSettings dmy()
{
    TFormatSettings settings;
    settings.shortDateFormat = QStringLiteral("dd/MM/yyyy");
    return settings;
}

} // namespace

TEST(TransRepeatCycle, DatesKeepTheStartDayOrTheMonthEnd)
{
    struct Case { TDate start; TFrequency unit; std::vector<TDate> dates; int offset; };
    const Case cases[] = {
        {ymd(2024, 1, 31), TFrequency::frMonthly, {ymd(2024, 1, 31), ymd(2024, 2, 29), ymd(2024, 3, 31), ymd(2024, 4, 30)}, 1},
        {ymd(2023, 1, 30), TFrequency::frMonthly, {ymd(2023, 1, 30), ymd(2023, 2, 28), ymd(2023, 3, 30)}, 6},
        {ymd(2023, 1, 29), TFrequency::frMonthly, {ymd(2023, 1, 29), ymd(2023, 2, 28), ymd(2023, 3, 29)}, 7},
        {ymd(2023, 1, 28), TFrequency::frMonthly, {ymd(2023, 1, 28), ymd(2023, 2, 28), ymd(2023, 3, 28)}, 0},
        {ymd(2024, 2, 29), TFrequency::frYearly, {ymd(2024, 2, 29), ymd(2025, 2, 28), ymd(2026, 2, 28)}, 7},
        // Days and weeks simply add up, whatever the day of month.
        {ymd(2024, 1, 31), TFrequency::frWeekly, {ymd(2024, 1, 31), ymd(2024, 2, 7), ymd(2024, 2, 14), ymd(2024, 2, 21)}, 0},
        {ymd(2024, 1, 30), TFrequency::frDaily, {ymd(2024, 1, 30), ymd(2024, 1, 31), ymd(2024, 2, 1)}, 0},
    };
    for (const Case &c : cases) {
        TTransRepeatCycle cycle = cycleFrom(c.start, c.unit);
        EXPECT_EQ(firstDates(cycle, static_cast<int>(c.dates.size())), c.dates) << c.start.toQDate().toString().toStdString();
        EXPECT_EQ(cycle.monthEndOffset(), c.offset) << c.start.toQDate().toString().toStdString();
    }

    // "On the last week day" of September 2023: the 30th is a Saturday.
    TTransRepeatCycle cycle = cycleFrom(ymd(2023, 9, 1), TFrequency::frMonthly);
    cycle.setMonthEndStart(4, 9, 2023);
    EXPECT_EQ(firstDates(cycle, 3), (std::vector<TDate>{ymd(2023, 9, 29), ymd(2023, 10, 31), ymd(2023, 11, 30)}));
    EXPECT_EQ(cycle.monthEndOffset(), 5);
    // Switching to weeks leaves the month-end start.
    cycle.setRepeatUnit(TFrequency::frWeekly);
    EXPECT_EQ(cycle.startKind(), TRepeatStart::rsStartingOn);
}

TEST(TransRepeatCycle, OccurrenceCounts)
{
    struct Case { const char *what; TDate start; TFrequency unit; int factor; TRepeatDuration duration;
                  int forCount; TFrequency forUnit; TDate stop; int expected; };
    const TDate none;
    const Case cases[] = {
        {"weekly for 3 months", ymd(2024, 1, 1), TFrequency::frWeekly, 1, TRepeatDuration::rdFor, 3, TFrequency::frMonthly, none, 13},
        {"2-monthly for 12 months", ymd(2024, 1, 1), TFrequency::frMonthly, 2, TRepeatDuration::rdFor, 12, TFrequency::frMonthly, none, 6},
        {"monthly for a year", ymd(2024, 1, 1), TFrequency::frMonthly, 1, TRepeatDuration::rdFor, 1, TFrequency::frYearly, none, 12},
        {"monthly for 90 days", ymd(2024, 1, 1), TFrequency::frMonthly, 1, TRepeatDuration::rdFor, 90, TFrequency::frDaily, none, 3},
        {"daily until 10 days on", ymd(2024, 1, 1), TFrequency::frDaily, 1, TRepeatDuration::rdUntil, 0, TFrequency::frDaily, ymd(2024, 1, 11), 10},
        {"monthly 15th until 15 April", ymd(2024, 1, 15), TFrequency::frMonthly, 1, TRepeatDuration::rdUntil, 0, TFrequency::frDaily, ymd(2024, 4, 15), 4},
        {"monthly 31st until 30 April", ymd(2024, 1, 31), TFrequency::frMonthly, 1, TRepeatDuration::rdUntil, 0, TFrequency::frDaily, ymd(2024, 4, 30), 4},
        {"monthly 29th until 28 February", ymd(2023, 1, 29), TFrequency::frMonthly, 1, TRepeatDuration::rdUntil, 0, TFrequency::frDaily, ymd(2023, 2, 28), 2},
        {"stop before start", ymd(2024, 3, 1), TFrequency::frMonthly, 1, TRepeatDuration::rdUntil, 0, TFrequency::frDaily, ymd(2024, 1, 1), 0},
    };
    for (const Case &c : cases) {
        TTransRepeatCycle cycle = cycleFrom(c.start, c.unit, c.factor);
        if (c.duration == TRepeatDuration::rdFor)
            cycle.setForDuration(c.forCount, c.forUnit);
        else
            cycle.setStopPickerDate(c.stop);
        EXPECT_EQ(cycle.numberOfOccurrences(), c.expected) << c.what;
    }

    TTransRepeatCycle lastDays = cycleFrom(ymd(2024, 1, 1), TFrequency::frMonthly);
    lastDays.setMonthEndStart(0, 1, 2024);
    lastDays.setStopPickerDate(ymd(2024, 12, 31));
    EXPECT_EQ(lastDays.numberOfOccurrences(), 12);
    lastDays.setDurationKind(TRepeatDuration::rdIndefinitely);
    EXPECT_EQ(lastDays.numberOfOccurrences(), 2147483647);
}

// A month-based count "until" a date is the number of dates the cycle itself produces up to that
// date, whatever day of month it starts on.
TEST(TransRepeatCycle, MonthCountsMatchTheDatesProduced)
{
    for (int factor : {1, 2}) {
        for (int day = 1; day <= 31; ++day) {
            const TDate start = ymd(2024, 1, day);
            for (TDate stop = ymd(2024, 2, 1); stop <= ymd(2024, 6, 30); stop = stop.addDays(1)) {
                TTransRepeatCycle cycle = cycleFrom(start, TFrequency::frMonthly, factor);
                cycle.setStopPickerDate(stop);
                int produced = 0;
                for (TDate d = cycle.startDate(); d <= stop; d = cycle.nextDate())
                    ++produced;
                TTransRepeatCycle counted = cycleFrom(start, TFrequency::frMonthly, factor);
                counted.setStopPickerDate(stop);
                ASSERT_EQ(counted.numberOfOccurrences(), produced)
                    << "every " << factor << " from " << day << " January until " << stop.toQDate().toString().toStdString();
            }
        }
    }
}

TEST(TransRepeatCycle, DefaultsTextsAndStoredSchedules)
{
    EXPECT_EQ(cycleFrom(ymd(2024, 1, 1), TFrequency::frYearly, 5).defaultTopOccurrence(), 2);
    EXPECT_EQ(cycleFrom(ymd(2024, 1, 1), TFrequency::frWeekly, 2).defaultTopOccurrence(), 26);
    EXPECT_EQ(cycleFrom(ymd(2024, 1, 1), TFrequency::frDaily, 1).defaultTopOccurrence(), 365);

    TTransRepeatCycle cycle;
    cycle.resetToDefault(ymd(2024, 5, 5));
    cycle.setStartDate(ymd(2024, 2, 29));
    EXPECT_EQ(cycle.stopPickerDate(), ymd(2025, 2, 28));
    cycle.setStopPickerDate(ymd(2024, 12, 31));
    cycle.setStartDate(ymd(2024, 3, 1));
    EXPECT_EQ(cycle.stopPickerDate(), ymd(2024, 12, 31)) << "a stop date the user set stays";

    const TFormatSettings settings = dmy();
    EXPECT_EQ(cycle.durationAsString(settings.shortDateFormat, settings), QStringLiteral("Until 31/12/2024"));
    cycle.setForDuration(1, TFrequency::frMonthly);
    EXPECT_EQ(cycle.durationAsString(settings.shortDateFormat, settings), QStringLiteral("1 month"));
    cycle.setForDuration(12, TFrequency::frWeekly);
    EXPECT_EQ(cycle.durationAsString(settings.shortDateFormat, settings), QStringLiteral("12 weeks"));
    EXPECT_EQ(cycle.frequencyAsString(), QStringLiteral("Every month"));
    cycle.setRepeatFactor(2);
    cycle.setMonthEndStart(4, 3, 2024);
    EXPECT_EQ(cycle.frequencyAsString(), QStringLiteral("Every 2 months, on the last week day of the month"));
    EXPECT_EQ(cycle.startDateAsString(settings.shortDateFormat, settings), QStringLiteral("29/03/2024"));
    // A month-end start stays only when the editor's date is that very day.
    cycle.setStartDate(ymd(2024, 3, 28));
    EXPECT_EQ(cycle.startKind(), TRepeatStart::rsStartingOn);

    TTransactionSchedule schedule;
    schedule.setDate(ymd(2024, 3, 29));
    schedule.setRepeatFrequency(TFrequency::frMonthly);
    schedule.setRepeatCount(3);
    schedule.setMonthEndOffset(5);
    schedule.setIsUntil(true);
    schedule.setStopDate(ymd(2025, 1, 1));
    TTransRepeatCycle loaded;
    loaded.setTransSchedule(schedule);
    EXPECT_EQ(loaded.startKind(), TRepeatStart::rsStartingIn);
    EXPECT_EQ(loaded.monthEndChoice(), 4);
    EXPECT_EQ(loaded.startDate(), ymd(2024, 3, 29));
    EXPECT_EQ(loaded.durationKind(), TRepeatDuration::rdUntil);
    EXPECT_EQ(loaded.stopDate(), ymd(2025, 1, 1));
    schedule.setIsUntil(false);
    schedule.setMonthEndOffset(1);
    schedule.setDate(ymd(2024, 3, 31));
    schedule.setRepeatFrequency(TFrequency::frWeekly);
    loaded.setTransSchedule(schedule);
    EXPECT_EQ(loaded.durationKind(), TRepeatDuration::rdIndefinitely);
    EXPECT_EQ(loaded.startKind(), TRepeatStart::rsStartingOn) << "a weekly cycle has no month-end start";
    EXPECT_EQ(loaded.monthEndOffset(), 0);
}

TEST(TransDescMask, RendersRollsAndKeepsWhatTheUserSet)
{
    const TFormatSettings settings = dmy();
    TTransDescMask mask;
    mask.setDescriptionDate(ymd(2024, 3, 10));
    mask.setDescriptionMask(QStringLiteral("Rent [MMMM] [NextOcc#]/[MaxOcc#]"));
    mask.editOccurrenceNumber(11);
    EXPECT_EQ(mask.maskResult(settings.shortDateFormat, settings), QStringLiteral("Rent March 11/12"));
    std::vector<int> numbers;
    for (int i = 0; i < 3; ++i) {
        numbers.push_back(mask.occurrenceNumber());
        mask.rollToNextOccurrence(ymd(2024, 4 + i, 10));
    }
    EXPECT_EQ(numbers, (std::vector<int>{11, 12, 1}));
    EXPECT_EQ(mask.maskResult(settings.shortDateFormat, settings), QStringLiteral("Rent June 2/12"));

    mask.editDescriptionMask(QStringLiteral("Mine"));
    mask.editTopOccurrence(24);
    mask.editOccurrenceNumber(20);
    mask.setDescriptionMask(QStringLiteral("Proposed"));
    mask.setTopOccurrence(4);
    EXPECT_EQ(mask.descriptionMask(), QStringLiteral("Mine"));
    EXPECT_EQ(mask.topOccurrence(), 24);
    EXPECT_EQ(mask.occurrenceNumber(), 20);

    mask.resetToDefault();
    EXPECT_EQ(mask.descriptionMask(), QString());
    EXPECT_EQ(mask.occurrenceNumber(), 1);
    EXPECT_EQ(mask.topOccurrence(), 12);
    mask.setTopOccurrence(4);
    EXPECT_EQ(mask.topOccurrence(), 4);
}
