#include "ui/dialogs/app/AppPreferencesForm.h"
#include "ui/dialogs/app/ColorCombo.h"

#include "app/ApplicationDataController.h"
#include "app/PeriodController.h"
#include "support/ScriptedQuestions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace orvella;
using namespace orvella::test;

namespace {

const TDate today = TDate::fromYmd(2024, 5, 15);

/// Real settings over a scratch preferences folder and the program's tables, and a period
/// controller that the settings keep informed.
class PreferencesFormTest : public ::testing::Test
{
protected:
    PreferencesFormTest() { makeSettings(); }

    void makeSettings()
    {
        period.reset();
        settings.reset();
        TApplicationDataController::TSetup setup;
        setup.dataPath = prefsFolder.path();
        setup.applicationPath = qEnvironmentVariable("ORVELLA_RESOURCES");
        setup.locale = locale;
        setup.workArea = QRect(0, 0, 1440, 900);
        settings = std::make_unique<TApplicationDataController>(setup, questions);
        period = std::make_unique<TPeriodController>([] { return today; }, locale);
        settings->setPeriodController(period.get());
    }

    /// The dialog, shown as the user meets it.
    std::unique_ptr<TfmAppPreferences> open(int tabIndex = 0)
    {
        auto form = std::make_unique<TfmAppPreferences>(*settings, *period, today);
        form->setTabIndex(tabIndex);
        form->show();
        return form;
    }

