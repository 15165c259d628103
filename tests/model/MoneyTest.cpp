#include "model/Date.h"
#include "model/Money.h"

#include <gtest/gtest.h>

using namespace orvella;

TEST(Money, RoundToIsHalfAwayFromZero)
{
    struct Case { int decimals; Extended x; Extended expected; };
    const Case cases[] = {
        {2, 0.125L, 0.13L}, {2, -0.125L, -0.13L}, {2, 1.0L, 1.0L},
        {0, 2.5L, 3.0L},    {0, -2.5L, -3.0L},    {0, 0.49L, 0.0L},
        {4, 1.23456L, 1.2346L},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(static_cast<double>(roundTo(c.decimals, c.x)), static_cast<double>(c.expected), 1e-12)
            << c.decimals << " " << static_cast<double>(c.x);
}

TEST(Money, ConversionRoundsToCurrencyDecimals)
{
    EXPECT_EQ(convertAmount(Money::fromRaw(1000000), 0.333333L, 2), Money::fromRaw(333300));
    EXPECT_EQ(convertAmount(Money::fromRaw(-12500), 0.5L, 2), Money::fromRaw(-6300));
    EXPECT_EQ(convertAmount(Money::fromRaw(12500), 0.5L, 2), Money::fromRaw(6300));
    EXPECT_EQ(convertAmount(Money::fromRaw(12500), 0.5L, 0), Money::fromRaw(10000));
}

TEST(Money, SumsAreExact)
{
    Money total;
    for (int i = 0; i < 1000; ++i)
        total += Money::fromRaw(1); // 0.0001 a thousand times
    EXPECT_EQ(total, Money::fromRaw(1000));
    EXPECT_EQ((Money::fromUnits(5) - Money::fromUnits(7)).abs(), Money::fromUnits(2));
    EXPECT_FALSE(Money::fitsMoney(1e30L));
    EXPECT_TRUE(Money::fitsMoney(922337203685477.0L));
}

TEST(Money, AmountsBeyondTheRangeStopAtItsEnds)
{
    const Money top = Money::maxValue();
    const Money bottom = Money::minValue();
    const Money one = Money::fromUnits(1);
    struct Case { const char *name; Money result; Money expected; };
    const Case cases[] = {
        {"sum above the top", top + one, top},
        {"sum below the bottom", bottom + -one, bottom},
        {"difference above the top", top - -one, top},
        {"difference below the bottom", bottom - one, bottom},
        {"negated bottom", -bottom, top},
        {"magnitude of the bottom", bottom.abs(), top},
        {"running total", [&] { Money m = top; m += one; m -= one; return m; }(), top - one},
        {"product above the top", one.times(std::int64_t{1} << 62), top},
        {"product below the bottom", (-one).times(std::int64_t{1} << 62), bottom},
        {"negative times negative", (-one).times(-(std::int64_t{1} << 62)), top},
        {"exact product", Money::fromRaw(-25).times(4), Money::fromRaw(-100)},
        {"conversion above the top", convertAmount(top, 2.0L, 2), top},
        {"conversion below the bottom", convertAmount(top, -2.0L, 2), bottom},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.result, c.expected) << c.name;
}

TEST(Date, CountsDaysFrom1899)
{
    EXPECT_EQ(TDate::fromYmd(1899, 12, 30).value(), 0.0);
    EXPECT_EQ(TDate::fromYmd(2024, 1, 1).value(), 45292.0);
    const TDate d(45292.75);
    EXPECT_EQ(d.dateOnly().value(), 45292.0);
    EXPECT_EQ(d.year(), 2024);
    EXPECT_EQ(d.dayOfWeek(), 1); // a Monday
    EXPECT_DOUBLE_EQ(d.timeFraction(), 0.75);
}
