#include "FileControllerKit.h"

#include "model/NameCompare.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace orvella;
using namespace orvella::test;

namespace {

QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    QTextStream in(&file);
    while (!in.atEnd())
        lines.append(in.readLine());
    return lines;
}

void writeLines(const QString &path, const QStringList &lines)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    file.write(lines.join(u'\n').toUtf8() + '\n');
}

/// Settings over a program folder of its own, with tables written by the test.
class SettingsTest : public ::testing::Test
{
protected:
    SettingsTest()
    {
        writeLines(fProgram.filePath(QStringLiteral("Currencies.txt")),
                   {QStringLiteral("Australian Dollar (AUD)"), QStringLiteral("Euro (EUR)"), QStringLiteral("US Dollar (USD)")});
        writeLines(fProgram.filePath(QStringLiteral("GeoToCurrencyCode.txt")),
                   {QString::number(static_cast<int>(QLocale::Australia)) + QStringLiteral(",AUD"),
                    QString::number(static_cast<int>(QLocale::Germany)) + QStringLiteral(",EUR"),
                    QString::number(static_cast<int>(QLocale::Japan)) + QStringLiteral(",JPY")});
    }

    std::unique_ptr<TApplicationDataController> make(QLocale::Territory territory = QLocale::UnitedStates,
                                                      int currencyDecimals = 2)
    {
        TApplicationDataController::TSetup setup;
        setup.dataPath = fData.path();
        setup.applicationPath = fProgram.path();
        setup.locale.currencyDecimals = currencyDecimals;
        setup.territory = territory;
        setup.workArea = QRect(0, 0, 1440, 900);
        return std::make_unique<TApplicationDataController>(setup, fQuestions);
    }

    QTemporaryDir fProgram;
    QTemporaryDir fData;
    ScriptedQuestions fQuestions;
};

} // namespace

