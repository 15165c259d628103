#include "FormatSettings.h"

namespace orvella {

TFormatSettings TFormatSettings::fromLocale(const QLocale &locale)
{
    TFormatSettings s;
    s.decimalSeparator = locale.decimalPoint().at(0);
    s.thousandSeparator = locale.groupSeparator().isEmpty() ? QChar(u' ') : locale.groupSeparator().at(0);

    // The locale names no currency digits of its own: count them in a formatted amount.
    const QString sample = locale.toCurrencyString(1.0);
    const qsizetype point = sample.lastIndexOf(locale.decimalPoint());
    int decimals = 0;
    if (point >= 0)
        for (qsizetype i = point + 1; i < sample.size() && sample.at(i).isDigit(); ++i)
            ++decimals;
    s.currencyDecimals = decimals;

    s.shortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    for (QChar c : s.shortDateFormat) {
        if (!c.isLetter() && c != u'\'' && c != u'"' && !c.isSpace()) {
            s.dateSeparator = c;
            break;
        }
    }
    const QString time = locale.timeFormat(QLocale::ShortFormat);
    for (QChar c : time) {
        if (!c.isLetter() && !c.isSpace()) {
            s.timeSeparator = c;
            break;
        }
    }
    if (!locale.amText().isEmpty())
        s.timeAMString = locale.amText();
    if (!locale.pmText().isEmpty())
        s.timePMString = locale.pmText();

    for (int m = 1; m <= 12; ++m) {
        s.longMonthNames[m - 1] = locale.standaloneMonthName(m, QLocale::LongFormat);
        s.shortMonthNames[m - 1] = locale.standaloneMonthName(m, QLocale::ShortFormat);
    }
    for (int d = 0; d < 7; ++d) {
        const int qtDay = d == 0 ? 7 : d; // Qt counts Monday = 1 .. Sunday = 7
        s.longDayNames[d] = locale.dayName(qtDay, QLocale::LongFormat);
        s.shortDayNames[d] = locale.dayName(qtDay, QLocale::ShortFormat);
    }
    return s;
}

} // namespace orvella
