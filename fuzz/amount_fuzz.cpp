// Feeds arbitrary text to the number and amount parsers and to the display mask formatter. The
// input's first line is the number, the rest (or, without a line break, the same text) the mask.
// An amount that parses must come back unchanged through the "0.0000" mask and, rounded to cents,
// through the grouped amount mask; a number that parses is finite; a whole number that parses is
// the same number as its float. A mismatch traps.

#include "model/CommonUnit.h"
#include "model/DisplayMask.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <cmath>
#include <cstdint>
#include <limits>

using namespace orvella;

namespace {

/// The amount rounded half away from zero to two decimals; false when that leaves the range.
bool roundedToCents(Money amount, Money &rounded)
{
    const std::int64_t raw = amount.raw();
    const std::int64_t rest = raw % 100;
    std::int64_t cents = raw - rest;
    if (rest >= 50 || rest <= -50) {
        if (__builtin_add_overflow(cents, raw < 0 ? -100 : 100, &cents))
            return false;
    }
    rounded = Money::fromRaw(cents);
    return true;
}

void checkAmount(const QString &number, const QString &mask, const TFormatSettings &settings)
{
    Money amount = Money::fromRaw(0x5eed);
    const Money before = amount;
    if (!tryStrToAmount(number, amount, settings)) {
        if (amount != before)
            __builtin_trap(); // a failed parse leaves the amount alone
        bool raised = false;
        try {
            strToAmount(number, settings);
        } catch (const EConvertError &) {
            raised = true;
        }
        if (!raised)
            __builtin_trap();
        formatAmount(mask, before, settings);
        return;
    }
    if (strToAmount(number, settings) != amount)
        __builtin_trap();

    Money again;
    if (!tryStrToAmount(formatAmount(QStringLiteral("0.0000"), amount, settings), again, settings) || again != amount)
        __builtin_trap();

    Money cents;
    if (roundedToCents(amount, cents)) {
        const QString grouped = formatAmount(QStringLiteral("#,##0.00;-#,##0.00"), amount, settings);
        if (!tryStrToAmount(grouped, again, settings) || again != cents)
            __builtin_trap();
    }

    formatAmount(mask, amount, settings);
    formatAmount(mask, -amount, settings);
}

void checkNumbers(const QString &number)
{
    Extended value = 0;
    const bool isFloat = tryStrToFloatVal(number, value);
    if (isFloat && !std::isfinite(value))
        __builtin_trap();
    int whole = 0;
    if (tryStrToIntExact(number, whole) && (!isFloat || static_cast<Extended>(whole) != value))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const TFormatSettings english;
    static const TFormatSettings german = TFormatSettings::fromLocale(QLocale(QLocale::German, QLocale::Germany));

    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype lineEnd = text.indexOf(u'\n');
    const QString number = lineEnd < 0 ? text : text.left(lineEnd);
    const QString mask = lineEnd < 0 ? text : text.mid(lineEnd + 1);

    checkAmount(number, mask, english);
    checkAmount(number, mask, german);
    checkNumbers(number);
    for (const Money fixed : {Money(), Money::fromRaw(12345), Money::maxValue(), Money::minValue()})
        formatAmount(mask, fixed, english);
    return 0;
}
