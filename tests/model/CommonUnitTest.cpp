#include "model/CommonUnit.h"
#include "model/Names.h"
#include "support/ScriptedQuestions.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace orvella;
using orvella::test::ScriptedQuestions;

namespace {

TFormatSettings usSettings() { return TFormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
TFormatSettings deSettings() { return TFormatSettings::fromLocale(QLocale(QLocale::German, QLocale::Germany)); }

Money raw(std::int64_t r) { return Money::fromRaw(r); }

} // namespace

TEST(FormatSettings, ReadsTheLocale)
{
    const TFormatSettings us = usSettings();
    EXPECT_EQ(us.currencyDecimals, 2);
    EXPECT_EQ(us.decimalSeparator, u'.');
    EXPECT_EQ(us.thousandSeparator, u',');
    EXPECT_EQ(us.longMonthNames.at(0), u"January"_qs);
    EXPECT_EQ(us.longDayNames.at(0), u"Sunday"_qs);
    const TFormatSettings de = deSettings();
    EXPECT_EQ(de.currencyDecimals, 2);
    EXPECT_EQ(de.decimalSeparator, u',');
    EXPECT_EQ(de.thousandSeparator, u'.');
    EXPECT_EQ(de.dateSeparator, u'.');
    EXPECT_EQ(de.longMonthNames.at(2), u"März"_qs);
    EXPECT_EQ(TFormatSettings::fromLocale(QLocale(QLocale::Japanese, QLocale::Japan)).currencyDecimals, 0);
}

TEST(CommonUnit, StrToAmountUnderTwoLocales)
{
    struct Case { const char16_t *text; bool german; bool ok; std::int64_t raw; };
    const Case cases[] = {
        {u"1,234.56", false, true, 12345600},
        {u"1.234,56", true, true, 12345600},
        {u"-0.5", false, true, -5000},
        {u"+7", false, true, 70000},
        {u"1.23456", false, true, 12346},   // four decimals kept, no rounding to currency
        {u"0.00005", false, true, 0},       // a tie goes to even
        {u"0.00015", false, true, 2},
        {u"0.000151", false, true, 2},
        {u"-0.00025", false, true, -2},
        {u"1e3", false, true, 10000000},
        {u"2.5E-2", false, true, 250},
        {u".5", false, true, 5000},
        {u"5.", false, true, 50000},
        {u"922337203685477.5807", false, true, INT64_MAX},
        {u"922337203685477.5808", false, false, 0},
        {u"1e30", false, false, 0},
        {u"1e99999999999", false, false, 0},
        {u"0e99999999999", false, true, 0},
        {u"nan", false, false, 0},
        {u"inf", false, false, 0},
        {u"0x10", false, false, 0},
        {u" 12", false, false, 0},
        {u"12 ", false, false, 0},
        {u"", false, false, 0},
        {u"-", false, false, 0},
        {u"1e", false, false, 0},
        {u"abc", false, false, 0},
        {u"1.2.3", false, false, 0},
        {u"1,5", true, true, 15000},
        {u"1.5", true, true, 150000}, // the German thousands separator is dropped first
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const TFormatSettings settings = c.german ? deSettings() : usSettings();
        Money amount = raw(-99);
        EXPECT_EQ(tryStrToAmount(text, amount, settings), c.ok) << text.toStdString();
        if (c.ok) {
            EXPECT_EQ(amount, raw(c.raw)) << text.toStdString();
            EXPECT_EQ(strToAmount(text, settings), raw(c.raw));
        } else {
            EXPECT_EQ(amount, raw(-99)) << "unchanged on failure: " << text.toStdString();
            EXPECT_THROW(strToAmount(text, settings), EConvertError) << text.toStdString();
        }
    }
}

TEST(CommonUnit, FloatAndWholeNumbersIgnoreTheLocale)
{
    struct Case { const char16_t *text; bool floatOk; double value; bool intOk; int whole; };
    const Case cases[] = {
        {u"42", true, 42, true, 42},
        {u"42.0", true, 42, true, 42},
        {u"42.5", true, 42.5, false, 42},
        {u"007", true, 7, true, 7},
        {u"7.000", true, 7, true, 7},
        {u"-3.9", true, -3.9, false, -3},
        {u"+1e2", true, 100, true, 100},
        {u"2147483647", true, 2147483647.0, true, 2147483647},
        {u"2147483648", true, 2147483648.0, false, 0},
        {u"1,5", false, 0, false, 0},
        {u"12 ", false, 0, false, 0},
        {u"CHECK#", false, 0, false, 0},
        {u"inf", false, 0, false, 0},
        {u"nan", false, 0, false, 0},
        {u"0x1A", false, 0, false, 0},
        {u"1e99999", false, 0, false, 0},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        Extended value = 0;
        EXPECT_EQ(tryStrToFloatVal(text, value), c.floatOk) << text.toStdString();
        if (c.floatOk) {
            EXPECT_NEAR(static_cast<double>(value), c.value, 1e-9) << text.toStdString();
        }
        int whole = -1;
        const bool intOk = tryStrToIntExact(text, whole);
        EXPECT_EQ(intOk, c.intOk) << text.toStdString();
        if (c.intOk) {
            EXPECT_EQ(whole, c.whole) << text.toStdString();
        }
    }
    int whole = 0;
    EXPECT_FALSE(tryStrToIntExact(u"42.5"_qs, whole));
    EXPECT_EQ(whole, 42) << "the truncated value is still handed back";
    Extended big = 0;
    EXPECT_TRUE(tryStrToFloatVal(u"1e400"_qs, big)) << "fits an Extended though not a double";
    EXPECT_GT(big, 1e300L);
}

TEST(CommonUnit, FormatRate)
{
    EXPECT_EQ(formatRate(1.1L, usSettings()), u"1.100000"_qs);
    EXPECT_EQ(formatRate(0.0000005L, usSettings()), u"0.000001"_qs);
    EXPECT_EQ(formatRate(1234.5678912L, usSettings()), u"1234.567891"_qs);
    EXPECT_EQ(formatRate(0.88L, deSettings()), u"0,880000"_qs);
}

TEST(CommonUnit, IncMonthKeepEnd)
{
    struct Case { QDate from; int months; bool keepEnd; QDate expected; };
    const Case cases[] = {
        {{2024, 1, 31}, 1, false, {2024, 2, 29}},
        {{2023, 1, 31}, 1, true, {2023, 2, 28}},
        {{2023, 2, 28}, 1, true, {2023, 3, 31}},
        {{2023, 2, 28}, 1, false, {2023, 3, 28}},
        {{2024, 4, 30}, 1, true, {2024, 5, 31}},
        {{2024, 4, 30}, 1, false, {2024, 5, 30}},
        {{2024, 1, 15}, -14, false, {2022, 11, 15}},
        {{2024, 2, 29}, 12, false, {2025, 2, 28}},
        {{2023, 3, 31}, -1, true, {2023, 2, 28}},
        {{2023, 11, 30}, 1, true, {2023, 12, 31}},
        {{2023, 12, 15}, 1, false, {2024, 1, 15}},
        {{2024, 1, 15}, -1, false, {2023, 12, 15}},
        {{2024, 12, 31}, -12, true, {2023, 12, 31}},
    };
    for (const Case &c : cases) {
        const TDate from(TDate::fromQDate(c.from).value() + 0.5); // the time of day is dropped
        EXPECT_EQ(incMonthKeepEnd(c.months, c.keepEnd, from).toQDate(), c.expected)
            << c.from.toString(Qt::ISODate).toStdString() << " + " << c.months;
    }
}

TEST(CommonUnit, MonthEndDate)
{
    struct Case { int month; int year; int kind; QDate expected; };
    const Case cases[] = {
        {2, 2024, 1, {2024, 2, 29}}, {2, 2024, 2, {2024, 2, 28}}, {2, 2024, 3, {2024, 2, 27}},
        {12, 2023, 4, {2023, 12, 28}}, {12, 2023, 1, {2023, 12, 31}},
        {9, 2023, 5, {2023, 9, 29}},   // the 30th is a Saturday
        {12, 2023, 5, {2023, 12, 29}}, // the 31st is a Sunday
        {1, 2024, 5, {2024, 1, 31}},
        {2, 2023, 6, {2023, 2, 28}}, {4, 2023, 6, {2023, 4, 30}}, {5, 2023, 6, {2023, 5, 30}},
        {2, 2024, 7, {2024, 2, 29}}, {2, 2023, 7, {2023, 2, 28}}, {3, 2023, 9, {2023, 3, 29}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(monthEndDate(c.month, c.year, c.kind).toQDate(), c.expected) << c.month << "/" << c.year << " kind " << c.kind;
    EXPECT_EQ(monthEndDateOf(1, TDate::fromYmd(2024, 2, 10)).toQDate(), QDate(2024, 2, 29));
}

TEST(CommonUnit, FormatDateTimeUnderTwoLocales)
{
    const TDate date(TDate::fromYmd(2024, 3, 5).value() + (13 * 3600 + 7 * 60 + 9) / 86400.0);
    struct Case { const char16_t *format; bool german; const char16_t *expected; };
    const Case cases[] = {
        {u"MM/dd/yyyy", false, u"03/05/2024"},
        {u"M/d/yy", false, u"3/5/24"},
        {u"dd/MM/yyyy", true, u"05.03.2024"}, // "/" is the locale's separator
        {u"dddd, mmmm d", false, u"Tuesday, March 5"},
        {u"ddd d mmm", true, u"Di. 5 Mär"},
        {u"yyyy-mm-dd", false, u"2024-03-05"},
        {u"hh:nn:ss AMPM", false, u"01:07:09 PM"},
        {u"hh:mm", false, u"13:07"},
        {u"h:mm am/pm", false, u"1:07 pm"},
        {u"\"Day\" d", false, u"Day 5"},
        {u"'mm' mm", false, u"mm 03"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatDateTime(QString::fromUtf16(c.format), date, c.german ? deSettings() : usSettings()),
                  QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.format).toStdString();
    EXPECT_EQ(formatDateLiteralSeparators(u"dd/MM/yyyy"_qs, date, deSettings()), u"05/03/2024"_qs);
    EXPECT_EQ(formatDateLiteralSeparators(u"dd-MM.yyyy"_qs, date, usSettings()), u"05-03.2024"_qs);
}

TEST(CommonUnit, NameChecks)
{
    ScriptedQuestions questions;
    const QString thirty(30, u'x');
    EXPECT_TRUE(checkNameLengths(thirty, u"Account and sub-account"_qs, questions));
    EXPECT_TRUE(checkNameLengths(u"Parent\\"_qs, u"Account and sub-account"_qs, questions));
    EXPECT_TRUE(questions.shown().empty());
    EXPECT_FALSE(checkNameLengths(u"Parent\\"_qs + QString(31, u'y'), u"Category and sub-category"_qs, questions));
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.lastText(), u"Category and sub-category names are limited to 30 characters.\r\n\nPlease try again."_qs);
    EXPECT_EQ(questions.shown().back().kind, TMsgDlgType::mtInformation);
    EXPECT_EQ(questions.shown().back().buttons, TMsgDlgButtons({TMsgDlgBtn::mbOK}));

    questions.answer({ModalResult::mrYes, ModalResult::mrNo});
    EXPECT_TRUE(confirmCreateMissing(u"payee"_qs, u"Smith & Sons"_qs, questions));
    EXPECT_EQ(questions.lastText(), u"'Smith && Sons' payee not found in the current file.\r\n\nCreate it?"_qs);
    EXPECT_EQ(questions.shown().back().buttons.bits(), 3);
    EXPECT_FALSE(confirmCreateMissing(u"account"_qs, u"Cash"_qs, questions));
}

TEST(CommonUnit, TextHelpers)
{
    EXPECT_EQ(escapeAmpersands(u"A&B && C"_qs), u"A&&B &&&& C"_qs);
    EXPECT_EQ(cleanPath(u" \\ Reports \\\\ 2024\\ "_qs), u"Reports\\2024"_qs);
    EXPECT_EQ(cleanPath(u"\\\\"_qs), QString());
    EXPECT_EQ(cleanPath(u"\tHome\\\\\\Utilities\n"_qs), u"Home\\Utilities"_qs);
    EXPECT_EQ(charCount(u'\\', u"a\\b\\c"_qs), 2);

    struct Case { const char *link; bool httpsOnly; bool valid; };
    const Case links[] = {
        {"HTTPS://ab.c", true, true},   // 12 characters, first "." at 11
        {"HTTPS://a.bc", true, true},   // first "." at 10
        {"https://.abc", true, false},  // first "." at 9
        {"https://ab", false, false},   // no "."
        {"https://a.b", false, true},   // 11 characters
        {"http://a.bc", false, true},
        {"http://a.bc", true, false},
        {"http://.abc", false, false},
        {"ftp://a.b.c", false, false},
        {"", false, false},
    };
    for (const Case &c : links)
        EXPECT_EQ(isValidWebLink(QString::fromLatin1(c.link), c.httpsOnly), c.valid) << c.link << " " << c.httpsOnly;
}

TEST(Names, TableRows)
{
    EXPECT_EQ(Names::sectionName(TCategoryType::ctExpense), u"EXPENSES"_qs);
    EXPECT_EQ(Names::ownerTypeIdent(TItemOwnerType::otSubAccount), u"sub-account"_qs);
    EXPECT_EQ(Names::budgetFrequencyName(TBudgetFrequency::bfAnnually), u"Annually"_qs);
    EXPECT_EQ(Names::descMaskVariable(0), u"Date"_qs);
    EXPECT_EQ(Names::descMaskVariable(12), u"MaxOcc#"_qs);
    EXPECT_EQ(Names::transTypeName(TTransType::ttSplit), u"Split"_qs);
    EXPECT_EQ(Names::frequencyUnitName(TFrequency::frYearly), u"Year"_qs);
    EXPECT_EQ(Names::monthEndOffsetName(5), u"last week"_qs);
}
