#include "ModalDriver.h"

#include "app/PeriodController.h"
#include "ui/dialogs/app/PeriodForm.h"

#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace orvella;
using orvella::test::child;

namespace {

TDate ymd(int y, int m, int d)
{
    return TDate::fromYmd(y, m, d);
}

class PeriodFormTest : public ::testing::Test
{
protected:
    PeriodFormTest() : fController([this] { return fToday; }, TFormatSettings{}), fForm(fController)
    {
        QObject::connect(&fController, &TPeriodController::periodChanged, [this] { ++fReloads; });
    }

    ~PeriodFormTest() override { fForm.hide(); }

    QComboBox *startMonth() { return child<QComboBox>(fForm, "cbStartMonth"); }
    QSpinBox *startYear() { return child<QSpinBox>(fForm, "seStartYear"); }
    QComboBox *endMonth() { return child<QComboBox>(fForm, "cbEndMonth"); }
    QSpinBox *endYear() { return child<QSpinBox>(fForm, "seEndYear"); }
    QPushButton *ok() { return child<QPushButton>(fForm, "buOK"); }

    void click(const char *name)
    {
        QAbstractButton *button = child<QAbstractButton>(fForm, name);
        ASSERT_TRUE(button != nullptr && button->isVisible() && button->isEnabled()) << name;
        button->setFocus(Qt::MouseFocusReason); // as a click would
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void expectMonths(int m1, int y1, int m2, int y2)
    {
        EXPECT_EQ(startMonth()->currentText(), QLocale::c().monthName(m1, QLocale::ShortFormat));
        EXPECT_EQ(startYear()->value(), y1);
        EXPECT_EQ(endMonth()->currentText(), QLocale::c().monthName(m2, QLocale::ShortFormat));
        EXPECT_EQ(endYear()->value(), y2);
    }

    TDate fToday = ymd(2024, 5, 15);
    TPeriodController fController;
    TfmPeriod fForm;
    int fReloads = 0;
};

} // namespace

TEST_F(PeriodFormTest, ShowsThePeriodAndAcceptsAMonthRange)
{
    fController.setDateRange({ymd(2024, 3, 1), ymd(2024, 5, 31)});
    fForm.showPeriodForm(QPoint(100, 80));
    ASSERT_TRUE(fForm.isVisible());
    EXPECT_EQ(fForm.pos(), QPoint(100, 80));
    expectMonths(3, 2024, 5, 2024);
    EXPECT_EQ(fForm.focusWidget(), startMonth());
    EXPECT_EQ(startMonth()->count(), 12);
    EXPECT_EQ(startYear()->minimum(), 1);
    EXPECT_EQ(startYear()->maximum(), 9999);

    // December to January across the year end is a range; the other way round is not.
    startMonth()->setCurrentIndex(11);
    startYear()->setValue(2023);
    endMonth()->setCurrentIndex(0);
    EXPECT_TRUE(ok()->isEnabled());
    startYear()->setValue(2024);
    endYear()->setValue(2023);
    endMonth()->setCurrentIndex(11);
    startMonth()->setCurrentIndex(0);
    EXPECT_FALSE(ok()->isEnabled());
    endYear()->setValue(2024);
    endMonth()->setCurrentIndex(1);
    ASSERT_TRUE(ok()->isEnabled());

    click("buOK");
    EXPECT_FALSE(fForm.isVisible());
    EXPECT_EQ(fController.dateRange(), (TDateRange{ymd(2024, 1, 1), ymd(2024, 2, 29)}));
    EXPECT_EQ(fReloads, 1);
    EXPECT_EQ(fController.dateRangeAsString(), QStringLiteral("Jan -- Feb, 2024 "));
}

TEST_F(PeriodFormTest, StepButtonsWrapAcrossYearsAndGiveTheFocusBack)
{
    fController.setDateRange({ymd(2023, 12, 1), ymd(2024, 1, 31)});
    fForm.showPeriodForm(QPoint(0, 0));

    endYear()->setFocus(Qt::TabFocusReason);
    click("buFromForward");
    expectMonths(1, 2024, 1, 2024);
    EXPECT_EQ(fForm.focusWidget(), endYear()->focusProxy() ? endYear()->focusProxy() : endYear())
        << "the control that had the focus gets it back";

    click("buToBack");
    expectMonths(1, 2024, 12, 2023);
    EXPECT_FALSE(ok()->isEnabled());
    click("buPeriodBack");
    expectMonths(12, 2023, 11, 2023);
    click("buToForward");
    click("buToForward");
    click("buPeriodForward");
    expectMonths(1, 2024, 2, 2024);
    click("buFromBack");
    expectMonths(12, 2023, 2, 2024);

    EXPECT_EQ(child<QToolButton>(fForm, "buPeriodBack")->toolTip(), QStringLiteral("Period - 1 month"));
    EXPECT_EQ(child<QToolButton>(fForm, "buFromForward")->toolTip(), QStringLiteral("'FROM' date + 1 month"));
    EXPECT_EQ(child<QToolButton>(fForm, "buToBack")->toolTip(), QStringLiteral("'TO' date - 1 month"));

    click("buCancel");
    EXPECT_FALSE(fForm.isVisible());
    EXPECT_EQ(fController.dateRange(), (TDateRange{ymd(2023, 12, 1), ymd(2024, 1, 31)}));
    EXPECT_EQ(fReloads, 0);
}

TEST_F(PeriodFormTest, NoPeriodShowsTheCurrentYearAndTheFormStaysOnTheDesktop)
{
    fController.selectPeriod(TPeriodSelection::psAll, false);
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    fForm.showPeriodForm(QPoint(desktop.right() - 10, 40));
    expectMonths(1, 2024, 12, 2024);
    EXPECT_EQ(fForm.x() + fForm.width(), desktop.x() + desktop.width());
    EXPECT_EQ(fForm.y(), 40);

    // Accepting the shown year unchanged selects it.
    click("buOK");
    EXPECT_EQ(fController.dateRange(), (TDateRange{ymd(2024, 1, 1), ymd(2024, 12, 31)}));
    EXPECT_EQ(fReloads, 1);
}

TEST_F(PeriodFormTest, LosingTheFocusClosesWithoutAChange)
{
    fController.setDateRange({ymd(2024, 3, 1), ymd(2024, 5, 31)});
    fForm.showPeriodForm(QPoint(100, 80));
    QApplication::setActiveWindow(&fForm);
    startMonth()->setCurrentIndex(0);

    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QApplication::processEvents();
    EXPECT_FALSE(fForm.isVisible());
    EXPECT_EQ(fController.dateRange(), (TDateRange{ymd(2024, 3, 1), ymd(2024, 5, 31)}));
    EXPECT_EQ(fReloads, 0);
}
