#include "ModalDriver.h"

#include "app/AppData.h"
#include "app/TransactionFixture.h"
#include "ui/dialogs/app/TransGenerateForm.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace transtest {
namespace {

using orvella::test::child;
using orvella::test::onNextModal;
using orvella::test::pressKey;

class TransGenFormTest : public TransactionTest
{
protected:
    TransGenFormTest()
    {
        bank = &addAccount(QStringLiteral("Bank"));
        bank->setOpeningBalanceDate(ymd(2020, 1, 1));
        food = &addCategory(QStringLiteral("Food"));
        // Not accepted on its own: only "All" accepts it.
        lunch = &addSchedule(ymd(2024, 3, 18), {{bank, -12}, {food, 12}}, TFrequency::frWeekly, false,
                             QStringLiteral("Lunch"));
    }

    void show(TDate stopDate)
    {
        showTransactionGeneratorForm(*controller, {lunch}, stopDate, locale);
    }

    /// Answers the summary box that the next OK brings up, remembering its text.
    void answerSummary()
    {
        onNextModal([this](QWidget &box) {
            EXPECT_EQ(box.objectName(), QStringLiteral("fmMessage"));
            if (auto *text = child<QLabel>(box, "laMsg"))
                summary = text->text();
            pressKey(box, Qt::Key_Return);
        });
    }

    TAccount *bank = nullptr;
    TCategory *food = nullptr;
    TTransactionSchedule *lunch = nullptr;
    QString summary;
};

TEST_F(TransGenFormTest, OkGeneratesWithTheChosenAcceptanceAndCloses)
{
    bool closed = false;
    onNextModal([&](QWidget &form) {
        EXPECT_EQ(form.objectName(), QStringLiteral("fmTransGen"));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Generate Scheduled Transactions"));
        auto *stopDate = child<QDateEdit>(form, "dpStopDate");
        ASSERT_TRUE(stopDate);
        EXPECT_EQ(QApplication::focusWidget(), stopDate);
        EXPECT_EQ(stopDate->text(), QStringLiteral("31/03/2024"));
        EXPECT_TRUE(child<QRadioButton>(form, "rbDefault")->isChecked());
        child<QRadioButton>(form, "rbAll")->click();
        stopDate->setDate(QDate(2024, 3, 25));
        answerSummary();
        child<QPushButton>(form, "buOK")->click();
        closed = !form.isVisible();
    });
    show(ymd(2024, 3, 31));

    EXPECT_TRUE(closed);
    EXPECT_EQ(summary, QStringLiteral("2 scheduled transactions generated."));
    EXPECT_EQ(datesOf(books.transactions()), (std::vector<TDate>{ymd(2024, 3, 18), ymd(2024, 3, 25)}));
    EXPECT_EQ(lunch->date(), ymd(2024, 4, 1));
}

TEST_F(TransGenFormTest, NothingToGenerateKeepsTheDialogOpenOnTheStopDate)
{
    onNextModal([&](QWidget &form) {
        answerSummary();
        child<QPushButton>(form, "buOK")->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(summary, QStringLiteral("Nothing to generate for the stop date selected."));
        EXPECT_EQ(form.focusWidget(), child<QDateEdit>(form, "dpStopDate"));
        child<QPushButton>(form, "buCancel")->click();
    });
    show(ymd(2024, 3, 10));

    EXPECT_EQ(books.transactions().count() + books.pendingTransactions().count(), 0);
    EXPECT_EQ(lunch->date(), ymd(2024, 3, 18));
    EXPECT_FALSE(file.modified);
}

TEST(TransGenDateFormat, ADateTypedDigitByDigitIsTakenInEveryLocale)
{
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Japanese, QLocale::Japan)}) {
        SCOPED_TRACE(locale.name().toStdString());
        const TFormatSettings settings = TFormatSettings::fromLocale(locale);
        const QString format = TApplicationData::defaultShortDateFormat(settings.shortDateFormat);
        TfmTransGen form([](TAutoAccept, TDate) { return 0; });
        form.setShortDateFormat(format, settings.dateSeparator);
        form.setStopDate(ymd(2020, 1, 1));
        form.show();
        auto *stopDate = child<QDateEdit>(form, "dpStopDate");
        ASSERT_TRUE(stopDate);
        stopDate->setFocus();
        stopDate->setSelectedSection(stopDate->sectionAt(0)); // as the focus arriving by Tab leaves it
        // The digits of 25 March 2024 in the order the field shows them.
        QString digits = QDate(2024, 3, 25).toString(stopDate->displayFormat());
        digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        QTest::keyClicks(stopDate, digits);
        stopDate->interpretText();
        EXPECT_EQ(stopDate->date(), QDate(2024, 3, 25)) << stopDate->displayFormat().toStdString() << " "
                                                        << stopDate->text().toStdString();
        form.hide();
    }
}

TEST(TransGenDateFormat, ProgramFormatsBecomeQtFormats)
{
    const struct
    {
        const char *program;
        QChar separator;
        const char *qt;
    } cases[] = {
        {"dd/mm/yyyy", u'/', "dd/MM/yyyy"},
        {"M/D/YY", u'.', "M.d.yy"},
        {"yyyy-MM-dd", u'/', "yyyy-MM-dd"},
        {"d \"de\" mmmm", u'/', "d 'de' MMMM"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qtDateFormat(QLatin1String(c.program), c.separator), QLatin1String(c.qt)) << c.program;
}

} // namespace
} // namespace transtest
