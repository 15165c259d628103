#include "TransRepeatCycle.h"

#include "model/CommonUnit.h"
#include "model/Schedule.h"

#include <algorithm>
#include <array>
#include <limits>

namespace orvella {
namespace {

int ceilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }

int daysBetween(TDate from, TDate to) { return to.dayNumber() - from.dayNumber(); }

/// The same day a year later; 29 February becomes 28 February.
TDate oneYearLater(TDate date) { return TDate::fromQDate(date.toQDate().addYears(1)); }

/// Days of one step of a day-based unit, months of a month-based one.
int unitLength(TFrequency unit, int count)
{
    switch (unit) {
    case TFrequency::frDaily: return count;
    case TFrequency::frWeekly: return 7 * count;
    case TFrequency::frMonthly: return count;
    case TFrequency::frYearly: return 12 * count;
    }
    return count;
}

/// The month-end kind that keeps a start on the 29th, 30th or 31st on that day (or the month's
/// last day when the month is shorter); 0 below the 29th.
int offsetForDay(int day)
{
    if (day == 31)
        return 1;
    if (day == 30)
        return 6;
    if (day == 29)
        return 7;
    return 0;
}

} // namespace

QString TTransRepeatCycle::monthEndChoiceText(int choice)
{
    static const std::array<const char *, monthEndChoiceCount> texts = {
        "last day", "next to last day", "third to last day", "fourth to last day", "last week day"};
    return choice >= 0 && choice < monthEndChoiceCount ? QString::fromLatin1(texts[static_cast<std::size_t>(choice)])
                                                       : QString();
}

QString TTransRepeatCycle::unitText(TFrequency unit, bool plural)
{
    static const std::array<const char *, 4> texts = {"day", "week", "month", "year"};
    QString text = QString::fromLatin1(texts[static_cast<std::size_t>(ord(unit))]);
    if (plural)
        text += u's';
    return text;
}

void TTransRepeatCycle::setRepeatFactor(int factor)
{
    fRepeatFactor = std::clamp(factor, 1, maxRepeatFactor);
    fWorkDateReady = false;
}

void TTransRepeatCycle::setRepeatUnit(TFrequency unit)
{
    fRepeatUnit = unit;
    if (!isMonthBased(unit))
        fStartKind = TRepeatStart::rsStartingOn;
    fWorkDateReady = false;
}

void TTransRepeatCycle::setStartKind(TRepeatStart kind)
{
    fStartKind = kind == TRepeatStart::rsStartingIn && !monthEndStartAllowed() ? TRepeatStart::rsStartingOn : kind;
    fWorkDateReady = false;
}

void TTransRepeatCycle::setStartPickerDate(TDate date)
{
    fStartPickerDate = date.dateOnly();
    fStartKind = TRepeatStart::rsStartingOn;
    fWorkDateReady = false;
}

void TTransRepeatCycle::setMonthEndStart(int choice, int month, int year)
{
    fMonthEndChoice = std::clamp(choice, 0, monthEndChoiceCount - 1);
    fStartMonth = std::clamp(month, 1, 12);
    fStartYear = std::clamp(year, 1, 9999);
    setStartKind(TRepeatStart::rsStartingIn);
}

void TTransRepeatCycle::setForDuration(int count, TFrequency unit)
{
    fForFactor = std::clamp(count, 1, maxForFactor);
    fForUnit = unit;
    fDurationKind = TRepeatDuration::rdFor;
}

void TTransRepeatCycle::setStopPickerDate(TDate date)
{
    fStopPickerDate = date.dateOnly();
    fStopDateSet = true;
    fDurationKind = TRepeatDuration::rdUntil;
}

void TTransRepeatCycle::setStartDate(TDate date)
{
    date = date.dateOnly();
    TRepeatStart start = fStartKind;
    if (start == TRepeatStart::rsStartingIn && date != monthEndDate(fStartMonth, fStartYear, fMonthEndChoice + 1))
        start = TRepeatStart::rsStartingOn;
    fStartPickerDate = date;
    fStartMonth = date.month();
    fStartYear = date.year();
    if (!fStopDateSet)
        fStopPickerDate = oneYearLater(date);
    fStartKind = start;
    fWorkDateReady = false;
}

TDate TTransRepeatCycle::firstDate(int *offset) const
{
    int monthEnd = 0;
    TDate first;
    if (fStartKind == TRepeatStart::rsStartingIn) {
        monthEnd = fMonthEndChoice + 1;
        first = monthEndDate(fStartMonth, fStartYear, monthEnd);
    } else {
        first = fStartPickerDate;
        // A month-end day belongs to monthly and yearly cycles; days and weeks simply add up.
        if (isMonthBased(fRepeatUnit))
            monthEnd = offsetForDay(first.day());
    }
    if (offset)
        *offset = monthEnd;
    return first;
}

void TTransRepeatCycle::prepareWorkDate()
{
    fWorkDate = firstDate(&fMonthEndOffset);
    fWorkDateReady = true;
}

TDate TTransRepeatCycle::startDate()
{
    if (!fWorkDateReady)
        prepareWorkDate();
    return fWorkDate;
}

int TTransRepeatCycle::monthEndOffset()
{
    if (!fWorkDateReady)
        prepareWorkDate();
    return fMonthEndOffset;
}

TDate TTransRepeatCycle::nextDate()
{
    if (!fWorkDateReady)
        prepareWorkDate();
    const int step = unitLength(fRepeatUnit, fRepeatFactor);
    if (!isMonthBased(fRepeatUnit)) {
        fWorkDate = fWorkDate.addDays(step);
    } else {
        fWorkDate = incMonthKeepEnd(step, false, fWorkDate);
        if (fMonthEndOffset != 0)
            fWorkDate = monthEndDateOf(fMonthEndOffset, fWorkDate);
    }
    return fWorkDate;
}

