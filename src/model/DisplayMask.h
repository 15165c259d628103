#pragma once

#include "FormatSettings.h"
#include "Money.h"

#include <QString>

namespace orvella {

/// Formats an amount with a display mask: up to three sections separated by ";" (positive;
/// negative, whose own characters supply the sign; zero). In a section "0" is a digit always
/// shown, "#" a digit shown only when significant, "," asks for grouping with the locale's
/// separator, "." places the locale's decimal separator and the digit places after it give the
/// decimals to which the amount is rounded (half away from zero); text in quotes and every other
/// character stand as written. Without a negative section a "-" leads negative values; the zero
/// section serves amounts that round to zero ("#" there shows nothing).
QString formatAmount(const QString &mask, Money amount, const TFormatSettings &settings);

} // namespace orvella
