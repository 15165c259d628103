#include "ReportDocument.h"

#include "model/DisplayMask.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace orvella {

namespace {

// Stands in a laid-out text for the page count until the last page is known.
const QString pageCountMarker = QStringLiteral("\x01PAGES\x01");
const QString defaultAmountMask = QStringLiteral("#,##0.00;-#,##0.00");
// A cell that does not fit is drawn smaller, down to this share of its size, before it is elided.
constexpr double leastFontShare = 0.75;
const QColor negativeColour(0xC0, 0x00, 0x00);
constexpr double cellPadding = 1.0; // millimetres

using TRowValues = QHash<QString, TReportValue>;

/// The fields of the master dataset that bands other than the detail band read, so that a group
/// footer can show its last row after the dataset has moved on.
QStringList masterFieldsUsed(const TReportTemplate &layout)
{
    QStringList fields;
    for (const TReportBand &band : layout.bands) {
        if (band.kind == TReportBandKind::subDetail)
            continue;
        for (const TReportItem &item : band.items) {
            if (item.kind == TReportItemKind::field && !fields.contains(item.source))
                fields << item.source;
            if (item.kind == TReportItemKind::text) {
                static const QRegularExpression fieldName(QStringLiteral("\\{@([A-Za-z0-9_]+)\\}"));
                for (auto it = fieldName.globalMatch(item.source); it.hasNext();) {
                    const QString name = it.next().captured(1);
                    if (!fields.contains(name))
                        fields << name;
                }
            }
        }
        if (!band.key.isEmpty() && !fields.contains(band.key))
            fields << band.key;
    }
    return fields;
}

QStringList summedFields(const TReportTemplate &layout)
{
    QStringList fields;
    for (const TReportBand &band : layout.bands)
        for (const TReportItem &item : band.items)
            if (item.kind == TReportItemKind::sum && !fields.contains(item.source))
                fields << item.source;
    return fields;
}

QString keyText(const TReportValue &value)
{
    if (const QString *text = std::get_if<QString>(&value))
        return *text;
    if (const Money *amount = std::get_if<Money>(&value))
        return QString::number(amount->raw());
    return {};
}

class Layouter
{
public:
    Layouter(const TReportTemplate &layout, const TReportVariables &variables, const TFormatSettings &settings,
             QPagedPaintDevice &device)
        : fLayout(layout), fVariables(variables), fSettings(settings), fDevice(device)
    {
        const double dpiX = device.logicalDpiX();
        const double dpiY = device.logicalDpiY();
        fMmX = dpiX / 25.4;
        fMmY = dpiY / 25.4;
        // The painter's origin is the top left of the device's paintable area; the layout's
        // margins are measured from the paper's edges and never reach outside that area.
        const QPageLayout pageLayout = device.pageLayout();
        const QRectF full = pageLayout.fullRectPixels(qRound(dpiX));
        const QRectF paintable = pageLayout.paintRectPixels(qRound(dpiX));
        QRectF content(full.left() + layout.marginLeft * fMmX, full.top() + layout.marginTop * fMmY,
                       full.width() - (layout.marginLeft + layout.marginRight) * fMmX,
                       full.height() - (layout.marginTop + layout.marginBottom) * fMmY);
        content = content.intersected(paintable);
        fContent = content.translated(-paintable.topLeft());
        fPageFooter = layout.band(TReportBandKind::pageFooter);
    }

