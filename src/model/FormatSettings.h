#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace orvella {

/// The user's regional settings as the program reads them at start. Handed to whatever formats
/// or parses, never read from a global, so tests can run under any locale.
struct TFormatSettings
{
    int currencyDecimals = 2;
    QChar decimalSeparator = u'.';
    QChar thousandSeparator = u',';
    QChar dateSeparator = u'/';
    QString shortDateFormat = QStringLiteral("M/d/yyyy");
    QStringList longMonthNames;  // January .. December
    QStringList shortMonthNames; // Jan .. Dec
    QStringList longDayNames;    // Sunday .. Saturday
    QStringList shortDayNames;   // Sun .. Sat

    /// The settings of a locale, with that locale's currency decimals.
    static TFormatSettings fromLocale(const QLocale &locale);
};

} // namespace orvella
