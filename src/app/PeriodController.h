#pragma once

#include "model/Date.h"
#include "model/DateRange.h"
#include "model/FormatSettings.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace orvella {

/// The ready-made periods of the period menu; the value is the number its menu item carries.
enum class TPeriodSelection : std::uint8_t {
    psDefault = 0,
    psAll,
    psThisYearTCM, // TCM: to the end of the current month
    psThisHalfYearTCM,
    psThisQuarterTCM,
    psThisYear,
    psThisHalfYear,
    psThisQuarter,
    psThisMonth,
    psLastYear,
    psLastHalfYear,
    psLastQuarter,
    psLastMonth,
};
constexpr int periodSelectionCount = 13;

/// The caption of the menu item that applies the preset.
QString periodSelectionCaption(TPeriodSelection selection);

/// Holds the one period that every dated list and chart shows, applies the presets and the user's
/// default period to "today" (from the clock it is handed), and announces a new period and its
/// caption. Half-years begin on 1 January and 1 July, quarters every three months from January.
class TPeriodController : public QObject
{
    Q_OBJECT

public:
    using TToday = std::function<TDate()>;

    /// Starts with the default period of all-zero default values: the whole current year.
    TPeriodController(TToday today, const TFormatSettings &locale, QObject *parent = nullptr);

    /// Today by the clock handed in, as a whole day.
    TDate today() const { return fToday().dateOnly(); }

    TDateRange dateRange() const { return fDateRange; }
    /// Stores a range that differs from the current one; an equal range changes nothing.
    void setDateRange(const TDateRange &dateRange);
    TDate startDate() const { return fDateRange.startDate; }
    TDate endDate() const { return fDateRange.endDate; }

    /// The period's caption followed by a blank, or "None selected " when no period is selected.
    QString dateRangeAsString() const;
    /// The caption of a month range in the locale's short month names: "Mar, 2024",
    /// "Jan -- Mar, 2024" or "Nov, 2023 -- Feb, 2024".
    QString displayPeriod(int year1, int month1, int year2, int month2) const;
    /// Year × 12 + month, so consecutive months differ by one across years.
    static int absoluteMonth(TDate date);
    /// Whether a period is selected and the date lies before its start.
    bool dateBeforeRange(TDate date) const;
    /// Whether a period is selected and the date lies after its end.
    bool dateAfterRange(TDate date) const;

    QString shortDateFormat() const { return fShortDateFormat; }
    /// Stores the format and announces the period caption again.
    void setShortDateFormat(const QString &format);

    /// Applies a preset (a value outside the presets applies nothing). With refresh a changed
    /// period is announced by `periodChanged`; otherwise, or when nothing changed, only the caption
    /// is announced.
    void selectPeriod(TPeriodSelection selection, bool withRefresh);
    /// Writes the period and announces it when that changed it.
    void setDateRangeWithRefresh(const TDateRange &dateRange);

    // The user's default period, copied from the preferences; applied by the default preset.
    void setDefaultPeriodDynamicMonthsBack(std::uint16_t months) { fDefaultPeriodDynamicMonthsBack = months; }
    void setDefaultPeriodDynamicMonthsCount(std::uint16_t months) { fDefaultPeriodDynamicMonthsCount = months; }
    void setDefaultPeriodIsToCurrentMonth(bool toCurrentMonth) { fDefaultPeriodIsToCurrentMonth = toCurrentMonth; }
    /// 0 year, 1 half-year, 2 quarter.
    void setDefaultPeriodLengthType(std::uint8_t lengthType) { fDefaultPeriodLengthType = lengthType; }
    /// 0 the current year, half-year or quarter; 1 the current month; 2 the dynamic month range;
    /// 3 no period.
    void setDefaultPeriodOptionSelected(std::uint8_t option) { fDefaultPeriodOptionSelected = option; }

signals:
    /// The period changed: the caption has just been announced; the shown view is to reload.
    void periodChanged();
    /// The text for the period button.
    void periodCaptionChanged(const QString &caption);

private:
    bool storeDateRange(const TDateRange &dateRange);
    void applyPreset(TPeriodSelection selection);
    void applyDefaultPeriod(TDate today);

    TToday fToday;
    QStringList fShortMonthNames;

    TDateRange fDateRange{TDate(-1.0), TDate(-1.0)};
    bool fDateRangeChanged = false;
    std::uint16_t fDefaultPeriodDynamicMonthsBack = 0;
    std::uint16_t fDefaultPeriodDynamicMonthsCount = 0;
    bool fDefaultPeriodIsToCurrentMonth = false;
    std::uint8_t fDefaultPeriodLengthType = 0;
    std::uint8_t fDefaultPeriodOptionSelected = 0;
    QString fShortDateFormat;
};

} // namespace orvella