    std::vector<TReportPage> run(TReportDataset *master, TReportDataset *sub)
    {
        const std::vector<TReportTemplate::Group> groups = fLayout.groups();
        const QStringList masterFields = masterFieldsUsed(fLayout);
        fSummed = summedFields(fLayout);
        const TReportBand *detail = fLayout.band(TReportBandKind::detail);
        const TReportBand *subDetail = fLayout.band(TReportBandKind::subDetail);
        std::vector<std::map<QString, Money>> groupSums(groups.size());
        std::vector<TRowValues> groupFirstRows(groups.size());
        std::vector<QString> groupKeys(groups.size());
        TRowValues lastRow;
        bool anyRow = false;

        startPage();
        if (master) {
            for (master->first(); !master->eof(); master->next()) {
                TRowValues row;
                for (const QString &field : masterFields)
                    row.insert(field, master->value(field));
                // The outermost group whose key changed closes with every group inside it.
                std::size_t changed = groups.size();
                for (std::size_t g = 0; g < groups.size(); ++g) {
                    if (!anyRow || keyText(row.value(groups[g].key)) != groupKeys[g]) {
                        changed = g;
                        break;
                    }
                }
                if (anyRow) {
                    for (std::size_t g = groups.size(); g-- > changed;)
                        if (groups[g].footer)
                            place(*groups[g].footer, &lastRow, &groupSums[g]);
                }
                for (std::size_t g = changed; g < groups.size(); ++g) {
                    groupKeys[g] = keyText(row.value(groups[g].key));
                    groupSums[g].clear();
                    groupFirstRows[g] = row;
                    if (groups[g].header)
                        place(*groups[g].header, &row, nullptr, detail ? bandHeight(*detail, master, nullptr) : 0.0);
                }
                if (detail)
                    place(*detail, nullptr, nullptr, 0.0, master);
                addToSums(*master, groupSums);
                if (sub && subDetail) {
                    for (sub->first(); !sub->eof(); sub->next()) {
                        place(*subDetail, nullptr, nullptr, 0.0, sub);
                        addToSums(*sub, groupSums);
                    }
                }
                lastRow = row;
                anyRow = true;
            }
        }
        if (anyRow)
            for (std::size_t g = groups.size(); g-- > 0;)
                if (groups[g].footer)
                    place(*groups[g].footer, &lastRow, &groupSums[g]);
        if (const TReportBand *summary = fLayout.band(TReportBandKind::summary))
            place(*summary, &lastRow, &fReportSums);
        finishPage();
        return std::move(fPages);
    }

private:
    void addToSums(const TReportDataset &dataset, std::vector<std::map<QString, Money>> &groupSums)
    {
        for (const QString &field : fSummed) {
            const TReportValue value = dataset.value(field);
            if (const Money *amount = std::get_if<Money>(&value)) {
                fReportSums[field] += *amount;
                for (auto &sums : groupSums)
                    sums[field] += *amount;
            }
        }
    }

    double limit() const
    {
        return fContent.bottom() - (fPageFooter ? fPageFooter->height * fMmY : 0.0);
    }

    void startPage()
    {
        fPages.emplace_back();
        fY = fContent.top();
        fAtPageTop = true;
        if (fPages.size() == 1)
            if (const TReportBand *title = fLayout.band(TReportBandKind::title))
                put(*title, nullptr, nullptr, nullptr);
        if (const TReportBand *header = fLayout.band(TReportBandKind::pageHeader))
            put(*header, nullptr, nullptr, nullptr);
        fAtPageTop = true;
    }

    void finishPage()
    {
        if (fPageFooter) {
            fY = fContent.bottom() - fPageFooter->height * fMmY;
            put(*fPageFooter, nullptr, nullptr, nullptr);
        }
    }

    /// Places a band where the page has room for it and `keepRoom` more, else on a new page.
    void place(const TReportBand &band, const TRowValues *row, const std::map<QString, Money> *sums,
               double keepRoom = 0.0, const TReportDataset *dataset = nullptr)
    {
        const double height = bandHeight(band, dataset, row);
        if (!fAtPageTop && fY + height + keepRoom > limit()) {
            finishPage();
            startPage();
        }
        put(band, row, sums, dataset);
    }

    QFont fontFor(const TReportItem &item) const
    {
        QFont font(fLayout.fontFamily);
        font.setPointSizeF(item.fontSize > 0.0 ? item.fontSize : fLayout.fontSize);
        font.setBold(item.bold);
        font.setItalic(item.italic);
        return font;
    }

    QRectF cellRect(const TReportItem &item, double top, double height) const
    {
        // Neighbouring cells keep a millimetre of space on either side.
        const double padding = std::min(cellPadding * fMmX, item.width * fContent.width() / 4);
        return QRectF(fContent.left() + item.x * fContent.width() + padding, top + item.dy * fMmY,
                      item.width * fContent.width() - 2 * padding, height);
    }

    QString formatValue(const TReportValue &value, const TReportItem &item, bool *negative) const
    {
        *negative = false;
        if (const QString *text = std::get_if<QString>(&value))
            return *text;
        if (const Money *amount = std::get_if<Money>(&value)) {
            *negative = amount->isNegative();
            QString mask = defaultAmountMask;
            if (!item.mask.isEmpty()) {
                const std::optional<TReportValue> maskValue = fVariables.variable(item.mask);
                if (maskValue)
                    if (const QString *maskText = std::get_if<QString>(&*maskValue))
                        mask = *maskText;
            }
            return formatAmount(mask, *amount, fSettings);
        }
        return {};
    }

