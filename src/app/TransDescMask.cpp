#include "TransDescMask.h"

#include "model/Schedule.h"

#include <algorithm>

namespace orvella {

void TTransDescMask::setDescriptionMask(const QString &mask)
{
    if (!fMaskSet)
        fMask = mask;
}

void TTransDescMask::editDescriptionMask(const QString &mask)
{
    fMask = mask;
    fMaskSet = true;
}

void TTransDescMask::setDescriptionDate(TDate date)
{
    if (!fDateSet)
        fDate = date.dateOnly();
}

void TTransDescMask::editDescriptionDate(TDate date)
{
    fDate = date.dateOnly();
    fDateSet = true;
}

void TTransDescMask::editOccurrenceNumber(int number)
{
    fOccurrenceNumber = std::clamp(number, 1, fTopOccurrence);
    fOccurrenceSet = true;
}

void TTransDescMask::setTopOccurrence(int top)
{
    if (fTopSet)
        return;
    fTopOccurrence = std::clamp(top, 1, maxOccurrence);
    fOccurrenceNumber = std::min(fOccurrenceNumber, fTopOccurrence);
}

void TTransDescMask::editTopOccurrence(int top)
{
    fTopOccurrence = std::clamp(top, 1, maxOccurrence);
    fOccurrenceNumber = std::min(fOccurrenceNumber, fTopOccurrence);
    fTopSet = true;
}

QString TTransDescMask::maskResult(const QString &shortDateFormat, const TFormatSettings &settings) const
{
    return TTransactionSchedule::descMaskResult(fMask, fOccurrenceNumber, fTopOccurrence, shortDateFormat, fDate,
                                                QString(), QString(), settings);
}

void TTransDescMask::rollToNextOccurrence(TDate descDate)
{
    fDate = descDate.dateOnly();
    fOccurrenceNumber = fOccurrenceNumber >= fTopOccurrence ? 1 : fOccurrenceNumber + 1;
}

void TTransDescMask::resetToDefault()
{
    fMask.clear();
    fOccurrenceNumber = 1;
    fTopOccurrence = defaultTopOccurrence;
    fMaskSet = fDateSet = fOccurrenceSet = fTopSet = false;
}

void TTransDescMask::setTransSchedule(const TTransactionSchedule &schedule)
{
    fDate = schedule.descriptionDate().dateOnly();
    fTopOccurrence = std::clamp(schedule.topOccurrence(), 1, maxOccurrence);
    fOccurrenceNumber = std::clamp(schedule.occurrenceNumber(), 1, fTopOccurrence);
    fMask = schedule.description();
    fMaskSet = fDateSet = fOccurrenceSet = fTopSet = true;
}

} // namespace orvella
