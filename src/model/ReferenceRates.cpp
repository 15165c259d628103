#include "ReferenceRates.h"

#include "CommonUnit.h"

#include <QXmlStreamReader>

#include <cmath>
#include <limits>

namespace orvella {
namespace {

/// An attribute by its local name, whatever prefix it carries.
std::optional<QString> attribute(const QXmlStreamAttributes &attributes, QStringView localName)
{
    for (const QXmlStreamAttribute &a : attributes)
        if (a.name() == localName)
            return a.value().trimmed().toString();
    return std::nullopt;
}

bool isCurrencyCode(const QString &code)
{
    if (code.size() != 3)
        return false;
    for (const QChar c : code)
        if (c < u'A' || c > u'Z')
            return false;
    return true;
}

} // namespace

std::optional<TReferenceRates> TReferenceRates::read(const QByteArray &document, QString *error)
{
    const auto refuse = [error](const QString &why) -> std::optional<TReferenceRates> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (document.size() > maxDocumentBytes)
        return refuse(QStringLiteral("The exchange rates document is larger than %1 bytes.").arg(maxDocumentBytes));

    QXmlStreamReader xml(document);
    TReferenceRates rates;
    int depth = 0;
    int dayDepth = -1; // the depth of the dated element while the reader is inside it
    bool dayRead = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            // Declarations are where entities come from; a rates document has none.
            return refuse(QStringLiteral("The exchange rates document declares a document type."));
        case QXmlStreamReader::EntityReference:
            return refuse(QStringLiteral("The exchange rates document refers to an entity."));
        case QXmlStreamReader::StartElement: {
            ++depth;
            if (xml.name() != u"Cube")
                break;
            const QXmlStreamAttributes attributes = xml.attributes();
            if (dayDepth < 0) {
                // Only the first day counts; a document of several days lists the newest first.
                const std::optional<QString> time = attribute(attributes, u"time");
                if (dayRead || !time)
                    break;
                rates.fDate = QDate::fromString(*time, Qt::ISODate);
                if (!rates.fDate.isValid())
                    return refuse(QStringLiteral("The exchange rates document's day \"%1\" is not a date.").arg(*time));
                dayDepth = depth;
                break;
            }
            const std::optional<QString> code = attribute(attributes, u"currency");
            if (!code)
                break;
            if (!isCurrencyCode(*code) || *code == u"EUR")
                return refuse(QStringLiteral("The exchange rates document names the currency \"%1\".").arg(*code));
            const std::optional<QString> rate = attribute(attributes, u"rate");
            if (!rate)
                return refuse(QStringLiteral("The exchange rates document gives no rate for %1.").arg(*code));
            if (rates.fPerEuro.contains(*code))
                return refuse(QStringLiteral("The exchange rates document gives two rates for %1.").arg(*code));
            // A rate that does not convert is kept as no number, so that its pairs get the
            // caller's default like any other answer that is no rate.
            Extended value = std::numeric_limits<Extended>::quiet_NaN();
            if (!tryStrToFloatVal(*rate, value))
                value = std::numeric_limits<Extended>::quiet_NaN();
            rates.fPerEuro.insert(*code, value);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (depth == dayDepth) {
                dayDepth = -1;
                dayRead = true;
            }
            --depth;
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        return refuse(QStringLiteral("The exchange rates document is damaged (line %1): %2")
                          .arg(xml.lineNumber())
                          .arg(xml.errorString()));
    if (rates.fPerEuro.isEmpty())
        return refuse(QStringLiteral("The exchange rates document gives no rates."));
    return rates;
}

std::optional<Extended> TReferenceRates::perEuro(const QString &code) const
{
    if (code == u"EUR")
        return 1.0L;
    const auto found = fPerEuro.constFind(code);
    if (found == fPerEuro.constEnd())
        return std::nullopt;
    return *found;
}

std::optional<Extended> TReferenceRates::crossRate(const QString &ccyFrom, const QString &ccyTo) const
{
    const std::optional<Extended> from = perEuro(ccyFrom);
    const std::optional<Extended> to = perEuro(ccyTo);
    if (!from || !to)
        return std::nullopt;
    if (!(*from > 0) || !std::isfinite(*from))
        return std::numeric_limits<Extended>::quiet_NaN();
    return *to / *from;
}

} // namespace orvella
