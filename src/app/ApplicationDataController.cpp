#include "ApplicationDataController.h"

#include "PeriodController.h"

#include "model/CommonUnit.h"
#include "platform/ProgramVersion.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <optional>
#include <stdexcept>

namespace orvella {
namespace {

const QString currenciesFileName = QStringLiteral("Currencies.txt");
const QString geoToCurrencyFileName = QStringLiteral("GeoToCurrencyCode.txt");

/// The lines of a text table beside the program; nullopt when it cannot be read.
std::optional<QStringList> readTable(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QStringList lines;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (!line.trimmed().isEmpty())
            lines.append(line);
    }
    return lines;
}

/// "Euro (EUR)": the code is the three characters before the last one.
QString codeOfLine(const QString &line) { return line.size() >= 4 ? line.mid(line.size() - 4, 3) : QString(); }

} // namespace

TApplicationDataController::TApplicationDataController(const TSetup &setup, Questions &questions, QObject *parent)
    : QObject(parent),
      fLocale(setup.locale),
      fTerritory(setup.territory),
      fDataPath(setup.dataPath),
      fApplicationPath(setup.applicationPath.endsWith(u'/') ? setup.applicationPath : setup.applicationPath + u'/')
{
    // The table is read before the store exists: a start that fails for want of it ends on the
    // fatal path, and the store would write the preferences file as it went.
    std::optional<QStringList> names = readTable(fApplicationPath + currenciesFileName);
    if (!names)
        throw std::runtime_error(QStringLiteral("Unable to read %1").arg(fApplicationPath + currenciesFileName).toStdString());
    fSupportedCcyNames = *names;
    fAppData = std::make_unique<TApplicationData>(fDataPath, fLocale, setup.workArea, questions);
    buildCurrencyMasks();
}

TApplicationDataController::~TApplicationDataController() = default;

void TApplicationDataController::setPeriodController(TPeriodController *period)
{
    fPeriod = period;
    copyDefaultPeriod();
}

void TApplicationDataController::copyDefaultPeriod()
{
    if (!fPeriod)
        return;
    fPeriod->setDefaultPeriodOptionSelected(defaultPeriodOptionSelected());
    fPeriod->setDefaultPeriodLengthType(defaultPeriodLengthType());
    fPeriod->setDefaultPeriodIsToCurrentMonth(defaultPeriodIsToCurrentMonth());
    fPeriod->setDefaultPeriodDynamicMonthsBack(defaultPeriodDynamicMonthsBack());
    fPeriod->setDefaultPeriodDynamicMonthsCount(defaultPeriodDynamicMonthsCount());
}

// Supported currencies ---------------------------------------------------------------------------

QString TApplicationDataController::currencyNameForCode(const QString &ccyCode) const
{
    for (const QString &line : fSupportedCcyNames)
        if (codeOfLine(line) == ccyCode)
            return line.left(line.size() - 6);
    return {};
}

int TApplicationDataController::defaultCurrencyIndex() const
{
    QString code = QStringLiteral("USD");
    // Each line of the table is "number,CODE", the number being the territory's value in Qt's
    // QLocale::Territory enumeration. A missing table leaves the default.
    if (fTerritory != QLocale::AnyTerritory) {
        const QString territory = QString::number(static_cast<int>(fTerritory));
        const std::optional<QStringList> lines = readTable(fApplicationPath + geoToCurrencyFileName);
        for (const QString &line : lines.value_or(QStringList())) {
            const qsizetype comma = line.indexOf(u',');
            if (comma >= 0 && line.left(comma) == territory) {
                code = line.mid(comma + 1, 3);
                break;
            }
        }
    }
    for (int i = 0; i < fSupportedCcyNames.size(); ++i)
        if (codeOfLine(fSupportedCcyNames[i]) == code)
            return i;
    return -1;
}

// Currency display masks ---------------------------------------------------------------------------

void TApplicationDataController::buildCurrencyMasks()
{
    const QString m = QStringLiteral("#,##0.") + QString(std::max(0, fLocale.currencyDecimals), u'0');
    if (negativeAmountParentheses()) {
        fCurrencyMask = m + QStringLiteral(";(") + m + u')';
        fCurrencyMaskWSWP = m + QStringLiteral(" ;(") + m + u')';
        fCurrencyMaskND = QStringLiteral("#,##0;(#,##0)");
        fCurrencyMaskNDWSWP = QStringLiteral("#,##0 ;(#,##0);#");
    } else {
        fCurrencyMask = m + QStringLiteral(";-") + m;
        fCurrencyMaskWSWP = fCurrencyMask;
        fCurrencyMaskND = QStringLiteral("#,##0;-#,##0");
        fCurrencyMaskNDWSWP = QStringLiteral("#,##0;-#,##0;#");
    }
    fCurrencyMaskNWZ = fCurrencyMask + QStringLiteral(";#");
    fCurrencyMaskNWZWSWP = fCurrencyMaskWSWP + QStringLiteral(";#");
    fCurrencyMaskQIF = m + QStringLiteral(";-") + m;
}

