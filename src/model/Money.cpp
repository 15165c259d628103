#include "Money.h"

#include <cmath>
#include <limits>

namespace orvella {

bool Money::fitsMoney(Extended value)
{
    if (!std::isfinite(value))
        return false;
    const Extended scaled = value * scale;
    // Both bounds are exact powers of two in extended precision.
    constexpr Extended limit = 9223372036854775808.0L;
    return scaled > -limit && scaled < limit;
}

Money Money::fromExtended(Extended value)
{
    return Money(std::llrint(value * scale));
}

Extended roundTo(int decimals, Extended x)
{
    const Extended p = std::pow(10.0L, static_cast<Extended>(decimals));
    const Extended shifted = x >= 0 ? x * p + 0.5L : x * p - 0.5L;
    constexpr Extended limit = 9223372036854775808.0L;
    if (!(shifted > -limit && shifted < limit))
        return x; // beyond a 64-bit truncation there are no decimals left to round
    return static_cast<Extended>(static_cast<std::int64_t>(shifted)) / p;
}

Money convertAmount(Money amount, Extended rate, int currencyDecimals)
{
    const Extended converted = roundTo(currencyDecimals, rate * static_cast<Extended>(amount.raw()) / Money::scale);
    if (std::isnan(converted))
        return Money();
    // An amount beyond what the books can hold stops at the end of the range, keeping its sign.
    if (!Money::fitsMoney(converted))
        return converted < 0 ? Money::minValue() : Money::maxValue();
    return Money::fromExtended(converted);
}

} // namespace orvella
