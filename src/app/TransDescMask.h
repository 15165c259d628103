#pragma once

#include "model/Date.h"
#include "model/FormatSettings.h"

#include <QString>

namespace orvella {

class TTransactionSchedule;

/// The description mask of a series or schedule with the starting values of its variables. A
/// value the user set (or a loaded schedule brought) is kept: the editor's priming leaves it alone.
class TTransDescMask
{
public:
    static constexpr int maxOccurrence = 999;
    static constexpr int defaultTopOccurrence = 12;

    const QString &descriptionMask() const { return fMask; }
    /// The editor's proposal; ignored once the user wrote a mask.
    void setDescriptionMask(const QString &mask);
    void editDescriptionMask(const QString &mask);

    TDate descriptionDate() const { return fDate; }
    void setDescriptionDate(TDate date);
    void editDescriptionDate(TDate date);

    int occurrenceNumber() const { return fOccurrenceNumber; }
    void editOccurrenceNumber(int number);

    int topOccurrence() const { return fTopOccurrence; }
    void setTopOccurrence(int top);
    void editTopOccurrence(int top);

    bool maskSet() const { return fMaskSet; }
    bool dateSet() const { return fDateSet; }
    bool topSet() const { return fTopSet; }

    /// The rendering of the next occurrence.
    QString maskResult(const QString &shortDateFormat, const TFormatSettings &settings) const;

    /// The next occurrence of a series: its date, and the number after this one (1 after the
    /// highest).
    void rollToNextOccurrence(TDate descDate);
    /// Number 1, highest 12, no mask, nothing set by the user.
    void resetToDefault();
    void setTransSchedule(const TTransactionSchedule &schedule);

private:
    QString fMask;
    TDate fDate;
    int fOccurrenceNumber = 1;
    int fTopOccurrence = defaultTopOccurrence;
    bool fMaskSet = false;
    bool fDateSet = false;
    bool fOccurrenceSet = false;
    bool fTopSet = false;
};

} // namespace orvella
