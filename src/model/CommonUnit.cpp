#include "CommonUnit.h"

#include "Questions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace orvella {
namespace {

__extension__ using Int128 = __int128;

/// A number as written: sign, its digits without the decimal point, and the power of ten that
/// the last digit stands for.
struct WrittenNumber
{
    bool negative = false;
    std::string digits;     // significant digits, leading zeros removed ("" for zero)
    long long exponent = 0; // value = digits x 10^exponent
};

/// The grammar of numbers typed by users: optional sign, digits with at most one decimal
/// separator, optional exponent. No blanks, no hex, no words: every character must belong.
bool parseWrittenNumber(QStringView text, QChar decimalSeparator, WrittenNumber &number)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        number.negative = text[i] == u'-';
        ++i;
    }
    int mantissaDigits = 0;
    long long fractionDigits = 0;
    bool inFraction = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            ++mantissaDigits;
            if (!number.digits.empty() || c != u'0')
                number.digits.push_back(static_cast<char>(c.unicode()));
            if (inFraction)
                ++fractionDigits;
        } else if (c == decimalSeparator && !inFraction) {
            inFraction = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        return false;
    long long exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        int exponentDigits = 0;
        for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            ++exponentDigits;
            if (exponent < 100000000) // far beyond any representable value; stop growing
                exponent = exponent * 10 + (text[i].unicode() - u'0');
        }
        if (exponentDigits == 0)
            return false;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != n)
        return false;
    number.exponent = exponent - fractionDigits;
    return true;
}

/// The written number times 10^shift, rounded to a whole number with ties to even; false when it
/// does not fit 64 bits.
bool scaledToInt64(const WrittenNumber &number, int shift, std::int64_t &result)
{
    if (number.digits.empty()) {
        result = 0;
        return true;
    }
    const long long power = number.exponent + shift; // value = digits x 10^power
    const long long length = static_cast<long long>(number.digits.size());
    if (length + power > 19)
        return false;
    const long long keep = power >= 0 ? length : length + power; // digits left of the point
    Int128 whole = 0;
    for (long long k = 0; k < keep && k < length; ++k)
        whole = whole * 10 + (number.digits[static_cast<std::size_t>(k)] - '0');
    for (long long k = 0; power > 0 && k < power; ++k)
        whole *= 10;
    if (power < 0 && keep < length) {
        // Round on the dropped digits: above half up, below down, exactly half to even.
        const long long first = keep < 0 ? -1 : keep;
        int roundDigit = 0;
        bool rest = false;
        if (first >= 0) {
            roundDigit = number.digits[static_cast<std::size_t>(first)] - '0';
            for (long long k = first + 1; k < length; ++k)
                rest = rest || number.digits[static_cast<std::size_t>(k)] != '0';
        } else {
            rest = true; // every digit lies further right than the first dropped place
        }
        if (roundDigit > 5 || (roundDigit == 5 && (rest || (whole & 1) != 0)))
            whole += 1;
    }
    if (number.negative)
        whole = -whole;
    if (whole > std::numeric_limits<std::int64_t>::max() || whole < std::numeric_limits<std::int64_t>::min())
        return false;
    result = static_cast<std::int64_t>(whole);
    return true;
}

bool amountFromText(const QString &text, Money &amount, const TFormatSettings &settings)
{
    QString cleaned = text;
    if (!settings.thousandSeparator.isNull())
        cleaned.remove(settings.thousandSeparator);
    WrittenNumber number;
    std::int64_t raw = 0;
    if (!parseWrittenNumber(cleaned, settings.decimalSeparator, number) || !scaledToInt64(number, 4, raw))
        return false;
    amount = Money::fromRaw(raw);
    return true;
}

QString padded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QChar(u'0'));
}

qsizetype matchesAt(const QString &format, qsizetype i, QLatin1StringView word)
{
    return format.mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0 ? word.size() : 0;
}

} // namespace

Money strToAmount(const QString &text, const TFormatSettings &settings)
{
    Money amount;
    if (!amountFromText(text, amount, settings))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text).toStdString());
    return amount;
}

bool tryStrToAmount(const QString &text, Money &amount, const TFormatSettings &settings)
{
    return amountFromText(text, amount, settings);
}

