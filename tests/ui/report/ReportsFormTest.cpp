#include "reports/ReportsFixture.h"

#include "ui/dialogs/report/ReportsForm.h"

#include "model/BudgetEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

namespace {

using namespace reportstest;

class ReportsFormTest : public ReportsTest
{
protected:
    ReportsFormTest()
    {
        place(ymd(2024, 3, 1), {{&bank, 3000}, {&salary, -3000}});
        place(ymd(2024, 3, 5), {{&bank, -200}, {&fuel, 200}});
    }

    TfmReports &form(const TDateRange &period = TDateRange{TDate::fromYmd(2024, 3, 1), TDate::fromYmd(2024, 3, 31)})
    {
        fForm = std::make_unique<TfmReports>(TReportsContext{settings, output, questions, ymd(2025, 1, 15),
                                                             QStringLiteral("/home/me/Home.ovl")});
        fForm->setDefaultDateRange(period);
        fForm->setAccounts(books.accounts());
        fForm->setCategories(books.categories());
        fForm->setPayees(books.payees());
        return *fForm;
    }
    template <class T> T &field(const char *name) const
    {
        T *widget = fForm->findChild<T *>(QLatin1String(name));
        EXPECT_TRUE(widget) << name;
        return *widget;
    }
    void click(const char *name) { QTest::mouseClick(&field<QAbstractButton>(name), Qt::LeftButton); }
    void setPeriod(int startMonth, int startYear, int endMonth, int endYear)
    {
        field<QComboBox>("cbStartMonth").setCurrentIndex(startMonth - 1);
        field<QSpinBox>("seStartYear").setValue(startYear);
        field<QComboBox>("cbEndMonth").setCurrentIndex(endMonth - 1);
        field<QSpinBox>("seEndYear").setValue(endYear);
    }
    int page() const { return fForm->findChild<QStackedWidget *>()->currentIndex(); }