TEST_F(SettingsTest, CurrencyMasksFollowTheDecimalsAndTheNegativeAmountStyle)
{
    struct Case
    {
        int decimals;
        bool parentheses;
        std::array<const char *, 7> masks; // mask, WSWP, NWZ, NWZWSWP, ND, NDWSWP, QIF
    };
    const Case cases[] = {
        {2, true, {"#,##0.00;(#,##0.00)", "#,##0.00 ;(#,##0.00)", "#,##0.00;(#,##0.00);#", "#,##0.00 ;(#,##0.00);#",
                   "#,##0;(#,##0)", "#,##0 ;(#,##0);#", "#,##0.00;-#,##0.00"}},
        {2, false, {"#,##0.00;-#,##0.00", "#,##0.00;-#,##0.00", "#,##0.00;-#,##0.00;#", "#,##0.00;-#,##0.00;#",
                    "#,##0;-#,##0", "#,##0;-#,##0;#", "#,##0.00;-#,##0.00"}},
        {0, true, {"#,##0.;(#,##0.)", "#,##0. ;(#,##0.)", "#,##0.;(#,##0.);#", "#,##0. ;(#,##0.);#", "#,##0;(#,##0)",
                   "#,##0 ;(#,##0);#", "#,##0.;-#,##0."}},
        {3, true, {"#,##0.000;(#,##0.000)", "#,##0.000 ;(#,##0.000)", "#,##0.000;(#,##0.000);#",
                   "#,##0.000 ;(#,##0.000);#", "#,##0;(#,##0)", "#,##0 ;(#,##0);#", "#,##0.000;-#,##0.000"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.decimals << " decimals, parentheses " << c.parentheses);
        auto settings = make(QLocale::UnitedStates, c.decimals);
        settings->setNegativeAmountParentheses(c.parentheses);
        const QString masks[] = {settings->currencyMask(),    settings->currencyMaskWSWP(),   settings->currencyMaskNWZ(),
                                 settings->currencyMaskNWZWSWP(), settings->currencyMaskND(), settings->currencyMaskNDWSWP(),
                                 settings->currencyMaskQIF()};
        for (std::size_t i = 0; i < 7; ++i)
            EXPECT_EQ(masks[i], QString::fromLatin1(c.masks[i])) << "mask " << i;
    }
}

TEST_F(SettingsTest, NegativeStyleChangeRebuildsTheMasksAndLeavesTheAnnouncementToItsCaller)
{
    auto settings = make();
    const QString parentheses = settings->currencyMaskNWZWSWP();
    QSignalSpy display(settings.get(), &TApplicationDataController::displayFormatChanged);
    settings->setNegativeAmountParentheses(false);
    EXPECT_EQ(settings->currencyMask(), QStringLiteral("#,##0.00;-#,##0.00"));
    settings->setNegativeAmountParentheses(true);
    EXPECT_EQ(settings->currencyMaskNWZWSWP(), parentheses);
    // The preferences dialog announces once for all the formats it applied.
    EXPECT_EQ(display.count(), 0);
    settings->announceDisplayFormatChanged();
    EXPECT_EQ(display.count(), 1);
}

TEST_F(SettingsTest, CurrencyNameForCodeIsTheLineWithoutItsCode)
{
    auto settings = make();
    EXPECT_EQ(settings->currencyNameForCode(QStringLiteral("EUR")), QStringLiteral("Euro"));
    EXPECT_EQ(settings->currencyNameForCode(QStringLiteral("USD")), QStringLiteral("US Dollar"));
    EXPECT_EQ(settings->currencyNameForCode(QStringLiteral("GBP")), QString());
    EXPECT_EQ(settings->currencyNameForCode(QStringLiteral("eur")), QString());
    EXPECT_EQ(settings->supportedCcyNames().size(), 3);
}

TEST_F(SettingsTest, DefaultCurrencyIsTheTerritorysElseUSDollars)
{
    struct Case
    {
        QLocale::Territory territory;
        int expected;
    };
    const Case cases[] = {
        {QLocale::Australia, 0},
        {QLocale::Germany, 1},
        {QLocale::UnitedStates, 2},     // not in the table
        {QLocale::AnyTerritory, 2},     // no territory known
        {QLocale::Japan, -1},           // in the table, but not a supported currency
    };
    for (const Case &c : cases)
        EXPECT_EQ(make(c.territory)->defaultCurrencyIndex(), c.expected) << c.territory;

    ASSERT_TRUE(QFile::remove(fProgram.filePath(QStringLiteral("GeoToCurrencyCode.txt"))));
    EXPECT_EQ(make(QLocale::Germany)->defaultCurrencyIndex(), 2);

    writeLines(fProgram.filePath(QStringLiteral("Currencies.txt")), {QStringLiteral("Euro (EUR)")});
    EXPECT_EQ(make(QLocale::UnitedStates)->defaultCurrencyIndex(), -1);
}

TEST_F(SettingsTest, WithoutTheCurrencyTableTheProgramCannotStart)
{
    ASSERT_TRUE(QFile::remove(fProgram.filePath(QStringLiteral("Currencies.txt"))));
    EXPECT_THROW(make(), std::runtime_error);
    // The start ends on the fatal path, which writes nothing.
    EXPECT_FALSE(QFileInfo::exists(QDir(fData.path()).filePath(QStringLiteral("AppPreferences.ini"))));
}

TEST_F(SettingsTest, ShortDateFormatGoesToThePeriodOnlyWhenItChanges)
{
    auto settings = make();
    TFormatSettings locale;
    TPeriodController period([] { return TDate::fromYmd(2024, 5, 15); }, locale);
    settings->setPeriodController(&period);
    QSignalSpy format(settings.get(), &TApplicationDataController::shortDateFormatChanged);
    QSignalSpy caption(&period, &TPeriodController::periodCaptionChanged);

    settings->setShortDateFormat(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(period.shortDateFormat(), QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(format.count(), 1);
    const auto captions = caption.count();
    EXPECT_GT(captions, 0);

    settings->setShortDateFormat(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(format.count(), 1);
    EXPECT_EQ(caption.count(), captions);

    // The separators of the format stand as written, whatever the locale's date separator.
    EXPECT_EQ(settings->dateInShortDateFormat(TDate::fromYmd(2024, 3, 5)), QStringLiteral("05.03.2024"));
    settings->setShortDateFormat(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(settings->dateInShortDateFormat(TDate::fromYmd(2024, 3, 5)), QStringLiteral("2024-03-05"));
}

TEST_F(SettingsTest, DefaultPeriodPreferencesReachThePeriodController)
{
    auto settings = make();
    TFormatSettings locale;
    TPeriodController period([] { return TDate::fromYmd(2024, 5, 15); }, locale);
    settings->setDefaultPeriodOptionSelected(1); // the current month
    settings->setPeriodController(&period);
    period.selectPeriod(TPeriodSelection::psDefault, false);
    EXPECT_EQ(period.startDate(), TDate::fromYmd(2024, 5, 1));

    settings->setDefaultPeriodOptionSelected(0);
    settings->setDefaultPeriodLengthType(2); // the current quarter
    period.selectPeriod(TPeriodSelection::psDefault, false);
    EXPECT_EQ(period.startDate(), TDate::fromYmd(2024, 4, 1));
    EXPECT_EQ(settings->defaultPeriodLengthType(), 2);
}

TEST_F(SettingsTest, RecentFilesAreAnnouncedNewestFirst)
{
    auto settings = make();
    QSignalSpy recent(settings.get(), &TApplicationDataController::recentFilesChanged);
    settings->addRecentFile(fData.filePath(QStringLiteral("a.ovl")));
    settings->addRecentFile(fData.filePath(QStringLiteral("b.ovl")));
    ASSERT_EQ(recent.count(), 2);
    const QStringList expected{fData.filePath(QStringLiteral("b.ovl")), fData.filePath(QStringLiteral("a.ovl"))};
    EXPECT_EQ(recent.last().at(0).toStringList(), expected);
    EXPECT_EQ(settings->recentFilesCount(), 2);
    EXPECT_EQ(settings->recentFileAtIndex(1), expected[1]);
}

TEST_F(SettingsTest, ViewSettingsAnnounceOnlyRealChanges)
{
    auto settings = make();
    QSignalSpy font(settings.get(), &TApplicationDataController::listViewFontSizeChanged);
    QSignalSpy tree(settings.get(), &TApplicationDataController::treeViewLookChanged);
    const int size = settings->listViewFontSize();
    settings->setListViewFontSize(size);
    settings->setListViewFontSize(size + 2);
    EXPECT_EQ(font.count(), 1);
    EXPECT_EQ(settings->listViewFontSize(), size + 2);
    settings->setTreeViewFontBold(!settings->treeViewFontBold());
    settings->setTreeViewColor(0x00FFEEDD);
    EXPECT_EQ(tree.count(), 2);
    EXPECT_EQ(settings->treeViewColor(), 0x00FFEEDD);
}

TEST_F(SettingsTest, PreferencesAreWrittenWhenTheSettingsGo)
{
    make()->setAutoSaveFiles(true);
    EXPECT_TRUE(make()->autoSaveFiles());
}

// The program's own tables -----------------------------------------------------------------------

TEST(CurrencyTables, EveryTerritoryMapsToASupportedCurrencyAndTheListIsInNameOrder)
{
    const QStringList currencies = readLines(QDir(programFolder()).filePath(QStringLiteral("Currencies.txt")));
    const QStringList territories = readLines(QDir(programFolder()).filePath(QStringLiteral("GeoToCurrencyCode.txt")));
    ASSERT_GT(currencies.size(), 150);

    QSet<QString> codes;
    for (int i = 0; i < currencies.size(); ++i) {
        const QString &line = currencies[i];
        ASSERT_TRUE(line.size() > 6 && line.endsWith(u')') && line[line.size() - 6] == u' ' && line[line.size() - 5] == u'(')
            << line.toStdString();
        EXPECT_FALSE(codes.contains(line.mid(line.size() - 4, 3))) << line.toStdString();
        codes.insert(line.mid(line.size() - 4, 3));
        // The file's currencies are kept in name order, and the currencies dialog walks both
        // lists side by side.
        if (i > 0) {
            EXPECT_LT(compareText(currencies[i - 1], line), 0) << line.toStdString();
        }
    }
    for (const char *code : {"USD", "EUR", "GBP", "JPY", "CHF", "AUD", "CAD", "INR", "CNY", "ZAR"})
        EXPECT_TRUE(codes.contains(QString::fromLatin1(code))) << code;

    QSet<int> mapped;
    for (const QString &line : territories) {
        const QStringList parts = line.split(u',');
        ASSERT_EQ(parts.size(), 2) << line.toStdString();
        bool ok = false;
        const int territory = parts[0].toInt(&ok);
        ASSERT_TRUE(ok) << line.toStdString();
        EXPECT_TRUE(codes.contains(parts[1])) << line.toStdString();
        mapped.insert(territory);
    }
    // Every territory with a currency of its own is in the table.
    const QMetaEnum all = QMetaEnum::fromType<QLocale::Territory>();
    for (int i = 0; i < all.keyCount(); ++i) {
        const auto territory = static_cast<QLocale::Territory>(all.value(i));
        if (territory == QLocale::AnyTerritory)
            continue;
        for (const QLocale &locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, territory)) {
            if (!locale.currencySymbol(QLocale::CurrencyIsoCode).isEmpty()) {
                EXPECT_TRUE(mapped.contains(all.value(i))) << all.key(i);
                break;
            }
        }
    }
}

TEST(CurrencyTables, AnAmericanUserIsOfferedUSDollars)
{
    FileControllerKit kit;
    const int index = kit.settings->defaultCurrencyIndex();
    ASSERT_GE(index, 0);
    EXPECT_EQ(kit.settings->supportedCcyNames().at(index), QStringLiteral("US Dollar (USD)"));
}
