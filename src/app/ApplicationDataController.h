#pragma once

#include "AppData.h"

#include "model/CommonTypes.h"
#include "model/Date.h"
#include "model/FormatSettings.h"

#include <QLocale>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace orvella {

class Questions;
class TPeriodController;

/// The program's settings: every preference of the store, read and written through here, and
/// what the store does not hold: the program and data folders, the supported currencies, the
/// user's default local currency, the currency display masks, dates in the user's short date
/// format and the recent files. Settings that change what is on screen announce it, and the
/// windows follow.
class TApplicationDataController : public QObject
{
    Q_OBJECT

public:
    struct TSetup
    {
        /// Folder of "AppPreferences.ini" (usually `applicationDataPath()`).
        QString dataPath;
        /// Folder of the program's tables ("Currencies.txt", "GeoToCurrencyCode.txt", ...).
        QString applicationPath;
        /// The user's locale: currency decimals, separators, the system's short date format.
        TFormatSettings locale;
        /// The system locale's territory, which picks the default local currency.
        QLocale::Territory territory = QLocale::AnyTerritory;
        /// The screen's work area, which gives the main window's default bounds.
        QRect workArea;
    };

    /// Loads the preferences, the supported currencies and builds the currency masks. Throws
    /// `std::runtime_error` when "Currencies.txt" cannot be read: the program cannot run without it.
    TApplicationDataController(const TSetup &setup, Questions &questions, QObject *parent = nullptr);
    /// Frees the store, which writes the preferences file.
    ~TApplicationDataController() override;

    /// The store itself, for the windows that keep their layout in it.
    TApplicationData &appData() { return *fAppData; }
    const TFormatSettings &locale() const { return fLocale; }

    QString applicationDataPath() const { return fDataPath; }
    /// With a trailing separator.
    QString applicationPath() const { return fApplicationPath; }

    /// The period controller that applies the user's default period: the stored values are
    /// copied into it now, and every later write of them follows.
    void setPeriodController(TPeriodController *period);

    // Supported currencies -------------------------------------------------------------------

    /// The lines of "Currencies.txt" in file order, each "Name (COD)".
    const QStringList &supportedCcyNames() const { return fSupportedCcyNames; }
    /// The name of the first supported currency with exactly that code; empty when none has it.
    QString currencyNameForCode(const QString &ccyCode) const;
    /// The supported currency of the user's territory, else of "USD"; -1 when neither is there.
    int defaultCurrencyIndex() const;

    // Currency display masks -----------------------------------------------------------------

    const QString &currencyMask() const { return fCurrencyMask; }
    const QString &currencyMaskWSWP() const { return fCurrencyMaskWSWP; }
    const QString &currencyMaskNWZ() const { return fCurrencyMaskNWZ; }
    const QString &currencyMaskNWZWSWP() const { return fCurrencyMaskNWZWSWP; }
    const QString &currencyMaskND() const { return fCurrencyMaskND; }
    const QString &currencyMaskNDWSWP() const { return fCurrencyMaskNDWSWP; }
    const QString &currencyMaskQIF() const { return fCurrencyMaskQIF; }

    // Dates ----------------------------------------------------------------------------------

    QString shortDateFormat() const;
    /// A different format is stored, handed to the period controller and announced.
    void setShortDateFormat(const QString &format);
    /// The date in the short date format, its "-", "." and "/" shown as written.
    QString dateInShortDateFormat(TDate date) const;

    // Recent files ---------------------------------------------------------------------------

    /// Puts the file at the top of the recent files and announces the new list.
    void addRecentFile(const QString &fileName);
    QStringList loadRecentFileNames() const;
    QString recentFileAtIndex(int index) const;
    int recentFilesCount() const;

    // Forwarded preferences ------------------------------------------------------------------

    bool autoGenerateScheduledTrans() const;
    void setAutoGenerateScheduledTrans(bool value);
    bool autoLoadMostRecentFile() const;
    void setAutoLoadMostRecentFile(bool value);
    bool autoSaveFiles() const;
    void setAutoSaveFiles(bool value);
    bool autoUpdateCurrencyRates() const;
    void setAutoUpdateCurrencyRates(bool value);

