#pragma once

#include "model/Money.h"

namespace orvella {

class TCurrency;

/// One row of the file currencies dialog: a supported currency, in the order of the supported
/// currency list, whether the file is to have it, the file's currency when it has one, and the
/// rate the dialog holds for it (1.0 at creation).
struct TCurrencyWrapper
{
    bool fChecked = false;
    TCurrency *fCurrency = nullptr;
    Extended fRate = 1.0L;
};

} // namespace orvella
