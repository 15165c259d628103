#include "Date.h"

#include <QDateTime>

#include <cmath>

namespace orvella {

QDate dateBase()
{
    return QDate(1899, 12, 30);
}

TDate TDate::fromYmd(int year, int month, int day)
{
    return fromQDate(QDate(year, month, day));
}

TDate TDate::fromQDate(QDate date)
{
    return TDate(static_cast<double>(dateBase().daysTo(date)));
}

TDate TDate::fromQDateTime(const QDateTime &dateTime)
{
    const QTime time = dateTime.time();
    const double fraction = time.msecsSinceStartOfDay() / 86400000.0;
    return TDate(fromQDate(dateTime.date()).value() + fraction);
}

double TDate::timeFraction() const
{
    return std::fabs(fValue - std::trunc(fValue));
}

QDate TDate::toQDate() const
{
    return dateBase().addDays(dayNumber());
}

int daysInMonth(int year, int month)
{
    return QDate(year, month, 1).daysInMonth();
}

} // namespace orvella
