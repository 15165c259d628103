#include "ReportTemplate.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <utility>

namespace orvella {

namespace {

// A layout is a few kilobytes; anything much larger is not a template.
constexpr qint64 maxTemplateSize = 1024 * 1024;

constexpr std::array<std::pair<const char *, TReportBandKind>, 8> bandKinds{{
    {"title", TReportBandKind::title},
    {"pageHeader", TReportBandKind::pageHeader},
    {"groupHeader", TReportBandKind::groupHeader},
    {"detail", TReportBandKind::detail},
    {"subDetail", TReportBandKind::subDetail},
    {"groupFooter", TReportBandKind::groupFooter},
    {"summary", TReportBandKind::summary},
    {"pageFooter", TReportBandKind::pageFooter},
}};

constexpr std::array<std::pair<const char *, TReportItemKind>, 4> itemKinds{{
    {"text", TReportItemKind::text},
    {"field", TReportItemKind::field},
    {"variable", TReportItemKind::variable},
    {"sum", TReportItemKind::sum},
}};

struct ParseError
{
    QString message;
};

double number(const QJsonObject &object, const char *key, double fallback, double low, double high)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return fallback;
    if (!value.isDouble() || value.toDouble() < low || value.toDouble() > high)
        throw ParseError{QStringLiteral("\"%1\" must be a number from %2 to %3").arg(QLatin1String(key)).arg(low).arg(high)};
    return value.toDouble();
}

bool flag(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return false;
    if (!value.isBool())
        throw ParseError{QStringLiteral("\"%1\" must be true or false").arg(QLatin1String(key))};
    return value.toBool();
}

QString text(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return {};
    if (!value.isString())
        throw ParseError{QStringLiteral("\"%1\" must be a text").arg(QLatin1String(key))};
    return value.toString();
}

TReportItem parseItem(const QJsonObject &object)
{
    TReportItem item;
    int kinds = 0;
    for (const auto &[name, kind] : itemKinds) {
        if (object.contains(QLatin1String(name))) {
            item.kind = kind;
            item.source = text(object, name);
            ++kinds;
        }
    }
    if (kinds != 1)
        throw ParseError{QStringLiteral("an item needs exactly one of text, field, variable and sum")};
    item.mask = text(object, "mask");
    item.x = number(object, "x", 0.0, 0.0, 1.0);
    item.width = number(object, "w", 1.0 - item.x, 0.0, 1.0);
    if (item.x + item.width > 1.0 + 1e-9)
        throw ParseError{QStringLiteral("an item reaches past the right margin")};
    item.dy = number(object, "dy", 0.0, 0.0, 200.0);
    const QString align = text(object, "align");
    if (align.isEmpty() || align == u"left")
        item.alignment = Qt::AlignLeft;
    else if (align == u"right")
        item.alignment = Qt::AlignRight;
    else if (align == u"center")
        item.alignment = Qt::AlignHCenter;
    else
        throw ParseError{QStringLiteral("\"align\" must be left, right or center")};
    item.fontSize = number(object, "size", 0.0, 0.0, 72.0);
    item.bold = flag(object, "bold");
    item.italic = flag(object, "italic");
    item.upper = flag(object, "upper");
    item.wrap = flag(object, "wrap");
    item.redNegative = flag(object, "redNegative");
    return item;
}

TReportBand parseBand(const QJsonObject &object)
{
    TReportBand band;
    const QString kind = text(object, "kind");
    bool known = false;
    for (const auto &[name, value] : bandKinds) {
        if (kind == QLatin1String(name)) {
            band.kind = value;
            known = true;
        }
    }
    if (!known)
        throw ParseError{QStringLiteral("unknown band kind \"%1\"").arg(kind)};
    band.height = number(object, "height", 5.0, 0.0, 200.0);
    band.dataset = text(object, "dataset");
    band.key = text(object, "key");
    if ((band.kind == TReportBandKind::detail || band.kind == TReportBandKind::subDetail) && band.dataset.isEmpty())
        throw ParseError{QStringLiteral("a detail band names its dataset")};
    if ((band.kind == TReportBandKind::groupHeader || band.kind == TReportBandKind::groupFooter) && band.key.isEmpty())
        throw ParseError{QStringLiteral("a group band names its key field")};
    const QString rule = text(object, "rule");
    band.ruleAbove = rule == u"above" || rule == u"both";
    band.ruleBelow = rule == u"below" || rule == u"both";
    if (!rule.isEmpty() && !band.ruleAbove && !band.ruleBelow)
        throw ParseError{QStringLiteral("\"rule\" must be above, below or both")};
    const QString shade = text(object, "shade");
    if (!shade.isEmpty()) {
        const QColor colour = QColor::fromString(shade);
        if (!colour.isValid())
            throw ParseError{QStringLiteral("\"shade\" is not a colour")};
        band.shade = colour;
    }
    const QJsonValue items = object.value(QLatin1String("items"));
    if (!items.isUndefined() && !items.isArray())
        throw ParseError{QStringLiteral("\"items\" must be a list")};
    for (const QJsonValue &item : items.toArray()) {
        if (!item.isObject())
            throw ParseError{QStringLiteral("an item must be an object")};
        band.items.push_back(parseItem(item.toObject()));
    }
    return band;
}

} // namespace

