#pragma once

#include <compare>
#include <cstdint>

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
    static constexpr Money fromUnits(std::int64_t units) { return Money(units * scale); }
    /// The value times 10,000 rounded to the nearest whole, ties to even. The caller makes sure
    /// the value fits (`fitsMoney`).
    static Money fromExtended(Extended value);
    static bool fitsMoney(Extended value);

    constexpr std::int64_t raw() const { return fRaw; }
    constexpr Extended toExtended() const { return static_cast<Extended>(fRaw) / scale; }

    constexpr bool isZero() const { return fRaw == 0; }
    constexpr bool isPositive() const { return fRaw > 0; }
    constexpr bool isNegative() const { return fRaw < 0; }
    constexpr Money abs() const { return Money(fRaw < 0 ? -fRaw : fRaw); }

    constexpr Money operator-() const { return Money(-fRaw); }
    constexpr Money operator+(Money other) const { return Money(fRaw + other.fRaw); }
    constexpr Money operator-(Money other) const { return Money(fRaw - other.fRaw); }
    constexpr Money &operator+=(Money other) { fRaw += other.fRaw; return *this; }
    constexpr Money &operator-=(Money other) { fRaw -= other.fRaw; return *this; }
    constexpr auto operator<=>(const Money &) const = default;

private:
    constexpr explicit Money(std::int64_t raw) : fRaw(raw) {}
    std::int64_t fRaw = 0;
};

/// x rounded half away from zero to `decimals` places, through a 64-bit truncation.
Extended roundTo(int decimals, Extended x);

/// The conversion rule of the books: rate x amount in extended precision, rounded half away from
/// zero to the locale's currency decimals.
Money convertAmount(Money amount, Extended rate, int currencyDecimals);

} // namespace orvella