    QString expandText(const QString &text, const TRowValues *row, const TReportDataset *dataset) const
    {
        static const QRegularExpression name(QStringLiteral("\\{(@?[A-Za-z0-9_]+)\\}"));
        QString result;
        qsizetype from = 0;
        for (auto it = name.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            result += text.mid(from, match.capturedStart() - from);
            const QString variable = match.captured(1);
            bool negative = false;
            TReportItem plain;
            if (variable.startsWith(u'@')) {
                const QString field = variable.mid(1);
                result += formatValue(dataset ? dataset->value(field) : row ? row->value(field) : TReportValue(), plain,
                                      &negative);
            } else if (variable == u"PAGE") {
                result += QString::number(fPages.size());
            } else if (variable == u"PAGES") {
                result += pageCountMarker;
            } else if (const std::optional<TReportValue> value = fVariables.variable(variable)) {
                result += formatValue(*value, plain, &negative);
            }
            from = match.capturedEnd();
        }
        return result + text.mid(from);
    }

    QString itemText(const TReportItem &item, const TRowValues *row, const std::map<QString, Money> *sums,
                     const TReportDataset *dataset, bool *negative) const
    {
        *negative = false;
        QString result;
        switch (item.kind) {
        case TReportItemKind::text:
            result = expandText(item.source, row, dataset);
            break;
        case TReportItemKind::field:
            if (dataset)
                result = formatValue(dataset->value(item.source), item, negative);
            else if (row)
                result = formatValue(row->value(item.source), item, negative);
            break;
        case TReportItemKind::variable:
            if (const std::optional<TReportValue> value = fVariables.variable(item.source))
                result = formatValue(*value, item, negative);
            break;
        case TReportItemKind::sum: {
            Money total;
            if (sums) {
                const auto it = sums->find(item.source);
                if (it != sums->end())
                    total = it->second;
            }
            result = formatValue(TReportValue(total), item, negative);
            break;
        }
        }
        return item.upper ? result.toUpper() : result;
    }

    double bandHeight(const TReportBand &band, const TReportDataset *dataset, const TRowValues *row) const
    {
        double height = band.height * fMmY;
        for (const TReportItem &item : band.items) {
            if (!item.wrap)
                continue;
            bool negative = false;
            const QString text = itemText(item, row, nullptr, dataset, &negative);
            const QFontMetricsF &metrics = metricsOf(fontFor(item));
            const QRectF cell = cellRect(item, 0.0, 0.0);
            const QRectF needed = metrics.boundingRect(QRectF(0, 0, cell.width(), 1e9), Qt::TextWordWrap | item.alignment, text);
            height = std::max(height, item.dy * fMmY + needed.height() + metrics.descent());
        }
        return height;
    }

    void put(const TReportBand &band, const TRowValues *row, const std::map<QString, Money> *sums,
             const TReportDataset *dataset)
    {
        const double height = bandHeight(band, dataset, row);
        std::vector<TReportPageItem> &items = fPages.back().items;
        const QRectF bandRect(fContent.left(), fY, fContent.width(), height);
        if (band.shade)
            items.push_back({TReportPageItem::Kind::shade, bandRect, {}, {}, {}, false, *band.shade});
        if (band.ruleAbove)
            items.push_back({TReportPageItem::Kind::rule, QRectF(bandRect.topLeft(), bandRect.topRight()), {}, {}, {}, false,
                             Qt::black});
        for (const TReportItem &item : band.items) {
            bool negative = false;
            const QString text = itemText(item, row, sums, dataset, &negative);
            if (text.isEmpty())
                continue;
            TReportPageItem drawn;
            drawn.rect = cellRect(item, fY, height - item.dy * fMmY);
            drawn.font = fontFor(item);
            drawn.alignment = item.alignment | Qt::AlignTop;
            drawn.wrap = item.wrap;
            drawn.colour = negative && item.redNegative ? negativeColour : QColor(Qt::black);
            drawn.text = item.wrap ? text : fitted(text, drawn.font, drawn.rect.width());
            items.push_back(std::move(drawn));
        }
        if (band.ruleBelow)
            items.push_back({TReportPageItem::Kind::rule, QRectF(bandRect.bottomLeft(), bandRect.bottomRight()), {}, {}, {},
                             false, Qt::black});
        fY += height;
        fAtPageTop = false;
    }

