#pragma once

#include "model/Money.h"

#include <QString>

#include <optional>
#include <variant>

namespace orvella {

/// A value handed to a report: a text, an amount (formatted by the template with a currency
/// mask), or nothing.
using TReportValue = std::variant<std::monostate, QString, Money>;

/// A named source of report rows. The engine walks it with `first` and `next` until `eof`, and
/// asks the current row for its fields by name.
class TReportDataset
{
public:
    virtual ~TReportDataset() = default;
    /// The name by which templates refer to the dataset.
    virtual QString userName() const = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    /// The named field of the current row; nothing for a field the dataset does not have.
    virtual TReportValue value(const QString &field) const = 0;
};

/// Answers the report variables that templates name (titles, masks, totals). A name it does not
/// know gives nothing.
class TReportVariables
{
public:
    virtual ~TReportVariables() = default;
    virtual std::optional<TReportValue> variable(const QString &name) const = 0;
};

} // namespace orvella
