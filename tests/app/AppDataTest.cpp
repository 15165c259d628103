#include "app/AppData.h"
#include "app/IniFile.h"
#include "model/FormatSettings.h"

#include "support/ScriptedQuestions.h"

#include <QDir>
#include <QLocale>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

using namespace orvella;

namespace {

const QRect workArea(10, 20, 1600, 860);

class AppDataTest : public ::testing::Test
{
protected:
    QString folder() const { return fDir.filePath(QStringLiteral("Tolvane/Orvella/Version 4")); }
    QString iniPath() const { return folder() + QStringLiteral("/AppPreferences.ini"); }

    std::unique_ptr<TApplicationData> open(const TFormatSettings &locale = {})
    {
        return std::make_unique<TApplicationData>(folder(), locale, workArea, fQuestions);
    }

    void writeIni(const QByteArray &text)
    {
        QDir().mkpath(folder());
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    TIniFile storedIni() const
    {
        QFile file(iniPath());
        TIniFile ini;
        if (file.open(QIODevice::ReadOnly))
            ini.loadFromText(file.readAll());
        return ini;
    }

    QTemporaryDir fDir;
    test::ScriptedQuestions fQuestions;
};

} // namespace

// Every key with its section, name and built-in default, and a value that differs from it.
TEST_F(AppDataTest, EveryKeyHasItsDefaultAndIsStoredUnderItsName)
{
    struct BoolCase { TBoolPref pref; const char *section; const char *key; bool defaultValue; };
    const BoolCase bools[] = {
        {TBoolPref::autoGenerateScheduledTrans, "General", "AutoGenerateScheduledTransactions", true},
        {TBoolPref::autoLoadMostRecentFile, "General", "AutoLoadLastFile", true},
        {TBoolPref::autoSaveFiles, "General", "AutoSaveFiles", false},
        {TBoolPref::autoUpdateCurrencyRates, "General", "AutoUpdateCurrencyRates", false},
        {TBoolPref::negativeAmountParentheses, "General", "NegativeParenthesis", true},
        {TBoolPref::defaultPeriodIsToDate, "DefaultPeriod", "IsToDate", true},
        {TBoolPref::mainToolBarVisible, "MainForm", "MainToolBarVisible", true},
        {TBoolPref::statusBarVisible, "MainForm", "StatusBarVisible", true},
        {TBoolPref::rightPaneToolBarVisible, "RightPane", "ToolBarVisible", true},
        {TBoolPref::treeViewAutoExpand, "TreeView", "AutoExpand", false},
        {TBoolPref::treeViewFontBold, "TreeView", "FontBold", false},
        {TBoolPref::treeViewHotTrack, "TreeView", "HotTrack", false},
        {TBoolPref::treeViewToolBarVisible, "TreeView", "ToolBarVisible", true},
        {TBoolPref::transDetailsPanelClosed, "TransDetailsPanel", "PanelKeyClosed", false},
        {TBoolPref::budgetEntriesPanelClosed, "BudgetEntriesPanel", "PanelKeyClosed", false},
        {TBoolPref::listLeftChartRightSplitterClosed, "ListLeftChartRightFrame", "SplitterClosed", true},
        {TBoolPref::listLeftChartRightFinancialFreedomPanelClosed, "ListLeftChartRightFrame",
         "FinancialFreedomPanelKeyClosed", true},
        {TBoolPref::listTopChartBottomSplitterClosed, "ListTopChartBottomFrame", "SplitterClosed", true},
    };
    struct IntCase { TIntPref pref; const char *section; const char *key; int defaultValue; int other; };
    const IntCase ints[] = {
        {TIntPref::recentFilesCount, "General", "RecentFilesCount", 0, 3},
        {TIntPref::splitFormHeight, "General", "SplitFormHeight", 377, 400},
        {TIntPref::defaultPeriodDynamicMonthsBack, "DefaultPeriod", "DynamicMonthsBack", 2, 65535},
        {TIntPref::defaultPeriodDynamicMonthsCount, "DefaultPeriod", "DynamicMonthsCount", 3, 12},
        {TIntPref::defaultPeriodLengthType, "DefaultPeriod", "LengthType", 0, 2},
        {TIntPref::defaultPeriodOptionSelected, "DefaultPeriod", "OptionSelected", 2, 3},
        {TIntPref::mainFormLeft, "MainForm", "Left", 10, -5},
        {TIntPref::mainFormTop, "MainForm", "Top", 20, 0},
        {TIntPref::mainFormWidth, "MainForm", "Width", 1600, 800},
        {TIntPref::mainFormHeight, "MainForm", "Height", 860, 600},
        {TIntPref::mainFormWindowState, "MainForm", "WindowState", 2, 0},
        {TIntPref::mainFormMainSplitterPos, "MainForm", "MainSplitterPosition", 185, 250},
        {TIntPref::treeViewColor, "TreeView", "Color", 14607087, 0xFFFFFF},
        {TIntPref::treeViewFontColor, "TreeView", "FontColor", 3161944, 0},
        {TIntPref::treeViewFontSize, "TreeView", "FontSize", 11, 14},
        {TIntPref::listViewFontSize, "ListView", "FontSize", 9, 10},
        {TIntPref::transDetailsPanelHeight, "TransDetailsPanel", "Height", 112, 150},
        {TIntPref::transDetailsPanelMainSplitterPos, "TransDetailsPanel", "MainSplitterPosition", 50, 40},
        {TIntPref::budgetEntriesPanelHeight, "BudgetEntriesPanel", "Height", 112, 90},
        {TIntPref::listLeftChartRightSplitterPos, "ListLeftChartRightFrame", "SplitterPosition", 50, 60},
        {TIntPref::listTopChartBottomSplitterPos, "ListTopChartBottomFrame", "SplitterPosition", 50, 70},
    };
    struct StringCase { TStringPref pref; const char *section; const char *key; const char *defaultValue; };
    const StringCase strings[] = {
        {TStringPref::backupLocation, "General", "BackupLocation", ""},
        {TStringPref::defaultFileLocation, "General", "DefaultFileLocation", ""},
        {TStringPref::shortDateFormat, "General", "ShortDateFormat", "MM/dd/yyyy"},
        {TStringPref::transDetailsPanelColumnWidths, "TransDetailsPanel", "ColumnWidths", "40,90,170,72,100,"},
    };

    {
        auto appData = open();
        EXPECT_EQ(appData->lastBackupTime(), TDate(-1.0));
        EXPECT_TRUE(appData->loadRecentFileNames().isEmpty());
        for (const BoolCase &c : bools) {
            EXPECT_EQ(appData->getBool(c.pref), c.defaultValue) << c.key;
            appData->setBool(c.pref, !c.defaultValue);
        }
        for (const IntCase &c : ints) {
            EXPECT_EQ(appData->getInt(c.pref), c.defaultValue) << c.key;
            appData->setInt(c.pref, c.other);
        }
        for (const StringCase &c : strings) {
            EXPECT_EQ(appData->getString(c.pref), QString::fromLatin1(c.defaultValue)) << c.key;
            appData->setString(c.pref, QStringLiteral("/changed"));
        }
    }
    EXPECT_TRUE(fQuestions.shown().empty());

    const TIniFile ini = storedIni();
    auto stored = [&](const char *section, const char *key) {
        return ini.value(QString::fromLatin1(section), QString::fromLatin1(key));
    };
    for (const BoolCase &c : bools)
        EXPECT_EQ(stored(c.section, c.key), c.defaultValue ? QStringLiteral("0") : QStringLiteral("1")) << c.key;
    for (const IntCase &c : ints)
        EXPECT_EQ(stored(c.section, c.key), QString::number(c.other)) << c.key;
    for (const StringCase &c : strings)
        EXPECT_EQ(stored(c.section, c.key), QStringLiteral("/changed")) << c.key;

    auto reopened = open();
    for (const BoolCase &c : bools)
        EXPECT_EQ(reopened->getBool(c.pref), !c.defaultValue) << c.key;
    for (const IntCase &c : ints)
        EXPECT_EQ(reopened->getInt(c.pref), c.other) << c.key;
    for (const StringCase &c : strings)
        EXPECT_EQ(reopened->getString(c.pref), QStringLiteral("/changed")) << c.key;
}

TEST_F(AppDataTest, UnreadableOrOutOfRangeValuesGiveTheDefault)
{
    writeIni("[general]\nautosavefiles=yes\nSplitFormHeight=0x200\nAutoLoadLastFile=0\n"
             "[DefaultPeriod]\nDynamicMonthsBack=65536\nDynamicMonthsCount=-1\nLengthType=$FF\nOptionSelected=256\n"
             "[MainForm]\nWindowState=3\nLeft=abc\n[TreeView]\nColor=$FF\n");
    auto appData = open();
    EXPECT_FALSE(appData->getBool(TBoolPref::autoSaveFiles));
    EXPECT_FALSE(appData->getBool(TBoolPref::autoLoadMostRecentFile));
    EXPECT_EQ(appData->getInt(TIntPref::splitFormHeight), 512);
    EXPECT_EQ(appData->getInt(TIntPref::defaultPeriodDynamicMonthsBack), 2);
    EXPECT_EQ(appData->getInt(TIntPref::defaultPeriodDynamicMonthsCount), 3);
    EXPECT_EQ(appData->getInt(TIntPref::defaultPeriodLengthType), 255);
    EXPECT_EQ(appData->getInt(TIntPref::defaultPeriodOptionSelected), 2);
    EXPECT_EQ(appData->getInt(TIntPref::mainFormWindowState), 2);
    EXPECT_EQ(appData->getInt(TIntPref::mainFormLeft), workArea.left());
    EXPECT_EQ(appData->getInt(TIntPref::treeViewColor), 255);
}

TEST_F(AppDataTest, DefaultShortDateFormatComesFromTheSystemsFormat)
{
    const std::pair<const char *, const char *> cases[] = {
        {"M/d/yyyy", "MM/dd/yyyy"},  {"d/MM/yy", "dd/MM/yyyy"}, {"dd.MM.yyyy", "dd.MM.yyyy"},
        {"dd-MMM-yy", "MM-dd-yyyy"}, {"yyyy-m-d", "yyyy-MM-dd"},
        // No separator between the numbers (the C locale's): ISO 8601.
        {"d MMM yyyy", "yyyy-MM-dd"}, {"dd MM yyyy", "yyyy-MM-dd"},
    };
    for (const auto &[system, expected] : cases)
        EXPECT_EQ(TApplicationData::defaultShortDateFormat(QString::fromLatin1(system)), QString::fromLatin1(expected))
            << system;
    EXPECT_EQ(TApplicationData::defaultShortDateFormat(TFormatSettings::fromLocale(QLocale::c()).shortDateFormat),
              QStringLiteral("yyyy-MM-dd"));
}

TEST_F(AppDataTest, ShortDateFormatIsReadOnceAndWrittenThrough)
{
    TFormatSettings locale;
    locale.shortDateFormat = QStringLiteral("dd-MMM-yy");
    EXPECT_EQ(open(locale)->getString(TStringPref::shortDateFormat), QStringLiteral("MM-dd-yyyy"));
    // Nothing was written, so the next start derives it again.
    EXPECT_EQ(storedIni().value(QStringLiteral("General"), QStringLiteral("ShortDateFormat")), std::nullopt);

    writeIni("[General]\nShortDateFormat=yyyy-MM-dd\n");
    {
        auto appData = open(locale);
        EXPECT_EQ(appData->getString(TStringPref::shortDateFormat), QStringLiteral("yyyy-MM-dd"));
        appData->setString(TStringPref::shortDateFormat, QStringLiteral("dd/MM/yyyy"));
        EXPECT_EQ(appData->getString(TStringPref::shortDateFormat), QStringLiteral("dd/MM/yyyy"));
    }
    EXPECT_EQ(open(locale)->getString(TStringPref::shortDateFormat), QStringLiteral("dd/MM/yyyy"));
}

TEST_F(AppDataTest, RecentFilesKeepFiveNewestFirstEachWithItsBackupTime)
{
    const QString d = fDir.path();
    auto appData = open();
    for (int i = 1; i <= 6; ++i) {
        appData->addRecentFile(d + QStringLiteral("/f%1.ovl").arg(i));
        appData->setLastBackupTime(TDate(45000.0 + i));
    }
    EXPECT_EQ(appData->getInt(TIntPref::recentFilesCount), 5);
    EXPECT_EQ(appData->loadRecentFileNames(),
              QStringList({d + "/f6.ovl", d + "/f5.ovl", d + "/f4.ovl", d + "/f3.ovl", d + "/f2.ovl"}));

    // The same file by another spelling moves to the top with its time; the others keep their order.
    appData->addRecentFile(d + QStringLiteral("/sub/../f3.ovl"));
    EXPECT_EQ(appData->loadRecentFileNames(),
              QStringList({d + "/sub/../f3.ovl", d + "/f6.ovl", d + "/f5.ovl", d + "/f4.ovl", d + "/f2.ovl"}));
    EXPECT_EQ(appData->lastBackupTime(), TDate(45003.0));

    // Names that differ only in case are different files here; a new file starts at never.
    appData->addRecentFile(d + QStringLiteral("/F6.ovl"));
    EXPECT_EQ(appData->lastBackupTime(), TDate(-1.0));
    EXPECT_EQ(appData->loadRecentFileNames(),
              QStringList({d + "/F6.ovl", d + "/sub/../f3.ovl", d + "/f6.ovl", d + "/f5.ovl", d + "/f4.ovl"}));
    appData->addRecentFile(d + QStringLiteral("/f5.ovl"));
    EXPECT_EQ(appData->lastBackupTime(), TDate(45005.0));
    EXPECT_EQ(appData->getRecentFileAtIndex(4), d + "/f4.ovl");
    EXPECT_EQ(appData->getRecentFileAtIndex(5), QString());

    // From the last place of a full list too.
    appData->addRecentFile(d + QStringLiteral("/f4.ovl"));
    EXPECT_EQ(appData->lastBackupTime(), TDate(45004.0));
    EXPECT_EQ(appData->loadRecentFileNames(),
              QStringList({d + "/f4.ovl", d + "/f5.ovl", d + "/F6.ovl", d + "/sub/../f3.ovl", d + "/f6.ovl"}));
}

TEST_F(AppDataTest, RecentFilesPairWithBackupTimesByPosition)
{
    // Hand-edited keys out of order pair by line; a file without a time has never been backed up.
    writeIni("[RecentFiles]\nFile1=/b.ovl\nFile0=/a.ovl\nFile2=/c.ovl\n"
             "[LastBackupTime]\nFile1=100.5\nFile0=200\n[General]\nRecentFilesCount=3\n");
    auto appData = open();
    appData->addRecentFile(QStringLiteral("/c.ovl"));
    EXPECT_EQ(appData->lastBackupTime(), TDate(-1.0));
    appData->addRecentFile(QStringLiteral("/a.ovl"));
    EXPECT_EQ(appData->lastBackupTime(), TDate(200.0));
    appData->addRecentFile(QStringLiteral("/b.ovl"));
    EXPECT_EQ(appData->lastBackupTime(), TDate(100.5));
    EXPECT_EQ(appData->loadRecentFileNames(), QStringList({"/b.ovl", "/a.ovl", "/c.ovl"}));
}

TEST_F(AppDataTest, ANewBackupFolderMakesEveryRecentFileDue)
{
    const QString backups = fDir.filePath(QStringLiteral("Backups"));
    QDir().mkpath(backups);
    auto appData = open();
    appData->setString(TStringPref::backupLocation, backups);
    appData->addRecentFile(QStringLiteral("/a.ovl"));
    appData->setLastBackupTime(TDate(45100.25));
    appData->addRecentFile(QStringLiteral("/b.ovl"));
    appData->setLastBackupTime(TDate(45200.0));

    // The same folder, with a trailing separator or by another path, resets nothing.
    for (const QString &same : {backups + u'/', fDir.path() + QStringLiteral("/x/../Backups")}) {
        appData->setString(TStringPref::backupLocation, same);
        EXPECT_EQ(appData->lastBackupTime(), TDate(45200.0)) << same.toStdString();
    }
    EXPECT_EQ(appData->getString(TStringPref::backupLocation), fDir.path() + QStringLiteral("/x/../Backups"));

    appData->setString(TStringPref::backupLocation, fDir.filePath(QStringLiteral("backups/")));
    EXPECT_EQ(appData->getString(TStringPref::backupLocation), fDir.filePath(QStringLiteral("backups")));
    EXPECT_EQ(appData->lastBackupTime(), TDate(-1.0));
    appData->addRecentFile(QStringLiteral("/a.ovl"));
    EXPECT_EQ(appData->lastBackupTime(), TDate(-1.0)) << "the older file is due as well";
}

TEST_F(AppDataTest, BackupTimesUseTheLocalesDecimalSeparator)
{
    TFormatSettings locale;
    locale.decimalSeparator = u',';
    {
        auto appData = open(locale);
        appData->addRecentFile(QStringLiteral("/a.ovl"));
        appData->setLastBackupTime(TDate(45427.625));
    }
    EXPECT_EQ(storedIni().value(QStringLiteral("LastBackupTime"), QStringLiteral("File0")), QStringLiteral("45427,625"));
    EXPECT_EQ(open(locale)->lastBackupTime(), TDate(45427.625));
}

TEST_F(AppDataTest, ListColumnsDefaultToTheBuiltInOrderAndComeBackAsStored)
{
    {
        auto appData = open();
        EXPECT_EQ(appData->getListColumnIndexes(TListIndex::liPayees, 4), QStringLiteral("0,1,2,3,"));
        EXPECT_EQ(appData->getListColumnWidths(TListIndex::liPayees, QStringLiteral("123,81,81,81,")),
                  QStringLiteral("123,81,81,81,"));
        appData->setListColumnIndexes(TListIndex::liPayees, QStringLiteral("2,0,1,"));
        appData->setListColumnWidths(TListIndex::liBudgetSetupSub, QStringLiteral("1,2,"));
        appData->setInt(TIntPref::budgetEntriesPanelHeight, 99);
        appData->setListColumnIndexes(TListIndex::liMainTransactions, QStringLiteral("4,3,2,1,0,"));
    }
    const TIniFile ini = storedIni();
    EXPECT_EQ(ini.value(QStringLiteral("PayeeList"), QStringLiteral("ColumnIndexes")), QStringLiteral("2,0,1,"));
    EXPECT_EQ(ini.value(QStringLiteral("MainTransList"), QStringLiteral("ColumnIndexes")), QStringLiteral("4,3,2,1,0,"));
    // The budget-entries list shares its section with the panel's own keys.
    EXPECT_EQ(ini.value(QStringLiteral("BudgetEntriesPanel"), QStringLiteral("ColumnWidths")), QStringLiteral("1,2,"));
    EXPECT_EQ(ini.value(QStringLiteral("BudgetEntriesPanel"), QStringLiteral("Height")), QStringLiteral("99"));

    auto appData = open();
    EXPECT_EQ(appData->getListColumnIndexes(TListIndex::liPayees, 4), QStringLiteral("2,0,1,"))
        << "a stored order is answered even when the count no longer matches";
    EXPECT_EQ(appData->getListColumnWidths(TListIndex::liBudgetSetupSub, QStringLiteral("116,")), QStringLiteral("1,2,"));
}

TEST_F(AppDataTest, FirstRunWritesANewOwnerOnlyFileKeepingUnknownSections)
{
    ASSERT_FALSE(QFile::exists(folder()));
    {
        auto appData = open();
        EXPECT_EQ(appData->fileName(), iniPath());
        appData->setBool(TBoolPref::autoSaveFiles, true);
        EXPECT_FALSE(QFile::exists(iniPath())) << "nothing touches the disk before shutdown";
    }
    ASSERT_TRUE(QFile::exists(iniPath()));
    struct stat info {};
    ::stat(QFile::encodeName(iniPath()).constData(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(storedIni().toText(), QByteArray("[General]\nAutoSaveFiles=1\n"));

    writeIni("[Extension]\nSetting=kept\n[general]\nautosavefiles=1\n");
    open()->setBool(TBoolPref::autoSaveFiles, false);
    EXPECT_EQ(storedIni().toText(), QByteArray("[Extension]\nSetting=kept\n\n[general]\nautosavefiles=0\n"));
}

TEST_F(AppDataTest, AFolderThatCannotBeCreatedIsReportedAndNothingIsWritten)
{
    QFile blocker(fDir.filePath(QStringLiteral("Tolvane")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    open()->setBool(TBoolPref::autoSaveFiles, true);
    ASSERT_EQ(fQuestions.shown().size(), 1u);
    EXPECT_EQ(fQuestions.shown()[0].kind, TMsgDlgType::mtError);
    EXPECT_EQ(fQuestions.lastText(), QStringLiteral("Unable to create '") + iniPath()
                                         + QStringLiteral("'\r\n\nPlease report this error to the developer."));
}

TEST_F(AppDataTest, AFailedWriteIsReportedAndKeepsTheOldFile)
{
    writeIni("[General]\nAutoSaveFiles=0\n");
    ::chmod(QFile::encodeName(iniPath()).constData(), 0444);
    open()->setBool(TBoolPref::autoSaveFiles, true);
    ASSERT_EQ(fQuestions.shown().size(), 1u);
    EXPECT_TRUE(fQuestions.lastText().startsWith(QStringLiteral("Unable to create '")));
    EXPECT_EQ(storedIni().toText(), QByteArray("[General]\nAutoSaveFiles=0\n"));
}

TEST_F(AppDataTest, AStoredBackupTimeOutsideTheCalendarReadsAsNever)
{
    const char *cases[] = {"nan", "inf", "-inf", "1e300", "45000x", "0x10", "", "-700000", "3000000"};
    for (const char *stored : cases) {
        writeIni(QByteArray("[RecentFiles]\nFile0=/a.ovl\n[LastBackupTime]\nFile0=") + stored + "\n");
        EXPECT_EQ(open()->lastBackupTime(), TDate(-1.0)) << stored;
    }
    writeIni("[RecentFiles]\nFile0=/a.ovl\n[LastBackupTime]\nFile0=45000.5\n");
    EXPECT_EQ(open()->lastBackupTime(), TDate(45000.5));
}