bool tryStrToFloatVal(const QString &text, Extended &value)
{
    WrittenNumber number;
    if (!parseWrittenNumber(text, u'.', number))
        return false;
    if (number.digits.empty()) {
        value = number.negative ? -0.0L : 0.0L;
        return true;
    }
    // Hand the checked digits to the exact conversion of the standard library.
    const std::string written = (number.negative ? "-" : "") + number.digits + "e" + std::to_string(number.exponent);
    Extended parsed = 0;
    const auto [end, error] = std::from_chars(written.data(), written.data() + written.size(), parsed);
    if (end != written.data() + written.size())
        return false;
    if (error == std::errc::result_out_of_range) {
        const long long magnitude = number.exponent + static_cast<long long>(number.digits.size());
        if (magnitude > 0)
            return false; // too large
        parsed = number.negative ? -0.0L : 0.0L; // too small to tell from zero
    } else if (error != std::errc()) {
        return false;
    }
    if (!std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool tryStrToIntExact(const QString &text, int &value)
{
    Extended number = 0;
    if (!tryStrToFloatVal(text, number))
        return false;
    const Extended whole = std::trunc(number);
    if (whole < static_cast<Extended>(std::numeric_limits<int>::min())
        || whole > static_cast<Extended>(std::numeric_limits<int>::max()))
        return false;
    value = static_cast<int>(whole);
    return whole == number;
}

QString formatRate(Extended rate, const TFormatSettings &settings)
{
    constexpr Extended millionths = 1000000.0L;
    const Extended rounded = roundTo(6, rate) * millionths;
    if (!(std::fabs(rounded) < 9.2e18L)) {
        QString text = QString::number(static_cast<double>(rate), 'f', 6);
        return text.replace(u'.', settings.decimalSeparator);
    }
    const long long scaled = std::llround(rounded);
    const unsigned long long magnitude = scaled < 0 ? 0ULL - static_cast<unsigned long long>(scaled)
                                                    : static_cast<unsigned long long>(scaled);
    const QString whole = QString::number(magnitude / 1000000ULL);
    const QString fraction = QStringLiteral("%1").arg(magnitude % 1000000ULL, 6, 10, QChar(u'0'));
    return (scaled < 0 ? QStringLiteral("-") : QString()) + whole + settings.decimalSeparator + fraction;
}

TDate incMonthKeepEnd(int months, bool keepEnd, TDate date)
{
    const QDate d = date.toQDate();
    int year = d.year();
    int day = d.day();
    const bool atEnd = keepEnd && day == d.daysInMonth();
    const int t = d.month() + months;
    year += t / 12;
    int m = t % 12;
    if (m <= 0) {
        year -= 1;
        m += 12;
    }
    const int targetDays = daysInMonth(year, m);
    if (atEnd || targetDays < day)
        day = targetDays;
    return TDate::fromYmd(year, m, day);
}

TDate monthEndDate(int month, int year, int kind)
{
    const int last = daysInMonth(year, month);
    if (kind >= 1 && kind <= 4) {
        // The first of the following month, less the kind.
        const int nextMonth = month == 12 ? 1 : month + 1;
        const int nextYear = month == 12 ? year + 1 : year;
        return TDate::fromYmd(nextYear, nextMonth, 1).addDays(-kind);
    }
    if (kind == 5) {
        const TDate lastDay = TDate::fromYmd(year, month, last);
        const int weekday = lastDay.dayOfWeek();
        return weekday == 6 ? lastDay.addDays(-1) : weekday == 7 ? lastDay.addDays(-2) : lastDay;
    }
    if (kind == 6)
        return TDate::fromYmd(year, month, std::min(30, last));
    return TDate::fromYmd(year, month, std::min(29, last));
}

TDate monthEndDateOf(int kind, TDate date)
{
    const QDate d = date.toQDate();
    return monthEndDate(d.month(), d.year(), kind);
}

QString formatDateTime(const QString &format, TDate date, const TFormatSettings &settings)
{
    const QDate day = date.toQDate();
    long long ms = std::llround(date.timeFraction() * 86400000.0);
    if (ms >= 86400000)
        ms = 86400000 - 1;
    const int hour = static_cast<int>(ms / 3600000);
    const int minute = static_cast<int>(ms / 60000 % 60);
    const int second = static_cast<int>(ms / 1000 % 60);
    const int milli = static_cast<int>(ms % 1000);

    const QString lower = format.toLower();
    const bool twelveHour = lower.contains(u"am/pm") || lower.contains(u"a/p") || lower.contains(u"ampm");

    QString out;
    bool afterHour = false;
    const qsizetype n = format.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = format.at(i);
        const QChar lc = c.toLower();
        if (c == u'"' || c == u'\'') {
            const qsizetype close = format.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? n : close;
            out += format.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (lc == u'a') {
            if (const qsizetype len = matchesAt(format, i, QLatin1StringView("am/pm"))) {
                const QString word = format.mid(i, len);
                out += hour < 12 ? (word.at(0).isUpper() ? u"AM"_qs : u"am"_qs)
                                 : (word.at(0).isUpper() ? u"PM"_qs : u"pm"_qs);
                i += len;
                continue;
            }
            if (const qsizetype len = matchesAt(format, i, QLatin1StringView("a/p"))) {
                const bool upper = format.at(i).isUpper();
                out += hour < 12 ? (upper ? u"A"_qs : u"a"_qs) : (upper ? u"P"_qs : u"p"_qs);
                i += len;
                continue;
            }
            if (const qsizetype len = matchesAt(format, i, QLatin1StringView("ampm"))) {
                out += hour < 12 ? settings.timeAMString : settings.timePMString;
                i += len;
                continue;
            }
        }
        if (QStringView(u"dmyhnsz").contains(lc)) {
            qsizetype run = 1;
            while (i + run < n && format.at(i + run).toLower() == lc)
                ++run;
            i += run;
            const int r = static_cast<int>(run);
            switch (lc.unicode()) {
            case u'd':
                afterHour = false;
                if (r == 1) out += QString::number(day.day());
                else if (r == 2) out += padded(day.day(), 2);
                else if (r == 3) out += settings.shortDayNames.value(day.dayOfWeek() % 7);
                else if (r == 4) out += settings.longDayNames.value(day.dayOfWeek() % 7);
                else out += formatDateTime(settings.shortDateFormat, date.dateOnly(), settings);
                break;
            case u'm':
                if (afterHour) {
                    out += r == 1 ? QString::number(minute) : padded(minute, 2);
                    afterHour = false;
                } else if (r == 1) out += QString::number(day.month());
                else if (r == 2) out += padded(day.month(), 2);
                else if (r == 3) out += settings.shortMonthNames.value(day.month() - 1);
                else out += settings.longMonthNames.value(day.month() - 1);
                break;
            case u'y':
                afterHour = false;
                out += r <= 2 ? padded(day.year() % 100, 2) : padded(day.year(), 4);
                break;
            case u'h': {
                int h = hour;
                if (twelveHour) {
                    h %= 12;
                    if (h == 0)
                        h = 12;
                }
                out += r == 1 ? QString::number(h) : padded(h, 2);
                afterHour = true;
                break;
            }
            case u'n':
                out += r == 1 ? QString::number(minute) : padded(minute, 2);
                afterHour = false;
                break;
            case u's':
                out += r == 1 ? QString::number(second) : padded(second, 2);
                afterHour = false;
                break;
            case u'z':
                out += r < 3 ? QString::number(milli) : padded(milli, 3);
                break;
            }
            continue;
        }
        if (c == u'/')
            out += settings.dateSeparator;
        else if (c == u':')
            out += settings.timeSeparator;
        else
            out += c;
        ++i;
    }
    return out;
}

QString formatDateLiteralSeparators(const QString &format, TDate date, const TFormatSettings &settings)
{
    QString quoted;
    quoted.reserve(format.size() + 8);
    for (QChar c : format) {
        if (c == u'-' || c == u'.' || c == u'/') {
            quoted += u'"';
            quoted += c;
            quoted += u'"';
        } else {
            quoted += c;
        }
    }
    return formatDateTime(quoted, date, settings);
}

bool checkNameLengths(const QString &name, const QString &kind, Questions &questions)
{
    const QStringList parts = name.split(u'\\');
    for (const QString &part : parts) {
        if (part.size() > maxNameLength) {
            questions.showMessage(kind + QStringLiteral(" names are limited to 30 characters.\r\n\nPlease try again."),
                                  TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK});
            return false;
        }
    }
    return true;
}

bool confirmCreateMissing(const QString &kind, const QString &name, Questions &questions)
{
    const QString text = u"'"_qs + escapeAmpersands(name) + u"' "_qs + kind
                         + u" not found in the current file.\r\n\nCreate it?"_qs;
    return questions.showMessage(text, TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo})
           == ModalResult::mrYes;
}