bool TApplicationDataController::negativeAmountParentheses() const
{
    return fAppData->getBool(TBoolPref::negativeAmountParentheses);
}

void TApplicationDataController::setNegativeAmountParentheses(bool value)
{
    fAppData->setBool(TBoolPref::negativeAmountParentheses, value);
    buildCurrencyMasks();
}

QString TApplicationDataController::fileVersion() const { return platform::fileVersion(); }

// Dates --------------------------------------------------------------------------------------------

QString TApplicationDataController::shortDateFormat() const { return fAppData->getString(TStringPref::shortDateFormat); }

void TApplicationDataController::setShortDateFormat(const QString &format)
{
    if (format == shortDateFormat())
        return;
    fAppData->setString(TStringPref::shortDateFormat, format);
    if (fPeriod)
        fPeriod->setShortDateFormat(format);
    emit shortDateFormatChanged(format);
}

QString TApplicationDataController::dateInShortDateFormat(TDate date) const
{
    return formatDateLiteralSeparators(shortDateFormat(), date, fLocale);
}

// Recent files -------------------------------------------------------------------------------------

void TApplicationDataController::addRecentFile(const QString &fileName)
{
    fAppData->addRecentFile(fileName);
    emit recentFilesChanged(loadRecentFileNames());
}

QStringList TApplicationDataController::loadRecentFileNames() const { return fAppData->loadRecentFileNames(); }

QString TApplicationDataController::recentFileAtIndex(int index) const { return fAppData->getRecentFileAtIndex(index); }

int TApplicationDataController::recentFilesCount() const { return static_cast<int>(loadRecentFileNames().size()); }

// Forwarded preferences ----------------------------------------------------------------------------

bool TApplicationDataController::autoGenerateScheduledTrans() const { return fAppData->getBool(TBoolPref::autoGenerateScheduledTrans); }
void TApplicationDataController::setAutoGenerateScheduledTrans(bool value) { fAppData->setBool(TBoolPref::autoGenerateScheduledTrans, value); }
bool TApplicationDataController::autoLoadMostRecentFile() const { return fAppData->getBool(TBoolPref::autoLoadMostRecentFile); }
void TApplicationDataController::setAutoLoadMostRecentFile(bool value) { fAppData->setBool(TBoolPref::autoLoadMostRecentFile, value); }
bool TApplicationDataController::autoSaveFiles() const { return fAppData->getBool(TBoolPref::autoSaveFiles); }
void TApplicationDataController::setAutoSaveFiles(bool value) { fAppData->setBool(TBoolPref::autoSaveFiles, value); }
bool TApplicationDataController::autoUpdateCurrencyRates() const { return fAppData->getBool(TBoolPref::autoUpdateCurrencyRates); }
void TApplicationDataController::setAutoUpdateCurrencyRates(bool value) { fAppData->setBool(TBoolPref::autoUpdateCurrencyRates, value); }

QString TApplicationDataController::backupLocation() const { return fAppData->getString(TStringPref::backupLocation); }
void TApplicationDataController::setBackupLocation(const QString &value) { fAppData->setString(TStringPref::backupLocation, value); }
QString TApplicationDataController::defaultFileLocation() const { return fAppData->getString(TStringPref::defaultFileLocation); }
void TApplicationDataController::setDefaultFileLocation(const QString &value) { fAppData->setString(TStringPref::defaultFileLocation, value); }
TDate TApplicationDataController::lastBackupTime() const { return fAppData->lastBackupTime(); }
void TApplicationDataController::setLastBackupTime(TDate time) { fAppData->setLastBackupTime(time); }

std::uint16_t TApplicationDataController::defaultPeriodDynamicMonthsBack() const
{
    return static_cast<std::uint16_t>(fAppData->getInt(TIntPref::defaultPeriodDynamicMonthsBack));
}

void TApplicationDataController::setDefaultPeriodDynamicMonthsBack(std::uint16_t months)
{
    fAppData->setInt(TIntPref::defaultPeriodDynamicMonthsBack, months);
    if (fPeriod)
        fPeriod->setDefaultPeriodDynamicMonthsBack(months);
}

std::uint16_t TApplicationDataController::defaultPeriodDynamicMonthsCount() const
{
    return static_cast<std::uint16_t>(fAppData->getInt(TIntPref::defaultPeriodDynamicMonthsCount));
}

void TApplicationDataController::setDefaultPeriodDynamicMonthsCount(std::uint16_t months)
{
    fAppData->setInt(TIntPref::defaultPeriodDynamicMonthsCount, months);
    if (fPeriod)
        fPeriod->setDefaultPeriodDynamicMonthsCount(months);
}

bool TApplicationDataController::defaultPeriodIsToCurrentMonth() const { return fAppData->getBool(TBoolPref::defaultPeriodIsToDate); }

