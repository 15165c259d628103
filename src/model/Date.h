#pragma once

#include <QDate>

#include <compare>

namespace orvella {

/// A date and time as the books keep it: days counted from 30 December 1899, the fraction being
/// the time of day. Transactions fall on whole days; a budget date below zero means none.
class TDate
{
public:
    constexpr TDate() = default;
    constexpr explicit TDate(double value) : fValue(value) {}
    static TDate fromYmd(int year, int month, int day);
    static TDate fromQDate(QDate date);
    static TDate fromQDateTime(const QDateTime &dateTime);

    constexpr double value() const { return fValue; }
    /// Whole days, the time of day dropped (truncated toward zero, as the stored doubles are).
    constexpr int dayNumber() const { return static_cast<int>(fValue); }
    constexpr TDate dateOnly() const { return TDate(static_cast<double>(dayNumber())); }
    constexpr TDate addDays(int days) const { return TDate(fValue + days); }
    /// The time of day as a fraction of a day, never negative.
    double timeFraction() const;

    QDate toQDate() const;
    int year() const { return toQDate().year(); }
    int month() const { return toQDate().month(); }
    int day() const { return toQDate().day(); }
    /// 1 for Monday to 7 for Sunday.
    int dayOfWeek() const { return toQDate().dayOfWeek(); }
    int daysInMonth() const { return toQDate().daysInMonth(); }

    constexpr auto operator<=>(const TDate &) const = default;

private:
    double fValue = 0.0;
};

/// Number of days of a month (1 to 12) of a year.
int daysInMonth(int year, int month);

/// Day 0 of the books' calendar, 30 December 1899.
QDate dateBase();

} // namespace orvella
