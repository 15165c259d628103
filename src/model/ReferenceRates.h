#pragma once

#include "Money.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>

#include <optional>

namespace orvella {

/// One day's reference rates of a set of currencies against the euro, as published in one
/// small XML document: `Cube` elements whose `currency` and `rate` attributes give the units of
/// that currency one euro buys, inside a `Cube` whose `time` names the day.
class TReferenceRates
{
public:
    /// The most a document may weigh; a day's rates take a few kilobytes.
    static constexpr qsizetype maxDocumentBytes = 256 * 1024;

    /// Reads a document. Anything that is not a well-formed document of that shape (a type
    /// declaration or entity reference, an element of a currency without a code of three capital
    /// letters or without a rate, a currency named twice, no rate at all, more than
    /// `maxDocumentBytes`) is refused with the reason in `error`.
    static std::optional<TReferenceRates> read(const QByteArray &document, QString *error = nullptr);

    /// The day the rates are for.
    QDate date() const { return fDate; }
    /// The number of currencies the document gives a rate for, the euro not counted.
    int count() const { return static_cast<int>(fPerEuro.size()); }

    /// The price of one unit of `ccyFrom` in `ccyTo`, crossed through the euro; none when the
    /// document lacks either currency. A rate that is not a number above zero in the document
    /// gives an answer that is not one either, which the caller refuses.
    std::optional<Extended> crossRate(const QString &ccyFrom, const QString &ccyTo) const;

private:
    std::optional<Extended> perEuro(const QString &code) const;

    QDate fDate;
    QHash<QString, Extended> fPerEuro;
};

} // namespace orvella
