#pragma once

#include "model/CommonTypes.h"

#include <QString>

namespace orvella {

/// The built-in columns of one list layout, in table order: the order in which the list fills
/// them and by which its cells are addressed, whatever order the user dragged them into.
struct TListColumnTable
{
    /// Each title followed by ",".
    QString titles;
    /// One digit a column: "0" left, "1" right, "2" centred. Its length is the column count.
    QString alignments;
    /// Each width in pixels followed by ",".
    QString defaultWidths;

    int columnCount() const { return static_cast<int>(alignments.size()); }
    /// The default display order: the table indexes 0 to n - 1, each followed by ",".
    QString defaultOrder() const;
};

/// The column table of a list layout.
const TListColumnTable &listColumnTable(TListIndex listIndex);

} // namespace orvella
