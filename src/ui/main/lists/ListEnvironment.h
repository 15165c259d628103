#pragma once

#include "model/Date.h"
#include "model/FormatSettings.h"

#include <QString>

namespace orvella {

/// What the lists read from the program when they format a cell: the clock, the locale, the
/// program's date and time formats and the currency display masks. The window answers it from
/// the settings controller, so a changed preference shows at the next repaint; tests fix it.
class TListEnvironment
{
public:
    virtual ~TListEnvironment() = default;

    virtual TDate today() const = 0;
    virtual const TFormatSettings &formatSettings() const = 0;
    virtual QString shortDateFormat() const = 0;
    virtual QString shortTimeFormat() const = 0;
    /// The plain mask: zero shows as 0.00.
    virtual QString currencyMask() const = 0;
    /// Nothing shown for zero.
    virtual QString currencyMaskNWZ() const = 0;
    /// Both: nothing for zero, a trailing blank after positive values.
    virtual QString currencyMaskNWZWSWP() const = 0;
    /// A trailing blank after positive values, so that they line up with negatives in parentheses.
    virtual QString currencyMaskWSWP() const = 0;
};

} // namespace orvella
