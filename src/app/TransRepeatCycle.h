#pragma once

#include "model/CommonTypes.h"
#include "model/Date.h"
#include "model/FormatSettings.h"

#include <QString>

namespace orvella {

class TTransactionSchedule;

/// How the first date of a repeat cycle is given.
enum class TRepeatStart : std::uint8_t {
    rsStartingOn, // a calendar date ("Starting on / Next date")
    rsStartingIn, // a month-end day of a month and year ("On the")
};

/// How long a repeat cycle runs.
enum class TRepeatDuration : std::uint8_t { rdFor, rdUntil, rdIndefinitely };

/// The repeat cycle of a series or a schedule as the editor's repeat page sets it up, with the
/// date arithmetic the editor needs: first date, each next date, stop date and the number of
/// occurrences. The page's controls write into it; nothing here knows a widget.
class TTransRepeatCycle
{
public:
    static constexpr int maxRepeatFactor = 100;
    static constexpr int maxForFactor = 999;
    /// The month-end choices of "On the", kinds 1 to 5 of `monthEndDate`.
    static constexpr int monthEndChoiceCount = 5;
    static QString monthEndChoiceText(int choice);
    /// "day", "weeks", ... as the unit lists show them.
    static QString unitText(TFrequency unit, bool plural);

    int repeatFactor() const { return fRepeatFactor; }
    void setRepeatFactor(int factor);
    TFrequency repeatUnit() const { return fRepeatUnit; }
    /// Days and weeks have no month-end start: "Starting on" is chosen for them.
    void setRepeatUnit(TFrequency unit);
    /// "On the" is offered for months and years only.
    bool monthEndStartAllowed() const { return isMonthBased(fRepeatUnit); }

    TRepeatStart startKind() const { return fStartKind; }
    void setStartKind(TRepeatStart kind);
    TDate startPickerDate() const { return fStartPickerDate; }
    /// The calendar start as the user picks it: "Starting on" becomes the choice.
    void setStartPickerDate(TDate date);
    int monthEndChoice() const { return fMonthEndChoice; }
    int startMonth() const { return fStartMonth; }
    int startYear() const { return fStartYear; }
    /// The month-end start as the user picks it: "On the" becomes the choice.
    void setMonthEndStart(int choice, int month, int year);

    TRepeatDuration durationKind() const { return fDurationKind; }
    void setDurationKind(TRepeatDuration kind) { fDurationKind = kind; }
    int forFactor() const { return fForFactor; }
    TFrequency forUnit() const { return fForUnit; }
    /// The "For" count and unit as the user picks them: "For" becomes the choice.
    void setForDuration(int count, TFrequency unit);
    TDate stopPickerDate() const { return fStopPickerDate; }
    /// The stop date as the user picks it: "Until" becomes the choice and the stop date no
    /// longer follows the start date.
    void setStopPickerDate(TDate date);
    bool stopDateSetByUser() const { return fStopDateSet; }

    /// The editor's start date for a new object; the stop date follows it a year later unless
    /// the user set it, and a month-end start stays only when the date is its very day.
    void setStartDate(TDate date);
    /// The first date of the cycle.
    TDate startDate();
    /// 0 for none, else the month-end kind (1 to 7) that each monthly or yearly date keeps.
    int monthEndOffset();
    /// Advances the cycle by one step and returns the new date.
    TDate nextDate();
    TDate stopDate();
    int numberOfOccurrences();
    /// The highest occurrence number a mask proposes: one year's worth of cycles, at least 2.
    int defaultTopOccurrence() const;

    QString frequencyAsString() const;
    QString durationAsString(const QString &shortDateFormat, const TFormatSettings &settings) const;
    QString startDateAsString(const QString &shortDateFormat, const TFormatSettings &settings);

    /// The settings a new use starts with, around `today`.
    void resetToDefault(TDate today);
    /// A stored schedule's cycle; a cycle saved "For" comes back "Until" its stop date.
    void setTransSchedule(const TTransactionSchedule &schedule);

    static bool isMonthBased(TFrequency unit) { return unit == TFrequency::frMonthly || unit == TFrequency::frYearly; }

private:
    void prepareWorkDate();
    /// The first date and its month-end offset, computed afresh from the settings.
    TDate firstDate(int *offset = nullptr) const;
    int monthOccurrences(TDate start, TDate end, int cycleMonths) const;

    int fRepeatFactor = 1;
    TFrequency fRepeatUnit = TFrequency::frMonthly;
    TRepeatStart fStartKind = TRepeatStart::rsStartingOn;
    TDate fStartPickerDate;
    int fMonthEndChoice = 0;
    int fStartMonth = 1;
    int fStartYear = 2000;
    TRepeatDuration fDurationKind = TRepeatDuration::rdFor;
    int fForFactor = 12;
    TFrequency fForUnit = TFrequency::frMonthly;
    TDate fStopPickerDate;
    bool fStopDateSet = false;

    int fMonthEndOffset = 0;
    TDate fWorkDate;
    bool fWorkDateReady = false;
};

} // namespace orvella
