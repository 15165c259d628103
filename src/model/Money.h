#pragma once

#include <compare>
#include <cstdint>
#include <limits>

namespace orvella {

/// Extended precision as the books store rates: an 80-bit float on x86, read and written as the
/// file's ten bytes by the data file's codec.
using Extended = long double;

/// An amount of money: a signed 64-bit count of ten-thousandths. Sums and differences are exact;
/// the one way from a float back into an amount is `Money::fromExtended`, and the one rounding
/// to currency decimals is `roundTo`.
class Money
{
public:
    static constexpr std::int64_t scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t raw) { return Money(raw); }
    static constexpr Money fromUnits(std::int64_t units) { return Money(units).times(scale); }
    /// The value times 10,000 rounded to the nearest whole, ties to even. The caller makes sure
    /// the value fits (`fitsMoney`).
    static Money fromExtended(Extended value);
    static bool fitsMoney(Extended value);

    constexpr std::int64_t raw() const { return fRaw; }
    constexpr Extended toExtended() const { return static_cast<Extended>(fRaw) / scale; }

    static constexpr Money maxValue() { return Money(std::numeric_limits<std::int64_t>::max()); }
    static constexpr Money minValue() { return Money(std::numeric_limits<std::int64_t>::min()); }

    constexpr bool isZero() const { return fRaw == 0; }
    constexpr bool isPositive() const { return fRaw > 0; }
    constexpr bool isNegative() const { return fRaw < 0; }
    constexpr Money abs() const { return fRaw < 0 ? -*this : *this; }

    // Sums, differences and negations stay exact while they fit; beyond the range they stop at
    // its ends instead of wrapping round to the other sign.
    constexpr Money operator-() const { return fRaw == minRaw ? maxValue() : Money(-fRaw); }
    constexpr Money operator+(Money other) const
    {
        std::int64_t sum = 0;
        if (__builtin_add_overflow(fRaw, other.fRaw, &sum))
            return other.fRaw > 0 ? maxValue() : minValue();
        return Money(sum);
    }
    constexpr Money operator-(Money other) const
    {
        std::int64_t difference = 0;
        if (__builtin_sub_overflow(fRaw, other.fRaw, &difference))
            return other.fRaw < 0 ? maxValue() : minValue();
        return Money(difference);
    }
    constexpr Money &operator+=(Money other) { return *this = *this + other; }
    constexpr Money &operator-=(Money other) { return *this = *this - other; }
    /// The amount a whole number of times, as a budget counts its occurrences; held at the ends
    /// of the range like a sum.
    constexpr Money times(std::int64_t count) const
    {
        std::int64_t product = 0;
        if (__builtin_mul_overflow(fRaw, count, &product))
            return (fRaw < 0) != (count < 0) ? minValue() : maxValue();
        return Money(product);
    }
    constexpr auto operator<=>(const Money &) const = default;

private:
    static constexpr std::int64_t minRaw = std::numeric_limits<std::int64_t>::min();
    constexpr explicit Money(std::int64_t raw) : fRaw(raw) {}
    std::int64_t fRaw = 0;
};

/// x rounded half away from zero to `decimals` places, through a 64-bit truncation.
Extended roundTo(int decimals, Extended x);

/// The conversion rule of the books: rate x amount in extended precision, rounded half away from
/// zero to the locale's currency decimals.
Money convertAmount(Money amount, Extended rate, int currencyDecimals);

} // namespace orvella
