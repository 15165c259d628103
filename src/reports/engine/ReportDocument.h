#pragma once

#include "ReportData.h"
#include "ReportTemplate.h"

#include "model/FormatSettings.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include <vector>

class QPagedPaintDevice;

namespace orvella {

/// One thing drawn on a laid-out page, in the painter's coordinates of the device.
struct TReportPageItem
{
    enum class Kind { text, rule, shade };
    Kind kind = Kind::text;
    QRectF rect;
    QString text;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool wrap = false;
    QColor colour = Qt::black;
};

struct TReportPage
{
    std::vector<TReportPageItem> items;
    /// The page's texts from top to bottom and left to right, one line each (for checks).
    QStringList texts() const;
};

/// A report ready to go onto paper: a layout with its datasets and variables. Laying out walks
/// the datasets twice: the first pass places the bands and counts the pages, the second resolves
/// what only the page count can tell ("page n of m") as the pages are painted. The same document
/// serves the preview, the printer and a PDF file, each at its own page size.
class TReportDocument
{
public:
    /// The datasets and variables must outlive the document; the first dataset named by the
    /// layout's detail band is walked as the master.
    TReportDocument(TReportTemplate layout, std::vector<TReportDataset *> datasets, const TReportVariables &variables,
                    const TFormatSettings &settings);

    /// The pages for the device's page size and margins.
    std::vector<TReportPage> layout(QPagedPaintDevice &device) const;
    /// Lays the report out on the device and paints every page; answers the number of pages.
    int paint(QPagedPaintDevice &device) const;

    const TReportTemplate &reportLayout() const { return fLayout; }

private:
    TReportDataset *dataset(const QString &name) const;

    TReportTemplate fLayout;
    std::vector<TReportDataset *> fDatasets;
    const TReportVariables &fVariables;
    TFormatSettings fSettings;
};

} // namespace orvella