    TAccount &bank = addAccount(QStringLiteral("Bank"));
    TCategory &salary = addCategory(QStringLiteral("Salary"), TCategoryType::ctIncome);
    TCategory &car = addCategory(QStringLiteral("Car"));
    TCategory &fuel = addCategory(QStringLiteral("Fuel"), TCategoryType::ctExpense, &car);
    TCategory &tyres = addCategory(QStringLiteral("Tyres"), TCategoryType::ctExpense, &car);
    std::unique_ptr<TfmReports> fForm;
};

TEST_F(ReportsFormTest, AReportTagOpensItsParametersWithItsTitle)
{
    TfmReports &wizard = form();
    wizard.selectReport(4);
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(field<QLineEdit>("edRepTitle").text(), u"BUDGET VS ACTUAL");
    EXPECT_EQ(wizard.helpContext(), 2325);
    EXPECT_TRUE(field<QPushButton>("buPrint").isVisibleTo(&wizard));
    EXPECT_FALSE(field<QPushButton>("buNext").isVisibleTo(&wizard));

    click("buBack");
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(wizard.helpContext(), 2320);
    click("rbIncomeExpenses");
    click("buNext");
    EXPECT_EQ(field<QLineEdit>("edRepTitle").text(), u"INCOME & EXPENSES");
    EXPECT_EQ(field<QLabel>("laTitle").text(), u"Income & Expenses");
    click("buBack");
    EXPECT_EQ(field<QLabel>("laTitle").text(), u"Report Selection");
}

TEST_F(ReportsFormTest, AnEditedTitleSurvivesCondensedUntilAnotherReportIsChosen)
{
    form().selectReport(1);
    QLineEdit &title = field<QLineEdit>("edRepTitle");
    EXPECT_EQ(title.text(), u"DETAILED TRANSACTION LIST");
    click("ckCondensed");
    EXPECT_EQ(title.text(), u"TRANSACTION LIST BY MONTH");
    title.selectAll();
    QTest::keyClicks(&title, QStringLiteral("my cars"));
    EXPECT_EQ(title.text(), u"MY CARS"); // upper case only
    click("ckCondensed");
    EXPECT_EQ(title.text(), u"MY CARS");

    click("buBack");
    click("rbAccntTrans");
    click("buNext");
    EXPECT_EQ(title.text(), u"DETAILED TRANSACTION LIST");
}

TEST_F(ReportsFormTest, AnEndBeforeTheStartCannotBePrinted)
{
    form().selectReport(2);
    setPeriod(3, 2024, 2, 2024);
    EXPECT_FALSE(field<QPushButton>("buPrint").isEnabled());
    EXPECT_FALSE(field<QPushButton>("buPreview").isEnabled());
    setPeriod(12, 2023, 1, 2024);
    EXPECT_TRUE(field<QPushButton>("buPrint").isEnabled());
    EXPECT_TRUE(field<QPushButton>("buPreview").isEnabled());
}

TEST_F(ReportsFormTest, PeriodTextsNameTheirMonthsAndYears)
{
    const QStringList months = TFormatSettings().longMonthNames;
    EXPECT_EQ(TfmReports::periodText(3, 2024, 3, 2024, months), u"FOR THE MONTH OF MARCH 2024");
    EXPECT_EQ(TfmReports::periodText(1, 2024, 6, 2024, months), u"FOR THE MONTHS OF JANUARY TO JUNE 2024");
    EXPECT_EQ(TfmReports::periodText(11, 2023, 2, 2024, months), u"FOR THE MONTHS OF NOVEMBER 2023 TO FEBRUARY 2024");
}

TEST_F(ReportsFormTest, TheWholeHistoryPresetsThePreviousMonth)
{
    form(TDateRange::wholeHistory());
    EXPECT_EQ(field<QComboBox>("cbStartMonth").currentIndex(), 11);
    EXPECT_EQ(field<QSpinBox>("seStartYear").value(), 2024);
    EXPECT_EQ(field<QComboBox>("cbEndMonth").currentIndex(), 11);
    EXPECT_EQ(field<QSpinBox>("seEndYear").value(), 2024);
}

TEST_F(ReportsFormTest, PreviewRunsTheReportForTheChosenMonthsWithTheFileInTheFooter)
{
    form().selectReport(2);
    fForm->show();
    setPeriod(12, 2023, 3, 2024);
    click("buPreview");
    ASSERT_EQ(output.runs, 1);
    EXPECT_TRUE(output.lastWasPreview);
    const QStringList lines = output.lines();
    EXPECT_EQ(lines.value(1), u"FOR THE MONTHS OF DECEMBER 2023 TO MARCH 2024");
    EXPECT_TRUE(lines.contains(u"2025-01-15|/home/me/Home.ovl - OV4|Page 1 of 1"_qs)) << lines.join(u'\n').toStdString();

    click("ckFileName");
    click("buPrint");
    EXPECT_FALSE(output.lastWasPreview);
    EXPECT_TRUE(output.lines().contains(u"2025-01-15|OV4|Page 1 of 1"_qs));
    EXPECT_TRUE(fForm->isVisible()); // the wizard stays for another run
}

TEST_F(ReportsFormTest, AReportWithoutRowsSaysNothingToPrint)
{
    form().selectReport(10); // no payees
    click("buPreview");
    EXPECT_EQ(questions.lastText(), u"Nothing to print.");
    EXPECT_EQ(output.runs, 0);
}

TEST_F(ReportsFormTest, TheTreeSelectionChoosesTheReportAndItsOwner)
{
    TfmReports &wizard = form();
    wizard.setSelectedNode({TReportSelection::Root::categories, &car});
    wizard.selectReport(-1);
    EXPECT_EQ(page(), 0);
    EXPECT_TRUE(field<QRadioButton>("rbCatgTrans").isChecked());
    EXPECT_EQ(field<QComboBox>("cbCatg").currentText(), u"Car\\Fuel"); // the parent's first leaf

    wizard.setSelectedNode({TReportSelection::Root::categories, nullptr});
    EXPECT_TRUE(field<QRadioButton>("rbBudgetActual").isChecked());
    wizard.setViewIndex(TViewIndex::viIncomeExpenses);
    wizard.setSelectedNode({TReportSelection::Root::categories, nullptr});
    EXPECT_TRUE(field<QRadioButton>("rbIncomeExpenses").isChecked());

    wizard.setSelectedNode({TReportSelection::Root::accounts, &bank});
    EXPECT_TRUE(field<QRadioButton>("rbAccntTrans").isChecked());
    wizard.selectReport(1);
    click("ckCondensed");
    click("buPreview");
    ASSERT_EQ(output.runs, 1);
    EXPECT_EQ(output.lines().value(0), u"ACCOUNT: BANK - USD");
}

} // namespace
