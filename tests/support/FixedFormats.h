#pragma once

// The formats that the tests and the benchmarks give whatever asks for the program's: US dates
// and amounts. Header only, so that the benchmarks take it without the test libraries.

#include "model/Date.h"
#include "model/FormatSettings.h"

#include <QString>

namespace orvella::test {

/// `Base` answering the US formats: month/day/year dates, 24-hour times, amounts with thousands
/// separators and negative amounts in brackets.
template <class Base> class UsFormats : public Base
{
public:
    QString shortDateFormat() const override { return QStringLiteral("MM/dd/yyyy"); }
    QString shortTimeFormat() const override { return QStringLiteral("hh:mm"); }
    QString currencyMask() const override { return QStringLiteral("#,##0.00;(#,##0.00)"); }
    QString currencyMaskNWZ() const override { return QStringLiteral("#,##0.00;(#,##0.00);#"); }
    QString currencyMaskNWZWSWP() const override { return QStringLiteral("#,##0.00 ;(#,##0.00);#"); }
    QString currencyMaskWSWP() const override { return QStringLiteral("#,##0.00 ;(#,##0.00)"); }
};

} // namespace orvella::test
