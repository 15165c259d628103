#pragma once

#include <QString>

namespace orvella {

/// The one pair of name comparisons of the program. Owner lists, the tree and every name lookup
/// sort and search with these, and the data file stores lists in their order.
/// `compareText` ignores letter case; `compareStr` lets case break ties only between texts that
/// are otherwise equal. Both answer < 0, 0 or > 0.
int compareText(const QString &a, const QString &b);
int compareStr(const QString &a, const QString &b);

inline bool sameText(const QString &a, const QString &b) { return compareText(a, b) == 0; }

} // namespace orvella