    QString backupLocation() const;
    void setBackupLocation(const QString &value);
    QString defaultFileLocation() const;
    void setDefaultFileLocation(const QString &value);
    /// Backup time of the most recent file; -1 means never.
    TDate lastBackupTime() const;
    void setLastBackupTime(TDate time);

    /// A write rebuilds every currency mask; the views show it once `displayFormatChanged` is
    /// announced.
    bool negativeAmountParentheses() const;
    void setNegativeAmountParentheses(bool value);
    /// Asks the windows to show amounts and dates anew, after a change of the date format or of
    /// the negative-amount style.
    void announceDisplayFormatChanged() { emit displayFormatChanged(); }

    /// The running program's version, four numbers ("4.0.5.0").
    QString fileVersion() const;

    // The user's default period; a write is copied into the period controller at once.
    std::uint16_t defaultPeriodDynamicMonthsBack() const;
    void setDefaultPeriodDynamicMonthsBack(std::uint16_t months);
    std::uint16_t defaultPeriodDynamicMonthsCount() const;
    void setDefaultPeriodDynamicMonthsCount(std::uint16_t months);
    bool defaultPeriodIsToCurrentMonth() const;
    void setDefaultPeriodIsToCurrentMonth(bool value);
    std::uint8_t defaultPeriodLengthType() const;
    void setDefaultPeriodLengthType(std::uint8_t lengthType);
    std::uint8_t defaultPeriodOptionSelected() const;
    void setDefaultPeriodOptionSelected(std::uint8_t option);

    /// A list's column order and widths as stored (each entry followed by ",").
    QString listColumnIndexes(TListIndex listIndex, int columnCount) const;
    void setListColumnIndexes(TListIndex listIndex, const QString &value);
    QString listColumnWidths(TListIndex listIndex, const QString &defaultWidths) const;
    void setListColumnWidths(TListIndex listIndex, const QString &value);

    /// Points; a changed size is stored and announced.
    int listViewFontSize() const;
    void setListViewFontSize(int points);

    int splitFormHeight() const;
    void setSplitFormHeight(int height);

    // The tree's look; a changed value is stored and announced.
    bool treeViewAutoExpand() const;
    void setTreeViewAutoExpand(bool value);
    /// $00BBGGRR.
    int treeViewColor() const;
    void setTreeViewColor(int color);
    bool treeViewFontBold() const;
    void setTreeViewFontBold(bool value);
    /// $00BBGGRR.
    int treeViewFontColor() const;
    void setTreeViewFontColor(int color);
    int treeViewFontSize() const;
    void setTreeViewFontSize(int points);
    bool treeViewHotTrack() const;
    void setTreeViewHotTrack(bool value);

    // Stored only: the window shows or hides its bars itself.
    void setMainToolBarVisible(bool visible);
    void setRightPaneToolBarVisible(bool visible);
    void setTreeViewToolBarVisible(bool visible);

signals:
    /// The recent files changed, newest first: the recent-files menus are rebuilt from them.
    void recentFilesChanged(const QStringList &fileNames);
    /// The short date format changed: dates on screen (chart axes included) take it.
    void shortDateFormatChanged(const QString &format);
    /// Amounts or dates are to be shown anew: the current view is refreshed.
    void displayFormatChanged();
    void listViewFontSizeChanged(int points);
    /// One of the tree's look settings changed.
    void treeViewLookChanged();

private:
    void buildCurrencyMasks();
    void copyDefaultPeriod();
    void setTreeLook(TBoolPref pref, bool value);
    void setTreeLook(TIntPref pref, int value);

    TFormatSettings fLocale;
    QLocale::Territory fTerritory;
    QString fDataPath;
    QString fApplicationPath;
    TPeriodController *fPeriod = nullptr;

    std::unique_ptr<TApplicationData> fAppData;
    QString fCurrencyMask;
    QString fCurrencyMaskND;
    QString fCurrencyMaskNDWSWP;
    QString fCurrencyMaskNWZ;
    QString fCurrencyMaskNWZWSWP;
    QString fCurrencyMaskQIF;
    QString fCurrencyMaskWSWP;
    QStringList fSupportedCcyNames;
};

} // namespace orvella
