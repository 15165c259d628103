#pragma once

#include "IniFile.h"

#include "model/CommonTypes.h"
#include "model/Date.h"
#include "model/FormatSettings.h"

#include <QRect>
#include <QString>
#include <QStringList>

namespace orvella {

class Questions;

/// The Boolean preferences, each one key of the preferences file.
enum class TBoolPref : std::uint8_t {
    autoGenerateScheduledTrans,
    autoLoadMostRecentFile,
    autoSaveFiles,
    autoUpdateCurrencyRates,
    negativeAmountParentheses,
    defaultPeriodIsToDate,
    mainToolBarVisible,
    statusBarVisible,
    rightPaneToolBarVisible,
    treeViewAutoExpand,
    treeViewFontBold,
    treeViewHotTrack,
    treeViewToolBarVisible,
    transDetailsPanelClosed,
    budgetEntriesPanelClosed,
    listLeftChartRightSplitterClosed,
    listLeftChartRightFinancialFreedomPanelClosed,
    listTopChartBottomSplitterClosed,
};

/// The whole-number preferences. Colours are $00BBGGRR values; the default-period values and the
/// window state are range-checked when read.
enum class TIntPref : std::uint8_t {
    recentFilesCount,
    splitFormHeight,
    defaultPeriodDynamicMonthsBack,  // 16-bit unsigned
    defaultPeriodDynamicMonthsCount, // 16-bit unsigned
    defaultPeriodLengthType,         // 8-bit unsigned: 0 year, 1 half-year, 2 quarter
    defaultPeriodOptionSelected,     // 8-bit unsigned: 0 year/half/quarter, 1 month, 2 dynamic, 3 none
    mainFormLeft,
    mainFormTop,
    mainFormWidth,
    mainFormHeight,
    mainFormWindowState, // 0 normal, 1 minimised, 2 maximised
    mainFormMainSplitterPos,
    treeViewColor,
    treeViewFontColor,
    treeViewFontSize,
    listViewFontSize,
    transDetailsPanelHeight,
    transDetailsPanelMainSplitterPos, // percent
    budgetEntriesPanelHeight,
    listLeftChartRightSplitterPos,    // percent
    listTopChartBottomSplitterPos,    // percent
};

enum class TStringPref : std::uint8_t {
    backupLocation,
    defaultFileLocation,
    shortDateFormat,
    transDetailsPanelColumnWidths,
};

/// The user's preferences and window layout, kept from one run to the next in
/// "AppPreferences.ini". The file is read whole when the store is created and written back whole
/// when it is destroyed; in between everything works on the copy in memory, so a run that ends
/// without an orderly shutdown keeps none of its changes. A missing file, section or key, or a
/// value that does not read, gives the key's built-in default.
class TApplicationData
{
public:
    static constexpr int maxNumberOfRecentFiles = 5;

    /// Loads `dataPath`/AppPreferences.ini when it exists. The locale gives the system's short
    /// date format, from which the default date format is derived, and the decimal separator of
    /// stored times; the work area gives the main window's default bounds. Failures at the final
    /// write are reported through `questions`.
    TApplicationData(const QString &dataPath, const TFormatSettings &locale, const QRect &workArea,
                     Questions &questions);
    /// Writes the file, creating its folder first.
    ~TApplicationData();

    TApplicationData(const TApplicationData &) = delete;
    TApplicationData &operator=(const TApplicationData &) = delete;

    QString fileName() const { return fMemIniFile.fileName(); }

    bool getBool(TBoolPref pref) const;
    void setBool(TBoolPref pref, bool value);
    int getInt(TIntPref pref) const;
    void setInt(TIntPref pref, int value);
    /// The short date format is read once at creation and answered from then on; a new backup
    /// location loses its trailing separator and, when it names another folder, makes every
    /// recent file due for a backup.
    QString getString(TStringPref pref) const;
    void setString(TStringPref pref, const QString &value);

    /// The last backup time of the most recent file (the open one); -1 means never.
    TDate lastBackupTime() const;
    void setLastBackupTime(TDate time);

    /// Puts the file at the top of the recent files, newest first, at most five, each file
    /// keeping its last backup time.
    void addRecentFile(const QString &newFileName);
    QStringList loadRecentFileNames() const;
    QString getRecentFileAtIndex(int index) const;

    /// A list's column order (table indexes, each followed by ","), by default 0 to n - 1 for a
    /// list of `columnCount` columns, and its widths in that order, by default the list's own.
    /// Stored values are answered as stored.
    QString getListColumnIndexes(TListIndex listIndex, int columnCount) const;
    void setListColumnIndexes(TListIndex listIndex, const QString &value);
    QString getListColumnWidths(TListIndex listIndex, const QString &defaultWidths) const;
    void setListColumnWidths(TListIndex listIndex, const QString &value);

    /// The default short date format made from the system's: month letters in capitals, day and
    /// month in two digits, the year in four, and a named month replaced by its number.
    static QString defaultShortDateFormat(const QString &systemFormat);

private:
    void writeFile();
    TDate backupTimeOf(const QString &text) const;
    QString backupTimeText(TDate time) const;
    int intDefault(TIntPref pref) const;

    QChar fDecimalSeparator;
    QRect fWorkArea;
    Questions &fQuestions;
    TIniFile fMemIniFile;
    QString fShortDateFormat;
};

} // namespace orvella