    /// Makes a one-line cell fit its width: a smaller font first, then an ellipsis.
    QString fitted(const QString &text, QFont &font, double width) const
    {
        if (text.contains(pageCountMarker))
            return text; // measured when the page count is known
        const double size = font.pointSizeF();
        for (double share = 1.0; share >= leastFontShare - 1e-9; share -= 0.05) {
            font.setPointSizeF(size * share);
            if (metricsOf(font).horizontalAdvance(text) <= width)
                return text;
        }
        return metricsOf(font).elidedText(text, Qt::ElideRight, width);
    }

    /// The measures of a font on the device, made once a font: a report asks them for every cell.
    const QFontMetricsF &metricsOf(const QFont &font) const
    {
        const QString key = font.key();
        auto it = fMetrics.find(key);
        if (it == fMetrics.end())
            it = fMetrics.emplace(key, QFontMetricsF(font, &fDevice)).first;
        return it->second;
    }

    mutable std::map<QString, QFontMetricsF> fMetrics;
    const TReportTemplate &fLayout;
    const TReportVariables &fVariables;
    const TFormatSettings &fSettings;
    QPagedPaintDevice &fDevice;
    double fMmX = 1.0;
    double fMmY = 1.0;
    QRectF fContent;
    const TReportBand *fPageFooter = nullptr;
    std::vector<TReportPage> fPages;
    QStringList fSummed;
    std::map<QString, Money> fReportSums;
    double fY = 0.0;
    bool fAtPageTop = true;
};

} // namespace

QStringList TReportPage::texts() const
{
    std::vector<const TReportPageItem *> cells;
    for (const TReportPageItem &item : items)
        if (item.kind == TReportPageItem::Kind::text)
            cells.push_back(&item);
    std::stable_sort(cells.begin(), cells.end(), [](const TReportPageItem *a, const TReportPageItem *b) {
        if (a->rect.top() != b->rect.top())
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList lines;
    double top = -1.0;
    for (const TReportPageItem *cell : cells) {
        if (lines.isEmpty() || cell->rect.top() != top)
            lines << cell->text;
        else
            lines.last() += u'|' + cell->text;
        top = cell->rect.top();
    }
    return lines;
}

TReportDocument::TReportDocument(TReportTemplate layout, std::vector<TReportDataset *> datasets,
                                 const TReportVariables &variables, const TFormatSettings &settings)
    : fLayout(std::move(layout)), fDatasets(std::move(datasets)), fVariables(variables), fSettings(settings)
{
}

TReportDataset *TReportDocument::dataset(const QString &name) const
{
    for (TReportDataset *d : fDatasets)
        if (d->userName() == name)
            return d;
    return nullptr;
}

std::vector<TReportPage> TReportDocument::layout(QPagedPaintDevice &device) const
{
    const TReportBand *detail = fLayout.band(TReportBandKind::detail);
    const TReportBand *subDetail = fLayout.band(TReportBandKind::subDetail);
    TReportDataset *master = detail ? dataset(detail->dataset) : nullptr;
    TReportDataset *sub = subDetail ? dataset(subDetail->dataset) : nullptr;
    std::vector<TReportPage> pages = Layouter(fLayout, fVariables, fSettings, device).run(master, sub);
    const QString count = QString::number(pages.size());
    for (TReportPage &page : pages)
        for (TReportPageItem &item : page.items)
            item.text.replace(pageCountMarker, count);
    return pages;
}

int TReportDocument::paint(QPagedPaintDevice &device) const
{
    const std::vector<TReportPage> pages = layout(device);
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0)
            device.newPage();
        for (const TReportPageItem &item : pages[p].items) {
            switch (item.kind) {
            case TReportPageItem::Kind::shade:
                painter.fillRect(item.rect, item.colour);
                break;
            case TReportPageItem::Kind::rule:
                painter.setPen(QPen(item.colour, device.logicalDpiY() / 150.0));
                painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
                break;
            case TReportPageItem::Kind::text:
                painter.setFont(item.font);
                painter.setPen(item.colour);
                painter.drawText(item.rect, static_cast<int>(item.alignment) | (item.wrap ? Qt::TextWordWrap : 0),
                                 item.text);
                break;
            }
        }
    }
    painter.end();
    return static_cast<int>(pages.size());
}

} // namespace orvella
