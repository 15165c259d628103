#include "AppData.h"

#include "model/CommonUnit.h"
#include "model/Questions.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <limits>

namespace orvella {

namespace {

const QString fileNameOnly = QStringLiteral("AppPreferences.ini");
const QString recentFilesSection = QStringLiteral("RecentFiles");
const QString lastBackupSection = QStringLiteral("LastBackupTime");
const QString never = QStringLiteral("-1");

struct TBoolKey
{
    TBoolPref pref;
    const char *section;
    const char *key;
    bool defaultValue;
};

constexpr std::array boolKeys{
    TBoolKey{TBoolPref::autoGenerateScheduledTrans, "General", "AutoGenerateScheduledTransactions", true},
    TBoolKey{TBoolPref::autoLoadMostRecentFile, "General", "AutoLoadLastFile", true},
    TBoolKey{TBoolPref::autoSaveFiles, "General", "AutoSaveFiles", false},
    TBoolKey{TBoolPref::autoUpdateCurrencyRates, "General", "AutoUpdateCurrencyRates", false},
    TBoolKey{TBoolPref::negativeAmountParentheses, "General", "NegativeParenthesis", true},
    TBoolKey{TBoolPref::defaultPeriodIsToDate, "DefaultPeriod", "IsToDate", true},
    TBoolKey{TBoolPref::mainToolBarVisible, "MainForm", "MainToolBarVisible", true},
    TBoolKey{TBoolPref::statusBarVisible, "MainForm", "StatusBarVisible", true},
    TBoolKey{TBoolPref::rightPaneToolBarVisible, "RightPane", "ToolBarVisible", true},
    TBoolKey{TBoolPref::treeViewAutoExpand, "TreeView", "AutoExpand", false},
    TBoolKey{TBoolPref::treeViewFontBold, "TreeView", "FontBold", false},
    TBoolKey{TBoolPref::treeViewHotTrack, "TreeView", "HotTrack", false},
    TBoolKey{TBoolPref::treeViewToolBarVisible, "TreeView", "ToolBarVisible", true},
    TBoolKey{TBoolPref::transDetailsPanelClosed, "TransDetailsPanel", "PanelKeyClosed", false},
    TBoolKey{TBoolPref::budgetEntriesPanelClosed, "BudgetEntriesPanel", "PanelKeyClosed", false},
    TBoolKey{TBoolPref::listLeftChartRightSplitterClosed, "ListLeftChartRightFrame", "SplitterClosed", true},
    TBoolKey{TBoolPref::listLeftChartRightFinancialFreedomPanelClosed, "ListLeftChartRightFrame",
             "FinancialFreedomPanelKeyClosed", true},
    TBoolKey{TBoolPref::listTopChartBottomSplitterClosed, "ListTopChartBottomFrame", "SplitterClosed", true},
};

/// Where the main window's default bounds come from: the screen's work area.
enum class TFromWorkArea : std::uint8_t { none, left, top, width, height };

constexpr int intMin = std::numeric_limits<int>::min();
constexpr int intMax = std::numeric_limits<int>::max();
constexpr int word = 0xFFFF;
constexpr int byte = 0xFF;

struct TIntKey
{
    TIntPref pref;
    const char *section;
    const char *key;
    int defaultValue;
    int minValue = intMin;
    int maxValue = intMax;
    TFromWorkArea fromWorkArea = TFromWorkArea::none;
};

constexpr std::array intKeys{
    TIntKey{TIntPref::recentFilesCount, "General", "RecentFilesCount", 0, 0},
    TIntKey{TIntPref::splitFormHeight, "General", "SplitFormHeight", 377},
    TIntKey{TIntPref::defaultPeriodDynamicMonthsBack, "DefaultPeriod", "DynamicMonthsBack", 2, 0, word},
    TIntKey{TIntPref::defaultPeriodDynamicMonthsCount, "DefaultPeriod", "DynamicMonthsCount", 3, 0, word},
    TIntKey{TIntPref::defaultPeriodLengthType, "DefaultPeriod", "LengthType", 0, 0, byte},
    TIntKey{TIntPref::defaultPeriodOptionSelected, "DefaultPeriod", "OptionSelected", 2, 0, byte},
    TIntKey{TIntPref::mainFormLeft, "MainForm", "Left", 0, intMin, intMax, TFromWorkArea::left},
    TIntKey{TIntPref::mainFormTop, "MainForm", "Top", 0, intMin, intMax, TFromWorkArea::top},
    TIntKey{TIntPref::mainFormWidth, "MainForm", "Width", 0, intMin, intMax, TFromWorkArea::width},
    TIntKey{TIntPref::mainFormHeight, "MainForm", "Height", 0, intMin, intMax, TFromWorkArea::height},
    TIntKey{TIntPref::mainFormWindowState, "MainForm", "WindowState", 2, 0, 2},
    TIntKey{TIntPref::mainFormMainSplitterPos, "MainForm", "MainSplitterPosition", 185},
    TIntKey{TIntPref::treeViewColor, "TreeView", "Color", 0xDEE2EF},
    TIntKey{TIntPref::treeViewFontColor, "TreeView", "FontColor", 0x303F58},
    TIntKey{TIntPref::treeViewFontSize, "TreeView", "FontSize", 11},
    TIntKey{TIntPref::listViewFontSize, "ListView", "FontSize", 9},
    TIntKey{TIntPref::transDetailsPanelHeight, "TransDetailsPanel", "Height", 112},
    TIntKey{TIntPref::transDetailsPanelMainSplitterPos, "TransDetailsPanel", "MainSplitterPosition", 50},
    TIntKey{TIntPref::budgetEntriesPanelHeight, "BudgetEntriesPanel", "Height", 112},
    TIntKey{TIntPref::listLeftChartRightSplitterPos, "ListLeftChartRightFrame", "SplitterPosition", 50},
    TIntKey{TIntPref::listTopChartBottomSplitterPos, "ListTopChartBottomFrame", "SplitterPosition", 50},
};

struct TStringKey
{
    TStringPref pref;
    const char *section;
    const char *key;
    const char *defaultValue; // the short date format's comes from the system's
};

constexpr std::array stringKeys{
    TStringKey{TStringPref::backupLocation, "General", "BackupLocation", ""},
    TStringKey{TStringPref::defaultFileLocation, "General", "DefaultFileLocation", ""},
    TStringKey{TStringPref::shortDateFormat, "General", "ShortDateFormat", ""},
    TStringKey{TStringPref::transDetailsPanelColumnWidths, "TransDetailsPanel", "ColumnWidths", "40,90,170,72,100,"},
};

template <typename Table> constexpr bool inEnumOrder(const Table &table)
{
    for (std::size_t i = 0; i < table.size(); ++i)
        if (static_cast<std::size_t>(table[i].pref) != i)
            return false;
    return true;
}
static_assert(inEnumOrder(boolKeys) && boolKeys.size() == ord(TBoolPref::listTopChartBottomSplitterClosed) + 1);
static_assert(inEnumOrder(intKeys) && intKeys.size() == ord(TIntPref::listTopChartBottomSplitterPos) + 1);
static_assert(inEnumOrder(stringKeys) && stringKeys.size() == ord(TStringPref::transDetailsPanelColumnWidths) + 1);

const auto &keyOf(const auto &table, auto pref)
{
    return table[static_cast<std::size_t>(pref)];
}

/// The section of each list layout, in list-index order. The budget-entries list shares its
/// section with the budget-entries panel; their key names differ.
constexpr std::array<const char *, enumMax<TListIndex>() + 1> listSectionNames{
    "AccountListByName",   "AccountListByType",  "AccountListByCurrency", "SubAccountList",
    "IncomeExpensesList",  "BudgetActualList",   "BudgetSetupList",       "PayeeList",
    "MainTransList",       "AccountTransList",   "SubAccountTransList",   "CategoryTransList",
    "PayeeTransList",      "PendingTransList",   "ImportMappingList",     "TransScheduleList",
    "TransTemplateList",   "BudgetEntriesPanel",
};

QString listSection(TListIndex listIndex)
{
    return QString::fromLatin1(listSectionNames[static_cast<std::size_t>(listIndex)]);
}

QString fileKey(int index)
{
    return QStringLiteral("File") + QString::number(index);
}

/// Replaces the first occurrence only, case-sensitively.
void replaceFirst(QString &text, const QString &before, const QString &after)
{
    const qsizetype at = text.indexOf(before);
    if (at >= 0)
        text.replace(at, before.size(), after);
}

QString withoutTrailingSeparator(QString path)
{
    if (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace

QString TApplicationData::defaultShortDateFormat(const QString &systemFormat)
{
    QString format = systemFormat;
    format.replace(u'm', u'M');
    if (!format.contains(QStringLiteral("dd")))
        replaceFirst(format, QStringLiteral("d"), QStringLiteral("dd"));
    if (!format.contains(QStringLiteral("MM")))
        replaceFirst(format, QStringLiteral("M"), QStringLiteral("MM"));
    if (!format.contains(QStringLiteral("yyyy")))
        replaceFirst(format, QStringLiteral("yy"), QStringLiteral("yyyy"));
    if (format.contains(QStringLiteral("MMM"))) {
        replaceFirst(format, QStringLiteral("dd"), QStringLiteral("MM"));
        replaceFirst(format, QStringLiteral("MMM"), QStringLiteral("dd"));
    }
    // A locale without a numeric short date with separators (the C locale's "d MMM yyyy")
    // would leave the numbers run together with blanks: such dates are shown and typed in
    // ISO 8601.
    if (std::none_of(format.begin(), format.end(), [](QChar c) { return !c.isLetter() && !c.isSpace(); }))
        return QStringLiteral("yyyy-MM-dd");
    return format;
}

TApplicationData::TApplicationData(const QString &dataPath, const TFormatSettings &locale, const QRect &workArea,
                                   Questions &questions)
    : fDecimalSeparator(locale.decimalSeparator),
      fWorkArea(workArea),
      fQuestions(questions),
      fMemIniFile(QDir(dataPath).filePath(fileNameOnly))
{
    const auto &key = keyOf(stringKeys, TStringPref::shortDateFormat);
    fShortDateFormat = fMemIniFile.readString(QString::fromLatin1(key.section), QString::fromLatin1(key.key),
                                              defaultShortDateFormat(locale.shortDateFormat));
}

TApplicationData::~TApplicationData()
{
    try {
        writeFile();
    } catch (...) {
        // Shutdown goes on; the run's preference changes are lost as after any failed write.
    }
}

void TApplicationData::writeFile()
{
    const QString shownName = QDir::toNativeSeparators(fileName());
    const QString message = QStringLiteral("Unable to create '") + shownName
                            + QStringLiteral("'\r\n\nPlease report this error to the developer.");
    const QString folder = QFileInfo(fileName()).absolutePath();
    if (!QDir().mkpath(folder)) {
        fQuestions.error(message);
        return;
    }
    if (!fMemIniFile.updateFile())
        fQuestions.error(message);
}

bool TApplicationData::getBool(TBoolPref pref) const
{
    const auto &key = keyOf(boolKeys, pref);
    return fMemIniFile.readBool(QString::fromLatin1(key.section), QString::fromLatin1(key.key), key.defaultValue);
}

void TApplicationData::setBool(TBoolPref pref, bool value)
{
    const auto &key = keyOf(boolKeys, pref);
    fMemIniFile.writeBool(QString::fromLatin1(key.section), QString::fromLatin1(key.key), value);
}

int TApplicationData::intDefault(TIntPref pref) const
{
    const auto &key = keyOf(intKeys, pref);
    switch (key.fromWorkArea) {
    case TFromWorkArea::left: return fWorkArea.left();
    case TFromWorkArea::top: return fWorkArea.top();
    case TFromWorkArea::width: return fWorkArea.width();
    case TFromWorkArea::height: return fWorkArea.height();
    case TFromWorkArea::none: break;
    }
    return key.defaultValue;
}

int TApplicationData::getInt(TIntPref pref) const
{
    const auto &key = keyOf(intKeys, pref);
    const int defaultValue = intDefault(pref);
    const std::optional<QString> text = fMemIniFile.value(QString::fromLatin1(key.section), QString::fromLatin1(key.key));
    if (!text)
        return defaultValue;
    const std::optional<int> value = TIniFile::parseInteger(*text);
    if (!value || *value < key.minValue || *value > key.maxValue)
        return defaultValue;
    return *value;
}

void TApplicationData::setInt(TIntPref pref, int value)
{
    const auto &key = keyOf(intKeys, pref);
    fMemIniFile.writeInteger(QString::fromLatin1(key.section), QString::fromLatin1(key.key), value);
}

QString TApplicationData::getString(TStringPref pref) const
{
    if (pref == TStringPref::shortDateFormat)
        return fShortDateFormat;
    const auto &key = keyOf(stringKeys, pref);
    return fMemIniFile.readString(QString::fromLatin1(key.section), QString::fromLatin1(key.key),
                                  QString::fromLatin1(key.defaultValue));
}

void TApplicationData::setString(TStringPref pref, const QString &value)
{
    const auto &key = keyOf(stringKeys, pref);
    QString stored = value;
    if (pref == TStringPref::shortDateFormat) {
        fShortDateFormat = value;
    } else if (pref == TStringPref::backupLocation) {
        stored = withoutTrailingSeparator(value);
        if (!samePath(stored, getString(TStringPref::backupLocation))) {
            const int count = std::min(getInt(TIntPref::recentFilesCount), maxNumberOfRecentFiles);
            for (int i = 0; i < count; ++i)
                fMemIniFile.writeString(lastBackupSection, fileKey(i), never);
        }
    }
    fMemIniFile.writeString(QString::fromLatin1(key.section), QString::fromLatin1(key.key), stored);
}

TDate TApplicationData::backupTimeOf(const QString &text) const
{
    QString number = text;
    if (fDecimalSeparator != u'.')
        number.replace(fDecimalSeparator, u'.');
    // Only a time the books' calendar can hold: no words ("nan", "inf"), no blanks, years 1 to
    // 9999. Anything else reads as never backed up.
    Extended value = 0;
    constexpr Extended firstDay = -693593.0L; // 1 January of year 1
    constexpr Extended pastLastDay = 2958466.0L; // 1 January 10000
    const bool ok = tryStrToFloatVal(number, value) && value >= firstDay && value < pastLastDay;
    return ok ? TDate(static_cast<double>(value)) : TDate(-1.0);
}

QString TApplicationData::backupTimeText(TDate time) const
{
    QString text = QString::number(time.value(), 'g', 15);
    if (fDecimalSeparator != u'.')
        text.replace(u'.', fDecimalSeparator);
    return text;
}

TDate TApplicationData::lastBackupTime() const
{
    return backupTimeOf(fMemIniFile.readString(lastBackupSection, fileKey(0), never));
}

void TApplicationData::setLastBackupTime(TDate time)
{
    fMemIniFile.writeString(lastBackupSection, fileKey(0), backupTimeText(time));
}

void TApplicationData::addRecentFile(const QString &newFileName)
{
    const auto oldFiles = fMemIniFile.readSectionValues(recentFilesSection);
    const auto oldTimes = fMemIniFile.readSectionValues(lastBackupSection);
    fMemIniFile.eraseSection(recentFilesSection);
    fMemIniFile.eraseSection(lastBackupSection);

    fMemIniFile.writeString(recentFilesSection, fileKey(0), newFileName);
    fMemIniFile.writeString(lastBackupSection, fileKey(0), never);
    int n = 1;
    // The two sections pair by position; an entry whose time is missing has never been backed up.
    // Once the list is full the rest are only looked through for the new file, whose time
    // travels with it even from the last place.
    for (std::size_t i = 0; i < oldFiles.size(); ++i) {
        const QString &oldFile = oldFiles[i].second;
        const QString oldTime = i < oldTimes.size() ? oldTimes[i].second : never;
        if (samePath(oldFile, newFileName)) {
            fMemIniFile.writeString(lastBackupSection, fileKey(0), oldTime);
            continue;
        }
        if (n >= maxNumberOfRecentFiles)
            continue;
        fMemIniFile.writeString(recentFilesSection, fileKey(n), oldFile);
        fMemIniFile.writeString(lastBackupSection, fileKey(n), oldTime);
        ++n;
    }
    setInt(TIntPref::recentFilesCount, n);
}

QStringList TApplicationData::loadRecentFileNames() const
{
    QStringList names;
    const int count = std::min(getInt(TIntPref::recentFilesCount), maxNumberOfRecentFiles);
    for (int i = 0; i < count; ++i)
        names.append(getRecentFileAtIndex(i));
    return names;
}

QString TApplicationData::getRecentFileAtIndex(int index) const
{
    return fMemIniFile.readString(recentFilesSection, fileKey(index), QString());
}

QString TApplicationData::getListColumnIndexes(TListIndex listIndex, int columnCount) const
{
    QString defaultOrder;
    for (int i = 0; i < columnCount; ++i)
        defaultOrder += QString::number(i) + u',';
    return fMemIniFile.readString(listSection(listIndex), QStringLiteral("ColumnIndexes"), defaultOrder);
}

void TApplicationData::setListColumnIndexes(TListIndex listIndex, const QString &value)
{
    fMemIniFile.writeString(listSection(listIndex), QStringLiteral("ColumnIndexes"), value);
}

QString TApplicationData::getListColumnWidths(TListIndex listIndex, const QString &defaultWidths) const
{
    return fMemIniFile.readString(listSection(listIndex), QStringLiteral("ColumnWidths"), defaultWidths);
}

void TApplicationData::setListColumnWidths(TListIndex listIndex, const QString &value)
{
    fMemIniFile.writeString(listSection(listIndex), QStringLiteral("ColumnWidths"), value);
}

} // namespace orvella
