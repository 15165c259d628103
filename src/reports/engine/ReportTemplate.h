#pragma once

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

namespace orvella {

/// What a report item shows.
enum class TReportItemKind {
    text,     // literal text in which {NAME} stands for a variable, {@NAME} for a field of the row,
              // {PAGE} and {PAGES} for the page numbers
    field,    // a field of the band's current row
    variable, // a report variable
    sum,      // the sum of a field over the group (group footers) or the whole report (summary)
};

/// One text cell of a band, placed by fractions of the printable width.
struct TReportItem
{
    TReportItemKind kind = TReportItemKind::text;
    QString source;         // the literal text, field or variable name
    QString mask;           // the variable holding the display mask for amounts; empty: the default
    double x = 0.0;         // left edge, 0 to 1 of the printable width
    double width = 1.0;     // 0 to 1 of the printable width
    double dy = 0.0;        // offset from the band's top, millimetres
    Qt::Alignment alignment = Qt::AlignLeft;
    double fontSize = 0.0;  // points; 0 takes the template's size
    bool bold = false;
    bool italic = false;
    bool upper = false;
    bool wrap = false;      // wraps onto more lines, and the band grows to hold them
    bool redNegative = false;
};

enum class TReportBandKind { title, pageHeader, groupHeader, detail, subDetail, groupFooter, summary, pageFooter };

/// A horizontal strip of the page, laid out once per occasion (page, group, row).
struct TReportBand
{
    TReportBandKind kind = TReportBandKind::detail;
    double height = 5.0;    // millimetres; the least height when items wrap
    QString dataset;        // detail and sub-detail: the dataset walked
    QString key;            // group header and footer: the field whose change starts a group
    bool ruleAbove = false;
    bool ruleBelow = false;
    std::optional<QColor> shade;
    std::vector<TReportItem> items;
};

/// A report layout read from a template file: page margins, the base font and the bands. A
/// template is data: it names fields, variables and masks, and holds nothing that runs.
struct TReportTemplate
{
    QString fontFamily = QStringLiteral("Liberation Sans");
    double fontSize = 9.0;
    double marginLeft = 15.0, marginTop = 12.0, marginRight = 15.0, marginBottom = 12.0; // millimetres
    std::vector<TReportBand> bands;

    const TReportBand *band(TReportBandKind kind) const;
    /// The group keys from the outermost group in, with their header and footer bands (either may
    /// be missing).
    struct Group
    {
        QString key;
        const TReportBand *header = nullptr;
        const TReportBand *footer = nullptr;
    };
    std::vector<Group> groups() const;

    /// Reads a template from its text. On failure `error` says what is wrong and nothing is
    /// returned.
    static std::optional<TReportTemplate> parse(const QByteArray &text, QString *error = nullptr);
    /// Reads a template file; a missing or unreadable file gives nothing.
    static std::optional<TReportTemplate> load(const QString &fileName, QString *error = nullptr);
};

} // namespace orvella
