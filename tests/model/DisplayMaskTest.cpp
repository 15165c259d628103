#include "model/DisplayMask.h"

#include <gtest/gtest.h>

using namespace orvella;

TEST(DisplayMask, FormatsAmountsUnderTwoLocales)
{
    const TFormatSettings us = TFormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    const TFormatSettings de = TFormatSettings::fromLocale(QLocale(QLocale::German, QLocale::Germany));
    const QString parens = QStringLiteral("#,##0.00;(#,##0.00)");
    const QString columns = QStringLiteral("#,##0.00 ;(#,##0.00);#");
    struct Case { QString mask; std::int64_t raw; bool german; const char *expected; };
    const Case cases[] = {
        {parens, 12345678900, false, "1,234,567.89"},
        {parens, -12345678900, false, "(1,234,567.89)"},
        {parens, 12345678900, true, "1.234.567,89"},
        {parens, 0, false, "0.00"},
        {parens, 50, false, "0.01"},          // 0.005 rounds away from zero
        {parens, -50, false, "(0.01)"},
        {parens, 49, false, "0.00"},
        {columns, 10000, false, "1.00 "},
        {columns, -10000, false, "(1.00)"},
        {columns, 0, false, ""},
        {columns, 49, false, ""},             // rounds to zero: the zero section
        {QStringLiteral("#,##0.00;-#,##0.00"), -9990000, false, "-999.00"},
        {QStringLiteral("#,##0;(#,##0)"), 123455000, false, "12,346"},
        {QStringLiteral("#,##0 ;(#,##0);#"), -5000, false, "(1)"},
        {QStringLiteral("#,##0."), 1234560000, false, "123,456"}, // no decimals: no separator
        {QStringLiteral("0.00"), -12345, false, "-1.23"},
        {QStringLiteral("#,##0.00"), INT64_MAX, false, "922,337,203,685,477.58"},
        {QStringLiteral("#,##0.00"), INT64_MIN, false, "-922,337,203,685,477.58"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatAmount(c.mask, Money::fromRaw(c.raw), c.german ? de : us), QString::fromUtf8(c.expected))
            << c.mask.toStdString() << " " << c.raw;
}