    template <class T> static T *child(QWidget &form, const char *name)
    {
        T *widget = form.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    static QString text(QWidget &form, const char *label) { return child<QLabel>(form, label)->text(); }
    static void press(QWidget &form, const char *button) { child<QPushButton>(form, button)->click(); }
    static void choose(QWidget &form, const char *combo, int index)
    {
        auto *list = child<QComboBox>(form, combo);
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    QTemporaryDir prefsFolder;
    TFormatSettings locale;
    ScriptedQuestions questions;
    std::unique_ptr<TApplicationDataController> settings;
    std::unique_ptr<TPeriodController> period;
};

TEST_F(PreferencesFormTest, OKWithoutChangesWritesNothing)
{
    // Values the dialog's lists cannot show: anything it wrote would replace them.
    settings->setShortDateFormat(QStringLiteral("d MMM yyyy"));
    settings->setTreeViewFontSize(14);
    settings->setListViewFontSize(15);
    settings->setDefaultPeriodLengthType(7);
    QSignalSpy display(settings.get(), &TApplicationDataController::displayFormatChanged);
    QSignalSpy tree(settings.get(), &TApplicationDataController::treeViewLookChanged);
    auto form = open();
    EXPECT_FALSE(child<QPushButton>(*form, "buApply")->isEnabled());
    EXPECT_EQ(child<QComboBox>(*form, "cbDateFormat")->currentIndex(), -1);
    press(*form, "buOK");
    EXPECT_EQ(form->result(), ModalResult::mrOk);
    EXPECT_EQ(settings->shortDateFormat(), QStringLiteral("d MMM yyyy"));
    EXPECT_EQ(settings->treeViewFontSize(), 14);
    EXPECT_EQ(settings->listViewFontSize(), 15);
    EXPECT_EQ(settings->defaultPeriodLengthType(), 7);
    EXPECT_EQ(display.count(), 0);
    EXPECT_EQ(tree.count(), 0);
}

TEST_F(PreferencesFormTest, AChosenDateFormatIsStoredWithItsMonthInCapitals)
{
    struct Case
    {
        int index;
        const char *stored;
        const char *sample; // 31 January of this year
    };
    for (const Case &c : {Case{4, "MM/dd/yyyy", "01/31/2024"}, Case{0, "yyyy-MM-dd", "2024-01-31"},
                          Case{8, "dd.MM.yyyy", "31.01.2024"}}) {
        settings->setShortDateFormat(QStringLiteral("d MMM yyyy"));
        QSignalSpy formats(settings.get(), &TApplicationDataController::shortDateFormatChanged);
        QSignalSpy display(settings.get(), &TApplicationDataController::displayFormatChanged);
        auto form = open();
        choose(*form, "cbDateFormat", c.index);
        EXPECT_EQ(text(*form, "laSDFSample"), QString::fromLatin1(c.sample));
        ASSERT_TRUE(child<QPushButton>(*form, "buApply")->isEnabled());
        press(*form, "buApply");
        EXPECT_EQ(settings->shortDateFormat(), QString::fromLatin1(c.stored));
        EXPECT_EQ(formats.count(), 1);
        EXPECT_EQ(display.count(), 1);
        EXPECT_FALSE(child<QPushButton>(*form, "buApply")->isEnabled());
        // The period caption follows the new format through the period controller.
        EXPECT_EQ(period->shortDateFormat(), QString::fromLatin1(c.stored));
    }
}

TEST_F(PreferencesFormTest, NegativeAmountsAndDateFormatAreAnnouncedOnce)
{
    QSignalSpy display(settings.get(), &TApplicationDataController::displayFormatChanged);
    auto form = open();
    EXPECT_EQ(text(*form, "laNAFSample"), QStringLiteral("(1,000.00)"));
    choose(*form, "cbNegativeAmountStyle", 0);
    EXPECT_EQ(text(*form, "laNAFSample"), QStringLiteral("-1,000.00"));
    choose(*form, "cbDateFormat", 5);
    press(*form, "buOK");
    EXPECT_FALSE(settings->negativeAmountParentheses());
    EXPECT_EQ(settings->currencyMask(), QStringLiteral("#,##0.00;-#,##0.00"));
    EXPECT_EQ(settings->shortDateFormat(), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(display.count(), 1);
}

TEST_F(PreferencesFormTest, GeneralPageAndLocationsAreWrittenByApplyAlone)
{
    auto form = open();
    form->setFolderChooser([](const QString &title, const QString &) {
        return title == QStringLiteral("Backup location") ? QStringLiteral("/srv/Backups") : QString();
    });
    child<QCheckBox>(*form, "ckAutoSaveFiles")->click();
    child<QLineEdit>(*form, "edDefaultFileLocn")->setText(QStringLiteral("  /home/me/Books  "));
    press(*form, "buBackupLocn");
    EXPECT_EQ(child<QLineEdit>(*form, "edBackupLocn")->text(), QStringLiteral("/srv/Backups"));
    EXPECT_FALSE(settings->autoSaveFiles());
    press(*form, "buApply");
    EXPECT_TRUE(settings->autoSaveFiles());
    EXPECT_EQ(settings->defaultFileLocation(), QStringLiteral("/home/me/Books"));
    EXPECT_EQ(settings->backupLocation(), QStringLiteral("/srv/Backups"));

    // The same folder in another case is no change; Cancel keeps what Apply wrote.
    form->setFolderChooser([](const QString &, const QString &) { return QStringLiteral("/SRV/backups"); });
    press(*form, "buBackupLocn");
    EXPECT_EQ(child<QLineEdit>(*form, "edBackupLocn")->text(), QStringLiteral("/srv/Backups"));
    child<QCheckBox>(*form, "ckAutoGenTrans")->click();
    press(*form, "buCancel");
    EXPECT_EQ(form->result(), ModalResult::mrCancel);
    EXPECT_TRUE(settings->autoSaveFiles());
    EXPECT_TRUE(settings->autoGenerateScheduledTrans());
}

TEST_F(PreferencesFormTest, ADynamicPeriodOpensAsStoredAndItsSampleFollowsTheControls)
{
    settings->setDefaultPeriodOptionSelected(2);
    settings->setDefaultPeriodDynamicMonthsBack(2);
    settings->setDefaultPeriodDynamicMonthsCount(3);
    settings->setDefaultPeriodIsToCurrentMonth(false);
    const TDateRange selected = period->dateRange();
    auto form = open(TfmAppPreferences::pgDefaultPeriod);
    EXPECT_TRUE(child<QRadioButton>(*form, "rbDynamicMonthRange")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(*form, "rbForXMonths")->isChecked());
    EXPECT_EQ(child<QSpinBox>(*form, "seDynamicMonthsCount")->value(), 3);
    EXPECT_EQ(text(*form, "laDynamicMonthRange"), QStringLiteral("( Mar -- May, 2024 )"));
    EXPECT_EQ(text(*form, "laMonthsAgo"), QStringLiteral("months ago"));

    child<QSpinBox>(*form, "seDynamicMonthsBack")->setValue(7);
    child<QSpinBox>(*form, "seDynamicMonthsCount")->setValue(12);
    EXPECT_EQ(text(*form, "laDynamicMonthRange"), QStringLiteral("( Oct, 2023 -- Sep, 2024 )"));
    child<QSpinBox>(*form, "seDynamicMonthsBack")->setValue(1);
    child<QSpinBox>(*form, "seDynamicMonthsCount")->setValue(1);
    EXPECT_EQ(text(*form, "laMonthsAgo"), QStringLiteral("month ago"));
    EXPECT_EQ(text(*form, "laMonths"), QStringLiteral("month"));
    EXPECT_EQ(text(*form, "laDynamicMonthRange"), QStringLiteral("( Apr, 2024 )"));
    child<QRadioButton>(*form, "rbToCurrentMonth")->click();
    EXPECT_EQ(text(*form, "laDynamicMonthRange"), QStringLiteral("( Apr -- May, 2024 )"));

    press(*form, "buApply");
    EXPECT_EQ(settings->defaultPeriodOptionSelected(), 2);
    EXPECT_EQ(settings->defaultPeriodDynamicMonthsBack(), 1);
    EXPECT_TRUE(settings->defaultPeriodIsToCurrentMonth());
    // The count belongs to "for": it keeps what was stored.
    EXPECT_EQ(settings->defaultPeriodDynamicMonthsCount(), 3);
    // The period stays until the default period is applied again, which gives the new range.
    EXPECT_EQ(period->dateRange(), selected);
    period->selectPeriod(TPeriodSelection::psDefault, false);
    EXPECT_EQ(period->dateRange(), (TDateRange{TDate::fromYmd(2024, 4, 1), TDate::fromYmd(2024, 5, 31)}));
}

TEST_F(PreferencesFormTest, TheControlsOfAnOptionChooseIt)
{
    settings->setDefaultPeriodOptionSelected(1);
    auto form = open(TfmAppPreferences::pgDefaultPeriod);
    auto *length = child<QComboBox>(*form, "cbPeriodLengthType");
    EXPECT_EQ(length->focusPolicy(), Qt::ClickFocus);
    // The dynamic option without an end takes "for".
    child<QRadioButton>(*form, "rbDynamicMonthRange")->click();
    EXPECT_TRUE(child<QRadioButton>(*form, "rbForXMonths")->isChecked());
    EXPECT_EQ(child<QSpinBox>(*form, "seDynamicMonthsCount")->focusPolicy(), Qt::StrongFocus);
    choose(*form, "cbPeriodLengthType", 2);
    EXPECT_TRUE(child<QRadioButton>(*form, "rbCurrent")->isChecked());
    EXPECT_EQ(length->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(child<QSpinBox>(*form, "seDynamicMonthsBack")->focusPolicy(), Qt::ClickFocus);
    child<QCheckBox>(*form, "ckToCurrentMonth")->click();
    press(*form, "buOK");
    EXPECT_EQ(settings->defaultPeriodOptionSelected(), 0);
    EXPECT_EQ(settings->defaultPeriodLengthType(), 2);
    EXPECT_TRUE(settings->defaultPeriodIsToCurrentMonth());
    period->selectPeriod(TPeriodSelection::psDefault, false);
    EXPECT_EQ(period->dateRange(), (TDateRange{TDate::fromYmd(2024, 4, 1), TDate::fromYmd(2024, 5, 31)}));

    for (auto [name, option] : {std::pair{"rbNoDefaultPeriod", 3}, std::pair{"rbCurrentMonth", 1}}) {
        auto again = open(TfmAppPreferences::pgDefaultPeriod);
        child<QRadioButton>(*again, name)->click();
        press(*again, "buOK");
        EXPECT_EQ(settings->defaultPeriodOptionSelected(), option);
    }
}

TEST_F(PreferencesFormTest, TheTreePageShowsItsLookAtOnceAndAppliesItToTheSettings)
{
    settings->setTreeViewFontBold(false);
    settings->setTreeViewFontSize(9);
    settings->setTreeViewHotTrack(false);
    QSignalSpy look(settings.get(), &TApplicationDataController::treeViewLookChanged);
    auto form = open(TfmAppPreferences::pgTreeView);
    auto *sample = child<QTreeWidget>(*form, "tvSample");
    auto *back = child<TColorCombo>(*form, "ccTVBackColor");
    // The stored default is no named colour: the list shows it as a custom entry.
    EXPECT_EQ(back->currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(sample->palette().color(QPalette::Base), colorFromBGRValue(settings->treeViewColor()));

    choose(*form, "ccTVBackColor", back->findText(QStringLiteral("Navy")));
    auto *fontColor = child<TColorCombo>(*form, "ccTVFontColor");
    fontColor->setColorChooser([](const QColor &, QWidget *) { return QColor(1, 2, 3); });
    choose(*form, "ccTVFontColor", fontColor->findText(QStringLiteral("Custom...")));
    choose(*form, "cbTVFontSize", 4);
    child<QCheckBox>(*form, "ckTVFontBold")->click();
    child<QCheckBox>(*form, "ckTVHotTrack")->click();
    EXPECT_EQ(sample->palette().color(QPalette::Base), QColor(0, 0, 128));
    EXPECT_EQ(sample->palette().color(QPalette::Text), QColor(1, 2, 3));
    EXPECT_EQ(sample->font().pointSize(), 12);
    EXPECT_TRUE(sample->font().bold());
    EXPECT_EQ(look.count(), 0);

    press(*form, "buApply");
    EXPECT_EQ(settings->treeViewColor(), 0x800000);
    EXPECT_EQ(settings->treeViewFontColor(), 0x030201);
    EXPECT_EQ(settings->treeViewFontSize(), 12);
    EXPECT_TRUE(settings->treeViewFontBold());
    EXPECT_TRUE(settings->treeViewHotTrack());
    EXPECT_GT(look.count(), 0);

    // A cancelled custom choice keeps the colour.
    fontColor->setColorChooser([](const QColor &, QWidget *) { return QColor(); });
    choose(*form, "ccTVFontColor", fontColor->findText(QStringLiteral("Custom...")));
    EXPECT_EQ(fontColor->color(), QColor(1, 2, 3));
    EXPECT_FALSE(child<QPushButton>(*form, "buApply")->isEnabled());
}

TEST_F(PreferencesFormTest, TheListPageSetsTheListFontSize)
{
    QSignalSpy font(settings.get(), &TApplicationDataController::listViewFontSizeChanged);
    auto form = open(TfmAppPreferences::pgListsFontSize);
    choose(*form, "cbLVFontSize", 3);
    EXPECT_EQ(child<QTreeWidget>(*form, "lvSample")->font().pointSize(), 11);
    press(*form, "buOK");
    EXPECT_EQ(settings->listViewFontSize(), 11);
    ASSERT_EQ(font.count(), 1);
    EXPECT_EQ(font.first().first().toInt(), 11);
}

TEST_F(PreferencesFormTest, EachPageHasItsHelpTopicAndFirstControl)
{
    auto form = open(TfmAppPreferences::pgTreeView);
    QApplication::setActiveWindow(form.get());
    const char *first[] = {"cbDateFormat", "cbPeriodLengthType", "ccTVBackColor", "cbLVFontSize"};
    auto *pages = child<QTabWidget>(*form, "pcPreferences");
    EXPECT_EQ(pages->currentIndex(), 2);
    EXPECT_EQ(form->focusWidget(), child<QWidget>(*form, "ccTVBackColor"));
    for (int page : {0, 1, 2, 3}) {
        pages->setCurrentIndex(page);
        EXPECT_EQ(form->helpContext(), 2010 + 2 * page);
        EXPECT_EQ(form->focusWidget(), child<QWidget>(*form, first[page])) << page;
    }
}

} // namespace