QString escapeAmpersands(const QString &text)
{
    QString result = text;
    return result.replace(u'&', u"&&"_qs);
}

QString cleanPath(const QString &path)
{
    // Blanks and control characters at both ends.
    qsizetype start = 0;
    qsizetype end = path.size();
    while (start < end && path.at(start).unicode() <= 32)
        ++start;
    while (end > start && path.at(end - 1).unicode() <= 32)
        --end;
    QString result = path.mid(start, end - start);
    for (const QString &from : {u" \\"_qs, u"\\ "_qs, u"\\\\"_qs}) {
        while (result.contains(from))
            result.replace(from, u"\\"_qs);
    }
    if (result.startsWith(u'\\'))
        result.remove(0, 1);
    if (result.endsWith(u'\\'))
        result.chop(1);
    return result;
}

int charCount(QChar c, const QString &text)
{
    return static_cast<int>(text.count(c));
}

bool isValidWebLink(const QString &link, bool httpsOnly)
{
    // Positions are counted from 1, as users read them.
    const qsizetype dot = link.indexOf(u'.') + 1;
    if (link.left(8).compare(u"https://", Qt::CaseInsensitive) == 0)
        return link.size() > 10 && dot >= 10;
    if (!httpsOnly && link.left(7).compare(u"http://", Qt::CaseInsensitive) == 0 && link.size() > 9)
        return dot >= 9;
    return false;
}

} // namespace orvella