const TReportBand *TReportTemplate::band(TReportBandKind kind) const
{
    for (const TReportBand &b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

std::vector<TReportTemplate::Group> TReportTemplate::groups() const
{
    std::vector<Group> result;
    auto groupFor = [&result](const QString &key) -> Group & {
        for (Group &g : result)
            if (g.key == key)
                return g;
        result.push_back(Group{key});
        return result.back();
    };
    for (const TReportBand &b : bands) {
        if (b.kind == TReportBandKind::groupHeader)
            groupFor(b.key).header = &b;
        else if (b.kind == TReportBandKind::groupFooter)
            groupFor(b.key).footer = &b;
    }
    return result;
}

std::optional<TReportTemplate> TReportTemplate::parse(const QByteArray &bytes, QString *error)
{
    QJsonParseError jsonError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &jsonError);
    try {
        if (jsonError.error != QJsonParseError::NoError)
            throw ParseError{jsonError.errorString()};
        if (!document.isObject())
            throw ParseError{QStringLiteral("the layout is not an object")};
        const QJsonObject root = document.object();
        TReportTemplate result;
        if (root.contains(QLatin1String("font")))
            result.fontFamily = text(root, "font");
        result.fontSize = number(root, "size", result.fontSize, 4.0, 72.0);
        const QJsonObject margins = root.value(QLatin1String("margins")).toObject();
        result.marginLeft = number(margins, "left", result.marginLeft, 0.0, 80.0);
        result.marginTop = number(margins, "top", result.marginTop, 0.0, 80.0);
        result.marginRight = number(margins, "right", result.marginRight, 0.0, 80.0);
        result.marginBottom = number(margins, "bottom", result.marginBottom, 0.0, 80.0);
        const QJsonValue bands = root.value(QLatin1String("bands"));
        if (!bands.isArray())
            throw ParseError{QStringLiteral("\"bands\" must be a list")};
        for (const QJsonValue &band : bands.toArray()) {
            if (!band.isObject())
                throw ParseError{QStringLiteral("a band must be an object")};
            result.bands.push_back(parseBand(band.toObject()));
        }
        int details = 0;
        for (const TReportBand &b : result.bands)
            details += b.kind == TReportBandKind::detail ? 1 : 0;
        if (details != 1)
            throw ParseError{QStringLiteral("a layout has exactly one detail band")};
        return result;
    } catch (const ParseError &e) {
        if (error)
            *error = e.message;
        return std::nullopt;
    }
}

std::optional<TReportTemplate> TReportTemplate::load(const QString &fileName, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.read(maxTemplateSize + 1);
    if (bytes.size() > maxTemplateSize) {
        if (error)
            *error = QStringLiteral("the file is too large for a layout");
        return std::nullopt;
    }
    return parse(bytes, error);
}

} // namespace orvella
