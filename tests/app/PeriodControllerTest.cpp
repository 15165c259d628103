#include "app/PeriodController.h"

#include <gtest/gtest.h>

#include <memory>

using namespace orvella;

namespace {

TDate ymd(int y, int m, int d)
{
    return TDate::fromYmd(y, m, d);
}

TDateRange range(TDate start, TDate end)
{
    return {start, end};
}

const TDateRange none{TDate(-1.0), TDate(-1.0)};

std::string text(const TDateRange &r)
{
    auto one = [](TDate d) {
        return d.value() < 0 ? std::string("-1") : d.toQDate().toString(Qt::ISODate).toStdString();
    };
    return one(r.startDate) + " .. " + one(r.endDate);
}

class PeriodTest : public ::testing::Test
{
protected:
    PeriodTest()
    {
        fLocale.shortMonthNames = QStringList{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        fController = makeController(fLocale);
    }

    std::unique_ptr<TPeriodController> makeController(const TFormatSettings &locale)
    {
        auto controller = std::make_unique<TPeriodController>([this] { return fToday; }, locale);
        QObject::connect(controller.get(), &TPeriodController::periodChanged, [this] { ++fReloads; });
        QObject::connect(controller.get(), &TPeriodController::periodCaptionChanged,
                         [this](const QString &caption) { fCaptions.push_back(caption); });
        return controller;
    }

    /// The preferences' default period: the dynamic range, two months back, to the current month.
    void useDefaultPreferences()
    {
        fController->setDefaultPeriodOptionSelected(2);
        fController->setDefaultPeriodLengthType(0);
        fController->setDefaultPeriodIsToCurrentMonth(true);
        fController->setDefaultPeriodDynamicMonthsBack(2);
        fController->setDefaultPeriodDynamicMonthsCount(3);
    }

    QString captionOf(TPeriodSelection selection)
    {
        fController->selectPeriod(selection, true);
        return fController->dateRangeAsString();
    }

    TDate fToday = ymd(2024, 5, 15);
    TFormatSettings fLocale;
    std::unique_ptr<TPeriodController> fController;
    int fReloads = 0;
    std::vector<QString> fCaptions;
};

} // namespace

TEST_F(PeriodTest, CaptionsOfThePresets)
{
    useDefaultPreferences();
    fToday = ymd(2024, 3, 31);
    EXPECT_EQ(captionOf(TPeriodSelection::psDefault), QStringLiteral("Jan -- Mar, 2024 "));
    EXPECT_EQ(captionOf(TPeriodSelection::psLastMonth), QStringLiteral("Feb, 2024 "));
    EXPECT_EQ(fController->dateRange(), range(ymd(2024, 2, 1), ymd(2024, 2, 29)));
    EXPECT_EQ(captionOf(TPeriodSelection::psLastQuarter), QStringLiteral("Oct -- Dec, 2023 "));
    EXPECT_EQ(captionOf(TPeriodSelection::psAll), QStringLiteral("None selected "));
    EXPECT_EQ(captionOf(TPeriodSelection::psLastHalfYear), QStringLiteral("Jul -- Dec, 2023 "));

    fToday = ymd(2024, 5, 15);
    EXPECT_EQ(captionOf(TPeriodSelection::psDefault), QStringLiteral("Mar -- May, 2024 "));
    EXPECT_EQ(fController->displayPeriod(2023, 11, 2024, 2), QStringLiteral("Nov, 2023 -- Feb, 2024"));
}

TEST_F(PeriodTest, PresetsOnAGivenDay)
{
    using enum TPeriodSelection;
    struct Case { TDate today; TPeriodSelection selection; TDateRange expected; };
    const Case cases[] = {
        {ymd(2024, 5, 15), psAll, none},
        {ymd(2024, 5, 15), psThisYearTCM, range(ymd(2024, 1, 1), ymd(2024, 5, 31))},
        {ymd(2024, 5, 15), psThisHalfYearTCM, range(ymd(2024, 1, 1), ymd(2024, 5, 31))},
        {ymd(2024, 5, 15), psThisQuarterTCM, range(ymd(2024, 4, 1), ymd(2024, 5, 31))},
        {ymd(2024, 5, 15), psThisYear, range(ymd(2024, 1, 1), ymd(2024, 12, 31))},
        {ymd(2024, 5, 15), psThisHalfYear, range(ymd(2024, 1, 1), ymd(2024, 6, 30))},
        {ymd(2024, 5, 15), psThisQuarter, range(ymd(2024, 4, 1), ymd(2024, 6, 30))},
        {ymd(2024, 5, 15), psThisMonth, range(ymd(2024, 5, 1), ymd(2024, 5, 31))},
        {ymd(2024, 5, 15), psLastYear, range(ymd(2023, 1, 1), ymd(2023, 12, 31))},
        {ymd(2024, 5, 15), psLastHalfYear, range(ymd(2023, 7, 1), ymd(2023, 12, 31))},
        {ymd(2024, 5, 15), psLastQuarter, range(ymd(2024, 1, 1), ymd(2024, 3, 31))},
        {ymd(2024, 5, 15), psLastMonth, range(ymd(2024, 4, 1), ymd(2024, 4, 30))},
        {ymd(2024, 8, 31), psThisHalfYearTCM, range(ymd(2024, 7, 1), ymd(2024, 8, 31))},
        {ymd(2024, 8, 31), psLastHalfYear, range(ymd(2024, 1, 1), ymd(2024, 6, 30))},
        {ymd(2023, 12, 1), psThisQuarterTCM, range(ymd(2023, 10, 1), ymd(2023, 12, 31))},
        {ymd(2023, 12, 31), psThisQuarter, range(ymd(2023, 10, 1), ymd(2023, 12, 31))},
        {ymd(2024, 1, 10), psLastMonth, range(ymd(2023, 12, 1), ymd(2023, 12, 31))},
        {ymd(2023, 3, 31), psLastMonth, range(ymd(2023, 2, 1), ymd(2023, 2, 28))},
        {ymd(2024, 2, 29), psLastYear, range(ymd(2023, 1, 1), ymd(2023, 12, 31))},
    };
    for (const Case &c : cases) {
        fToday = TDate(c.today.value() + 0.75); // the time of day plays no part
        fController->selectPeriod(c.selection, true);
        EXPECT_EQ(text(fController->dateRange()), text(c.expected))
            << int(c.selection) << " on " << c.today.toQDate().toString(Qt::ISODate).toStdString();
    }
}

TEST_F(PeriodTest, DefaultPeriodByTheUsersChoice)
{
    struct Case { int option; int lengthType; bool toMonth; int back; int count; TDateRange expected; };
    const TDateRange before = range(ymd(2000, 1, 1), ymd(2000, 1, 31));
    const Case cases[] = {
        {0, 0, false, 0, 0, range(ymd(2024, 1, 1), ymd(2024, 12, 31))},
        {0, 0, true, 0, 0, range(ymd(2024, 1, 1), ymd(2024, 5, 31))},
        {0, 1, false, 0, 0, range(ymd(2024, 1, 1), ymd(2024, 6, 30))},
        {0, 2, false, 0, 0, range(ymd(2024, 4, 1), ymd(2024, 6, 30))},
        {0, 2, true, 0, 0, range(ymd(2024, 4, 1), ymd(2024, 5, 31))},
        {0, 3, false, 0, 0, before}, // an unknown length leaves the period
        {1, 0, true, 0, 0, range(ymd(2024, 5, 1), ymd(2024, 5, 31))},
        {2, 0, true, 2, 3, range(ymd(2024, 3, 1), ymd(2024, 5, 31))},
        {2, 0, false, 2, 3, range(ymd(2024, 3, 1), ymd(2024, 5, 31))},
        {2, 0, false, 1, 6, range(ymd(2024, 4, 1), ymd(2024, 9, 30))},
        {2, 0, false, 0, 0, range(ymd(2024, 5, 1), ymd(2024, 4, 30))}, // no months: ends before it starts
        {2, 0, true, 17, 0, range(ymd(2022, 12, 1), ymd(2024, 5, 31))},
        {3, 0, false, 0, 0, none},
        {4, 0, false, 0, 0, before},
    };
    for (const Case &c : cases) {
        fController->setDateRange(before);
        fController->setDefaultPeriodOptionSelected(std::uint8_t(c.option));
        fController->setDefaultPeriodLengthType(std::uint8_t(c.lengthType));
        fController->setDefaultPeriodIsToCurrentMonth(c.toMonth);
        fController->setDefaultPeriodDynamicMonthsBack(std::uint16_t(c.back));
        fController->setDefaultPeriodDynamicMonthsCount(std::uint16_t(c.count));
        fController->selectPeriod(TPeriodSelection::psDefault, false);
        EXPECT_EQ(text(fController->dateRange()), text(c.expected))
            << c.option << "/" << c.lengthType << "/" << c.toMonth << "/" << c.back << "/" << c.count;
    }
}

TEST_F(PeriodTest, StartsWithTheWholeCurrentYear)
{
    EXPECT_EQ(fController->dateRange(), range(ymd(2024, 1, 1), ymd(2024, 12, 31)));
    EXPECT_EQ(fController->dateRangeAsString(), QStringLiteral("Jan -- Dec, 2024 "));
    EXPECT_EQ(fReloads, 0);
    EXPECT_TRUE(fCaptions.empty());
}

TEST_F(PeriodTest, OnlyAChangedPeriodReloadsTheViewButTheCaptionIsAlwaysRewritten)
{
    fController->selectPeriod(TPeriodSelection::psThisMonth, true);
    EXPECT_EQ(fReloads, 1);
    ASSERT_EQ(fCaptions.size(), 1u);
    EXPECT_EQ(fCaptions.back(), QStringLiteral("May, 2024 "));

    fController->selectPeriod(TPeriodSelection::psThisMonth, true);
    EXPECT_EQ(fReloads, 1);
    EXPECT_EQ(fCaptions.size(), 2u);

    // Without refresh nothing reloads, and the change is not left over for the next selection.
    fController->selectPeriod(TPeriodSelection::psLastYear, false);
    EXPECT_EQ(fReloads, 1);
    EXPECT_EQ(fCaptions.back(), QStringLiteral("Jan -- Dec, 2023 "));
    fController->selectPeriod(TPeriodSelection::psLastYear, true);
    EXPECT_EQ(fReloads, 1);

    // A value outside the presets applies nothing.
    fController->selectPeriod(static_cast<TPeriodSelection>(13), true);
    EXPECT_EQ(fReloads, 1);
    EXPECT_EQ(fController->dateRange(), range(ymd(2023, 1, 1), ymd(2023, 12, 31)));

    fController->setDateRangeWithRefresh(range(ymd(2023, 1, 1), ymd(2023, 12, 31)));
    EXPECT_EQ(fReloads, 1);
    const std::size_t captions = fCaptions.size();
    fController->setDateRangeWithRefresh(range(ymd(2023, 12, 1), ymd(2024, 1, 31)));
    EXPECT_EQ(fReloads, 2);
    EXPECT_EQ(fCaptions.size(), captions + 1);
    EXPECT_EQ(fCaptions.back(), QStringLiteral("Dec, 2023 -- Jan, 2024 "));

    fController->setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(fController->shortDateFormat(), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(fCaptions.size(), captions + 2);
    EXPECT_EQ(fReloads, 2);
}

TEST_F(PeriodTest, DatesAgainstThePeriod)
{
    fController->setDateRange(range(ymd(2024, 3, 1), ymd(2024, 3, 31)));
    EXPECT_TRUE(fController->dateBeforeRange(ymd(2024, 2, 29)));
    EXPECT_FALSE(fController->dateBeforeRange(ymd(2024, 3, 1)));
    EXPECT_FALSE(fController->dateAfterRange(ymd(2024, 3, 31)));
    EXPECT_TRUE(fController->dateAfterRange(ymd(2024, 4, 1)));

    fController->setDateRange(none);
    EXPECT_FALSE(fController->dateBeforeRange(ymd(1900, 1, 1)));
    EXPECT_FALSE(fController->dateAfterRange(ymd(9999, 12, 31)));

    EXPECT_EQ(TPeriodController::absoluteMonth(ymd(2024, 1, 31)) - TPeriodController::absoluteMonth(ymd(2023, 12, 1)), 1);
    EXPECT_EQ(TPeriodController::absoluteMonth(ymd(2024, 3, 5)), 2024 * 12 + 3);
}

TEST_F(PeriodTest, CaptionsUseTheLocalesMonthNames)
{
    TFormatSettings french;
    french.shortMonthNames = QStringList{"janv.", "févr.", "mars", "avr.", "mai", "juin",
                                         "juil.", "août", "sept.", "oct.", "nov.", "déc."};
    auto controller = makeController(french);
    EXPECT_EQ(controller->dateRangeAsString(), QStringLiteral("janv. -- déc., 2024 "));
    EXPECT_EQ(periodSelectionCaption(TPeriodSelection::psAll), QStringLiteral("&None ( show all )"));
    EXPECT_EQ(periodSelectionCaption(TPeriodSelection::psLastMonth), QStringLiteral("Last month"));
}
