#pragma once

#include "Date.h"

namespace orvella {

/// A period of whole days, both ends included. A start of -1.0 (with an end of -1.0) means no
/// period: the whole history.
struct TDateRange
{
    TDate startDate;
    TDate endDate;

    bool operator==(const TDateRange &) const = default;
};

} // namespace orvella
