#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace orvella {

/// The user's regional settings as the program reads them at start. Handed to whatever formats
/// or parses, never read from a global, so tests can run under any locale. A default-made one
/// holds the settings of US English.
struct TFormatSettings
{
    int currencyDecimals = 2;
    QChar decimalSeparator = u'.';
    QChar thousandSeparator = u',';
    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';
    QString shortDateFormat = QStringLiteral("M/d/yyyy");
    QString timeAMString = QStringLiteral("AM");
    QString timePMString = QStringLiteral("PM");
    QStringList longMonthNames = {u"January"_qs, u"February"_qs, u"March"_qs, u"April"_qs, u"May"_qs, u"June"_qs,
                                  u"July"_qs, u"August"_qs, u"September"_qs, u"October"_qs, u"November"_qs,
                                  u"December"_qs};
    QStringList shortMonthNames = {u"Jan"_qs, u"Feb"_qs, u"Mar"_qs, u"Apr"_qs, u"May"_qs, u"Jun"_qs,
                                   u"Jul"_qs, u"Aug"_qs, u"Sep"_qs, u"Oct"_qs, u"Nov"_qs, u"Dec"_qs};
    // Sunday first.
    QStringList longDayNames = {u"Sunday"_qs, u"Monday"_qs, u"Tuesday"_qs, u"Wednesday"_qs, u"Thursday"_qs,
                                u"Friday"_qs, u"Saturday"_qs};
    QStringList shortDayNames = {u"Sun"_qs, u"Mon"_qs, u"Tue"_qs, u"Wed"_qs, u"Thu"_qs, u"Fri"_qs, u"Sat"_qs};

    /// The settings of a locale, with that locale's currency decimals and short date format.
    static TFormatSettings fromLocale(const QLocale &locale);
};

} // namespace orvella
