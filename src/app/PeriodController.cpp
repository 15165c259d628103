#include "PeriodController.h"

#include "model/CommonUnit.h"

#include <QLocale>

#include <array>
#include <optional>

namespace orvella {

namespace {

constexpr TDate noDate(-1.0);

TDate startOfMonth(TDate date)
{
    return TDate::fromYmd(date.year(), date.month(), 1);
}

TDate addMonths(int months, TDate date)
{
    return incMonthKeepEnd(months, false, date);
}

TDate endOfMonth(TDate date)
{
    return addMonths(1, startOfMonth(date)).addDays(-1);
}

TDateRange monthRange(TDate date)
{
    const TDate start = startOfMonth(date);
    return {start, addMonths(1, start).addDays(-1)};
}

/// The year, half-year or quarter (12, 6 or 3 months) that holds the date, whole or up to the end
/// of the date's month.
TDateRange blockRange(TDate date, int months, bool toCurrentMonth)
{
    const int firstMonth = (date.month() - 1) / months * months + 1;
    const TDate start = TDate::fromYmd(date.year(), firstMonth, 1);
    return {start, toCurrentMonth ? endOfMonth(date) : addMonths(months, start).addDays(-1)};
}

std::optional<int> lengthTypeMonths(std::uint8_t lengthType)
{
    switch (lengthType) {
    case 0: return 12;
    case 1: return 6;
    case 2: return 3;
    default: return std::nullopt;
    }
}

} // namespace

QString periodSelectionCaption(TPeriodSelection selection)
{
    static const std::array<const char *, periodSelectionCount> captions{
        "&Default period", "&None ( show all )", "This year to current month", "This half-year to current month",
        "This quarter to current month", "This year", "This half-year", "This quarter", "This month", "Last year",
        "Last half-year", "Last quarter", "Last month",
    };
    const auto index = static_cast<std::size_t>(selection);
    return index < captions.size() ? QString::fromLatin1(captions[index]) : QString();
}

TPeriodController::TPeriodController(TToday today, const TFormatSettings &locale, QObject *parent)
    : QObject(parent), fToday(std::move(today)), fShortMonthNames(locale.shortMonthNames)
{
    applyPreset(TPeriodSelection::psDefault);
}

bool TPeriodController::storeDateRange(const TDateRange &dateRange)
{
    if (dateRange == fDateRange)
        return false;
    fDateRange = dateRange;
    fDateRangeChanged = true;
    return true;
}

void TPeriodController::setDateRange(const TDateRange &dateRange)
{
    storeDateRange(dateRange);
}

QString TPeriodController::dateRangeAsString() const
{
    if (fDateRange.isWholeHistory())
        return QStringLiteral("None selected ");
    const TDate start = fDateRange.startDate;
    const TDate end = fDateRange.endDate;
    return displayPeriod(start.year(), start.month(), end.year(), end.month()) + u' ';
}

QString TPeriodController::displayPeriod(int year1, int month1, int year2, int month2) const
{
    auto monthName = [this](int month) {
        if (fShortMonthNames.size() >= 12 && month >= 1 && month <= 12)
            return fShortMonthNames[month - 1];
        return QLocale::c().monthName(month, QLocale::ShortFormat);
    };
    const QString m1 = monthName(month1);
    const QString m2 = monthName(month2);
    if (year1 != year2)
        return m1 + QStringLiteral(", ") + QString::number(year1) + QStringLiteral(" -- ") + m2 + QStringLiteral(", ")
               + QString::number(year2);
    if (month1 == month2)
        return m1 + QStringLiteral(", ") + QString::number(year1);
    return m1 + QStringLiteral(" -- ") + m2 + QStringLiteral(", ") + QString::number(year1);
}

int TPeriodController::absoluteMonth(TDate date)
{
    return date.year() * 12 + date.month();
}

bool TPeriodController::dateBeforeRange(TDate date) const
{
    return fDateRange.startDate.value() >= 0.0 && date < fDateRange.startDate;
}

bool TPeriodController::dateAfterRange(TDate date) const
{
    return fDateRange.endDate.value() >= 0.0 && date > fDateRange.endDate;
}

void TPeriodController::setShortDateFormat(const QString &format)
{
    fShortDateFormat = format;
    emit periodCaptionChanged(dateRangeAsString());
}

void TPeriodController::applyDefaultPeriod(TDate today)
{
    switch (fDefaultPeriodOptionSelected) {
    case 0:
        if (const std::optional<int> months = lengthTypeMonths(fDefaultPeriodLengthType))
            storeDateRange(blockRange(today, *months, fDefaultPeriodIsToCurrentMonth));
        break;
    case 1:
        storeDateRange(monthRange(today));
        break;
    case 2: {
        const TDate start = addMonths(-fDefaultPeriodDynamicMonthsBack, startOfMonth(today));
        // A count of zero months, not to the current month, ends the day before the start.
        const TDate end = fDefaultPeriodIsToCurrentMonth ? endOfMonth(today)
                                                         : addMonths(fDefaultPeriodDynamicMonthsCount, start).addDays(-1);
        storeDateRange({start, end});
        break;
    }
    case 3:
        storeDateRange({noDate, noDate});
        break;
    default:
        break;
    }
}

void TPeriodController::applyPreset(TPeriodSelection selection)
{
    const TDate today = this->today();
    switch (selection) {
    case TPeriodSelection::psDefault: applyDefaultPeriod(today); break;
    case TPeriodSelection::psAll: storeDateRange({noDate, noDate}); break;
    case TPeriodSelection::psThisYearTCM: storeDateRange(blockRange(today, 12, true)); break;
    case TPeriodSelection::psThisHalfYearTCM: storeDateRange(blockRange(today, 6, true)); break;
    case TPeriodSelection::psThisQuarterTCM: storeDateRange(blockRange(today, 3, true)); break;
    case TPeriodSelection::psThisYear: storeDateRange(blockRange(today, 12, false)); break;
    case TPeriodSelection::psThisHalfYear: storeDateRange(blockRange(today, 6, false)); break;
    case TPeriodSelection::psThisQuarter: storeDateRange(blockRange(today, 3, false)); break;
    case TPeriodSelection::psThisMonth: storeDateRange(monthRange(today)); break;
    case TPeriodSelection::psLastYear: storeDateRange(blockRange(addMonths(-12, today), 12, false)); break;
    case TPeriodSelection::psLastHalfYear: storeDateRange(blockRange(addMonths(-6, today), 6, false)); break;
    case TPeriodSelection::psLastQuarter: storeDateRange(blockRange(addMonths(-3, today), 3, false)); break;
    case TPeriodSelection::psLastMonth: storeDateRange(monthRange(addMonths(-1, today))); break;
    }
}

void TPeriodController::selectPeriod(TPeriodSelection selection, bool withRefresh)
{
    applyPreset(selection);
    const bool changed = fDateRangeChanged;
    fDateRangeChanged = false;
    emit periodCaptionChanged(dateRangeAsString());
    if (withRefresh && changed)
        emit periodChanged();
}

void TPeriodController::setDateRangeWithRefresh(const TDateRange &dateRange)
{
    if (!storeDateRange(dateRange))
        return;
    fDateRangeChanged = false;
    emit periodCaptionChanged(dateRangeAsString());
    emit periodChanged();
}

} // namespace orvella
