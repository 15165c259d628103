#include "DisplayMask.h"

#include <QStringList>

#include <cstdint>

namespace orvella {
namespace {

struct Section
{
    QString text;
    int decimals = 0;        // digit places after the decimal point
    int integerZeros = 0;    // "0" places before the decimal point
    bool grouping = false;
    bool hasPoint = false;
};

bool isPlaceholder(QChar c) { return c == u'0' || c == u'#'; }

Section analyse(const QString &text)
{
    Section s;
    s.text = text;
    bool afterPoint = false;
    QChar quote;
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'.') {
            if (!afterPoint)
                s.hasPoint = true;
            afterPoint = true;
        } else if (c == u',') {
            s.grouping = true;
        } else if (isPlaceholder(c)) {
            if (afterPoint)
                ++s.decimals;
            else if (c == u'0')
                ++s.integerZeros;
        }
    }
    return s;
}

/// |raw| / 10,000 rounded half away from zero to `decimals` (at most 4) places, as a whole count
/// of 10^-decimals units.
std::uint64_t roundedUnits(std::int64_t raw, int decimals)
{
    const std::uint64_t magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    std::uint64_t divisor = 1;
    for (int i = decimals; i < 4; ++i)
        divisor *= 10;
    return magnitude / divisor + (magnitude % divisor * 2 >= divisor && divisor > 1 ? 1 : 0);
}

QString render(const Section &section, std::uint64_t units, int decimals, const TFormatSettings &settings)
{
    // Digits of the rounded value: integer part and exactly `decimals` fraction digits.
    QString all = QString::number(units);
    if (all.size() <= decimals)
        all = QString(decimals - all.size() + 1, u'0') + all;
    QString integerDigits = all.left(all.size() - decimals);
    const QString fractionDigits = all.right(decimals);
    if (integerDigits == u"0")
        integerDigits.clear();
    if (integerDigits.size() < section.integerZeros)
        integerDigits = QString(section.integerZeros - integerDigits.size(), u'0') + integerDigits;
    if (section.grouping && integerDigits.size() > 3) {
        QString grouped;
        const qsizetype n = integerDigits.size();
        for (qsizetype i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                grouped += settings.thousandSeparator;
            grouped += integerDigits.at(i);
        }
        integerDigits = grouped;
    }
    // Trailing "#" places after the point drop trailing zeros.
    QString fraction = fractionDigits;
    {
        int optional = 0;
        bool afterPoint = false;
        for (QChar c : section.text) {
            if (c == u'.')
                afterPoint = true;
            else if (afterPoint && c == u'#')
                ++optional;
            else if (afterPoint && c == u'0')
                optional = 0;
        }
        while (optional-- > 0 && fraction.endsWith(u'0'))
            fraction.chop(1);
    }

    QString out;
    bool integerWritten = false;
    bool afterPoint = false;
    qsizetype fractionPos = 0;
    QChar quote;
    for (QChar c : section.text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (isPlaceholder(c) || c == u',') {
            if (!afterPoint) {
                if (!integerWritten && isPlaceholder(c)) {
                    out += integerDigits;
                    integerWritten = true;
                }
            } else if (isPlaceholder(c) && fractionPos < fraction.size()) {
                out += fraction.at(fractionPos++);
            }
        } else if (c == u'.') {
            if (!afterPoint && !fraction.isEmpty())
                out += settings.decimalSeparator;
            afterPoint = true;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString formatAmount(const QString &mask, Money amount, const TFormatSettings &settings)
{
    const QStringList parts = mask.split(u';');
    const Section positive = analyse(parts.value(0));
    const int decimals = std::min(positive.decimals, 4);
    const std::uint64_t units = roundedUnits(amount.raw(), decimals);

    if (units == 0 && parts.size() >= 3)
        return render(analyse(parts.at(2)), 0, std::min(analyse(parts.at(2)).decimals, 4), settings);
    if (amount.isNegative() && units != 0) {
        if (parts.size() >= 2 && !parts.at(1).isEmpty()) {
            const Section negative = analyse(parts.at(1));
            const int negativeDecimals = std::min(negative.decimals, 4);
            return render(negative, roundedUnits(amount.raw(), negativeDecimals), negativeDecimals, settings);
        }
        return u'-' + render(positive, units, decimals, settings);
    }
    return render(positive, units, decimals, settings);
}

} // namespace orvella
