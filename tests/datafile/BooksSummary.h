#pragma once

#include <QJsonObject>

namespace orvella {
class TOrvellaDataSet;
}

namespace orvella::test {

/// Counts and whole-history figures of a data set, in the shape of the samples' expectations:
/// counts, currencies, local currency, and accounts, categories and payees by full name.
QJsonObject booksSummary(TOrvellaDataSet &dataSet);

} // namespace orvella::test