void TApplicationDataController::setDefaultPeriodIsToCurrentMonth(bool value)
{
    fAppData->setBool(TBoolPref::defaultPeriodIsToDate, value);
    if (fPeriod)
        fPeriod->setDefaultPeriodIsToCurrentMonth(value);
}

std::uint8_t TApplicationDataController::defaultPeriodLengthType() const
{
    return static_cast<std::uint8_t>(fAppData->getInt(TIntPref::defaultPeriodLengthType));
}

void TApplicationDataController::setDefaultPeriodLengthType(std::uint8_t lengthType)
{
    fAppData->setInt(TIntPref::defaultPeriodLengthType, lengthType);
    if (fPeriod)
        fPeriod->setDefaultPeriodLengthType(lengthType);
}

std::uint8_t TApplicationDataController::defaultPeriodOptionSelected() const
{
    return static_cast<std::uint8_t>(fAppData->getInt(TIntPref::defaultPeriodOptionSelected));
}

void TApplicationDataController::setDefaultPeriodOptionSelected(std::uint8_t option)
{
    fAppData->setInt(TIntPref::defaultPeriodOptionSelected, option);
    if (fPeriod)
        fPeriod->setDefaultPeriodOptionSelected(option);
}

QString TApplicationDataController::listColumnIndexes(TListIndex listIndex, int columnCount) const
{
    return fAppData->getListColumnIndexes(listIndex, columnCount);
}

void TApplicationDataController::setListColumnIndexes(TListIndex listIndex, const QString &value)
{
    fAppData->setListColumnIndexes(listIndex, value);
}

QString TApplicationDataController::listColumnWidths(TListIndex listIndex, const QString &defaultWidths) const
{
    return fAppData->getListColumnWidths(listIndex, defaultWidths);
}

void TApplicationDataController::setListColumnWidths(TListIndex listIndex, const QString &value)
{
    fAppData->setListColumnWidths(listIndex, value);
}

int TApplicationDataController::listViewFontSize() const { return fAppData->getInt(TIntPref::listViewFontSize); }

void TApplicationDataController::setListViewFontSize(int points)
{
    if (points == listViewFontSize())
        return;
    fAppData->setInt(TIntPref::listViewFontSize, points);
    emit listViewFontSizeChanged(points);
}

int TApplicationDataController::splitFormHeight() const { return fAppData->getInt(TIntPref::splitFormHeight); }
void TApplicationDataController::setSplitFormHeight(int height) { fAppData->setInt(TIntPref::splitFormHeight, height); }

void TApplicationDataController::setTreeLook(TBoolPref pref, bool value)
{
    fAppData->setBool(pref, value);
    emit treeViewLookChanged();
}

void TApplicationDataController::setTreeLook(TIntPref pref, int value)
{
    fAppData->setInt(pref, value);
    emit treeViewLookChanged();
}

bool TApplicationDataController::treeViewAutoExpand() const { return fAppData->getBool(TBoolPref::treeViewAutoExpand); }
void TApplicationDataController::setTreeViewAutoExpand(bool value) { setTreeLook(TBoolPref::treeViewAutoExpand, value); }
int TApplicationDataController::treeViewColor() const { return fAppData->getInt(TIntPref::treeViewColor); }
void TApplicationDataController::setTreeViewColor(int color) { setTreeLook(TIntPref::treeViewColor, color); }
bool TApplicationDataController::treeViewFontBold() const { return fAppData->getBool(TBoolPref::treeViewFontBold); }
void TApplicationDataController::setTreeViewFontBold(bool value) { setTreeLook(TBoolPref::treeViewFontBold, value); }
int TApplicationDataController::treeViewFontColor() const { return fAppData->getInt(TIntPref::treeViewFontColor); }
void TApplicationDataController::setTreeViewFontColor(int color) { setTreeLook(TIntPref::treeViewFontColor, color); }
int TApplicationDataController::treeViewFontSize() const { return fAppData->getInt(TIntPref::treeViewFontSize); }
void TApplicationDataController::setTreeViewFontSize(int points) { setTreeLook(TIntPref::treeViewFontSize, points); }
bool TApplicationDataController::treeViewHotTrack() const { return fAppData->getBool(TBoolPref::treeViewHotTrack); }
void TApplicationDataController::setTreeViewHotTrack(bool value) { setTreeLook(TBoolPref::treeViewHotTrack, value); }

void TApplicationDataController::setMainToolBarVisible(bool visible) { fAppData->setBool(TBoolPref::mainToolBarVisible, visible); }
void TApplicationDataController::setRightPaneToolBarVisible(bool visible) { fAppData->setBool(TBoolPref::rightPaneToolBarVisible, visible); }
void TApplicationDataController::setTreeViewToolBarVisible(bool visible) { fAppData->setBool(TBoolPref::treeViewToolBarVisible, visible); }

} // namespace orvella