TDate TTransRepeatCycle::stopDate()
{
    if (!fWorkDateReady)
        prepareWorkDate();
    if (fDurationKind == TRepeatDuration::rdUntil)
        return fStopPickerDate;
    const TDate first = firstDate();
    const int length = unitLength(fForUnit, fForFactor);
    const TDate end = isMonthBased(fForUnit) ? incMonthKeepEnd(length, false, first) : first.addDays(length);
    return end.addDays(-1);
}

int TTransRepeatCycle::monthOccurrences(TDate start, TDate end, int cycleMonths) const
{
    int m = (end.year() - start.year()) * 12 + end.month() - start.month();
    int offset = 0;
    firstDate(&offset);
    // A start on a month-end day counts the end's month when the end reaches that month's
    // month-end day, which may be earlier than the start's day of month (31 January to 30 April).
    if (offset != 0) {
        if (end >= monthEndDateOf(offset, end))
            ++m;
    } else if (end.day() >= start.day()) {
        ++m;
    }
    return ceilDiv(m, cycleMonths);
}

int TTransRepeatCycle::numberOfOccurrences()
{
    if (fDurationKind == TRepeatDuration::rdIndefinitely)
        return std::numeric_limits<int>::max();
    const TDate start = firstDate();
    const int cycle = unitLength(fRepeatUnit, fRepeatFactor);
    const bool cycleMonths = isMonthBased(fRepeatUnit);
    int count = 0;
    if (fDurationKind == TRepeatDuration::rdFor) {
        const int duration = unitLength(fForUnit, fForFactor);
        const bool durationMonths = isMonthBased(fForUnit);
        if (cycleMonths == durationMonths)
            count = ceilDiv(duration, cycle);
        else if (cycleMonths)
            count = monthOccurrences(start, start.addDays(duration - 1), cycle);
        else
            count = ceilDiv(daysBetween(fStartPickerDate, incMonthKeepEnd(duration, false, fStartPickerDate)), cycle);
    } else if (cycleMonths) {
        count = monthOccurrences(start, fStopPickerDate, cycle);
    } else {
        count = ceilDiv(daysBetween(start, fStopPickerDate), cycle);
    }
    return std::max(count, 0);
}

int TTransRepeatCycle::defaultTopOccurrence() const
{
    int perYear = 12;
    switch (fRepeatUnit) {
    case TFrequency::frDaily: perYear = 365; break;
    case TFrequency::frWeekly: perYear = 52; break;
    case TFrequency::frMonthly: perYear = 12; break;
    case TFrequency::frYearly: perYear = 1; break;
    }
    return std::max(perYear / fRepeatFactor, 2);
}

QString TTransRepeatCycle::frequencyAsString() const
{
    QString text = QStringLiteral("Every ");
    if (fRepeatFactor > 1)
        text += QString::number(fRepeatFactor) + u' ';
    text += unitText(fRepeatUnit, fRepeatFactor != 1);
    if (fStartKind == TRepeatStart::rsStartingIn)
        text += QStringLiteral(", on the ") + monthEndChoiceText(fMonthEndChoice) + QStringLiteral(" of the month");
    return text;
}

QString TTransRepeatCycle::durationAsString(const QString &shortDateFormat, const TFormatSettings &settings) const
{
    switch (fDurationKind) {
    case TRepeatDuration::rdFor:
        return QString::number(fForFactor) + u' ' + unitText(fForUnit, fForFactor != 1);
    case TRepeatDuration::rdUntil:
        return QStringLiteral("Until ") + formatDateLiteralSeparators(shortDateFormat, fStopPickerDate, settings);
    case TRepeatDuration::rdIndefinitely: break;
    }
    return QStringLiteral("Indefinitely");
}

QString TTransRepeatCycle::startDateAsString(const QString &shortDateFormat, const TFormatSettings &settings)
{
    return formatDateTime(shortDateFormat, startDate(), settings);
}

void TTransRepeatCycle::resetToDefault(TDate today)
{
    today = today.dateOnly();
    fRepeatFactor = 1;
    fRepeatUnit = TFrequency::frMonthly;
    fStartPickerDate = today;
    fMonthEndChoice = 0;
    fStartMonth = today.month();
    fStartYear = today.year();
    fStartKind = TRepeatStart::rsStartingOn;
    fForFactor = 12;
    fForUnit = TFrequency::frMonthly;
    fDurationKind = TRepeatDuration::rdFor;
    fStopPickerDate = oneYearLater(today);
    fStopDateSet = false;
    fWorkDateReady = false;
}

void TTransRepeatCycle::setTransSchedule(const TTransactionSchedule &schedule)
{
    fRepeatFactor = std::clamp(schedule.repeatCount(), 1, maxRepeatFactor);
    setRepeatUnit(schedule.repeatFrequency());
    const TDate date = schedule.date().dateOnly();
    fStartPickerDate = date;
    fStartMonth = date.month();
    fStartYear = date.year();
    const int offset = schedule.monthEndOffset();
    if (offset >= 1 && offset <= monthEndChoiceCount && monthEndStartAllowed()) {
        fMonthEndChoice = offset - 1;
        fStartKind = TRepeatStart::rsStartingIn;
    } else {
        fStartKind = TRepeatStart::rsStartingOn;
    }
    if (schedule.isUntil()) {
        fDurationKind = TRepeatDuration::rdUntil;
        fStopPickerDate = schedule.stopDate().dateOnly();
        fStopDateSet = true;
    } else {
        fStopPickerDate = date.addDays(365);
        fDurationKind = TRepeatDuration::rdIndefinitely;
    }
    fWorkDateReady = false;
}

} // namespace orvella
