#include "app/MonthRange.h"

#include <gtest/gtest.h>

using namespace orvella;

namespace {

TDate ymd(int y, int m, int d)
{
    return TDate::fromYmd(y, m, d);
}

TMonthRange months(int y1, int m1, int y2, int m2)
{
    return {.startYear = y1, .startMonth = m1, .endYear = y2, .endMonth = m2};
}

void expectMonths(const TMonthRange &r, int y1, int m1, int y2, int m2)
{
    EXPECT_EQ(r.startYear, y1);
    EXPECT_EQ(r.startMonth, m1);
    EXPECT_EQ(r.endYear, y2);
    EXPECT_EQ(r.endMonth, m2);
}

} // namespace

TEST(MonthRange, LoadsAPeriodAndGivesBackWholeMonths)
{
    const TDate today = ymd(2024, 5, 15);
    expectMonths(TMonthRange::fromDateRange({ymd(2023, 11, 15), ymd(2024, 2, 3)}, today), 2023, 11, 2024, 2);
    expectMonths(TMonthRange::fromDateRange({TDate(-1.0), TDate(-1.0)}, today), 2024, 1, 2024, 12);

    const TDateRange feb = months(2024, 2, 2024, 2).toDateRange();
    EXPECT_EQ(feb, (TDateRange{ymd(2024, 2, 1), ymd(2024, 2, 29)}));
    EXPECT_EQ(months(2023, 12, 2024, 1).toDateRange(), (TDateRange{ymd(2023, 12, 1), ymd(2024, 1, 31)}));
}

TEST(MonthRange, OnlyAStartNotAfterTheEndCanBeAccepted)
{
    EXPECT_TRUE(months(2023, 12, 2024, 1).isValid());
    EXPECT_TRUE(months(2024, 3, 2024, 3).isValid());
    EXPECT_FALSE(months(2024, 1, 2023, 12).isValid());
    EXPECT_FALSE(months(2024, 4, 2024, 3).isValid());
}

TEST(MonthRange, StepsWrapAcrossYearEnds)
{
    TMonthRange r = months(2023, 12, 2024, 1);
    r.stepStart(1);
    expectMonths(r, 2024, 1, 2024, 1);
    r.stepEnd(-1);
    expectMonths(r, 2024, 1, 2023, 12);
    r.stepBoth(-1);
    expectMonths(r, 2023, 12, 2023, 11);
    r.stepBoth(1);
    r.stepBoth(1);
    expectMonths(r, 2024, 2, 2024, 1);

    // The years end at 1 and 9999; a period at the edge moves only as a whole.
    TMonthRange first = months(1, 1, 1, 6);
    first.stepStart(-1);
    first.stepBoth(-1);
    expectMonths(first, 1, 1, 1, 6);
    TMonthRange last = months(9999, 6, 9999, 12);
    last.stepEnd(1);
    last.stepBoth(1);
    expectMonths(last, 9999, 6, 9999, 12);
    last.stepStart(1);
    expectMonths(last, 9999, 7, 9999, 12);
}
