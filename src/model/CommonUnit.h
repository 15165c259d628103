#pragma once

// The free routines that every layer shares: amounts and numbers, month arithmetic, the
// program's date format language, name checks and small text helpers.

#include "Date.h"
#include "FormatSettings.h"
#include "Money.h"

#include <QString>

#include <stdexcept>

namespace orvella {

class Questions;

/// Raised by `strToAmount` for text that is not a number.
class EConvertError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Amounts and numbers ---------------------------------------------------------------------------

/// The text as an amount: the locale's thousands separators dropped, the rest read with the
/// locale's decimal separator (optional sign, digits, optional exponent), rounded to four
/// decimals, ties to even. Raises `EConvertError` when it is not a number or does not fit.
Money strToAmount(const QString &text, const TFormatSettings &settings);
/// As `strToAmount`, false instead of the error (the amount is then left unchanged).
bool tryStrToAmount(const QString &text, Money &amount, const TFormatSettings &settings);
/// The whole text as a number, "." the only decimal separator, whatever the locale. False for
/// anything else, for values beyond the range of an Extended and for non-finite values.
bool tryStrToFloatVal(const QString &text, Extended &value);
/// True only for a whole number that fits an Integer (42 and 42.0 pass, 42.5 does not); the value
/// is the number truncated toward zero whenever it parses and fits.
bool tryStrToIntExact(const QString &text, int &value);
/// The rate with exactly six decimals and the locale's decimal separator ("0.000000").
QString formatRate(Extended rate, const TFormatSettings &settings);

// Dates ---------------------------------------------------------------------------------------------

/// The date moved by whole months; with keepEnd a last day of a month stays the last day.
/// A day beyond the target month's end becomes its last day. The time of day is dropped.
TDate incMonthKeepEnd(int months, bool keepEnd, TDate date);
/// Kinds: 1 to 4 the last to fourth-to-last day, 5 the last weekday, 6 the 30th (or the last
/// day), 7 and above the 29th (or the last day).
TDate monthEndDate(int month, int year, int kind);
TDate monthEndDateOf(int kind, TDate date);

/// Formats a date and time in the program's date format language: d dd ddd dddd, m mm mmm mmmm
/// (minutes when they follow an hour), yy yyyy, h hh, n nn, s ss, z zzz, am/pm, a/p, ampm,
/// "/" the locale's date separator, ":" the time separator, text in quotes as written. Letters are
/// not case-sensitive.
QString formatDateTime(const QString &format, TDate date, const TFormatSettings &settings);
/// As `formatDateTime`, but every "-", "." and "/" of the format is shown as written.
QString formatDateLiteralSeparators(const QString &format, TDate date, const TFormatSettings &settings);

// Names and texts -------------------------------------------------------------------------------

constexpr int maxNameLength = 30;

/// False, after telling the user, when any level of a "\"-joined name is over 30 characters.
bool checkNameLengths(const QString &name, const QString &kind, Questions &questions);
/// Asks whether a missing owner of that kind should be created.
bool confirmCreateMissing(const QString &kind, const QString &name, Questions &questions);
/// Every "&" doubled, for captions where a single one would mark an access key.
QString escapeAmpersands(const QString &text);
/// An owner path ("Account\Sub") without blanks around its separators, doubled separators or
/// separators at either end.
QString cleanPath(const QString &path);
int charCount(QChar c, const QString &text);
bool isValidWebLink(const QString &link, bool httpsOnly);

} // namespace orvella
