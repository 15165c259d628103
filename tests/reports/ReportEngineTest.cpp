#include "ReportsFixture.h"

#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportTemplate.h"

#include <QDir>

using namespace reportstest;

namespace {

struct Line
{
    QString group;
    QString text;
    Money amount;
};

class LinesDataset : public TReportDataset
{
public:
    explicit LinesDataset(std::vector<Line> lines) : fLines(std::move(lines)) {}
    QString userName() const override { return QStringLiteral("lines"); }
    void first() override { fIndex = 0; }
    void next() override { ++fIndex; }
    bool eof() const override { return fIndex >= fLines.size(); }
    TReportValue value(const QString &field) const override
    {
        if (field == u"G")
            return fLines[fIndex].group;
        if (field == u"T")
            return fLines[fIndex].text;
        if (field == u"A")
            return fLines[fIndex].amount;
        return {};
    }

private:
    std::vector<Line> fLines;
    std::size_t fIndex = 0;
};

class Variables : public TReportVariables
{
public:
    std::optional<TReportValue> variable(const QString &name) const override
    {
        if (name == u"M")
            return TReportValue(QStringLiteral("#,##0.00;(#,##0.00)"));
        if (name == u"TITLE")
            return TReportValue(QStringLiteral("LINES"));
        return std::nullopt;
    }
};

const char *linesLayout = R"({
  "bands": [
    {"kind": "title", "height": 10, "items": [{"text": "{TITLE} {UNKNOWN}", "align": "center"}]},
    {"kind": "pageHeader", "height": 6, "items": [{"text": "Text", "w": 0.5}, {"text": "Amount", "x": 0.5, "w": 0.5, "align": "right"}]},
    {"kind": "groupHeader", "key": "G", "height": 6, "items": [{"field": "G", "bold": true}]},
    {"kind": "detail", "dataset": "lines", "height": 5, "items": [
        {"field": "T", "w": 0.5, "wrap": true}, {"field": "A", "mask": "M", "x": 0.5, "w": 0.5, "align": "right"}]},
    {"kind": "groupFooter", "key": "G", "height": 6, "items": [{"text": "{@G} total", "w": 0.5}, {"sum": "A", "mask": "M", "x": 0.5, "w": 0.5, "align": "right"}]},
    {"kind": "summary", "height": 6, "items": [{"text": "All", "w": 0.5}, {"sum": "A", "mask": "M", "x": 0.5, "w": 0.5, "align": "right"}]},
    {"kind": "pageFooter", "height": 6, "items": [{"text": "Page {PAGE} of {PAGES}", "align": "right"}]}
  ]})";

std::vector<TReportPage> layOut(const QByteArray &layoutText, std::vector<Line> lines, QPageSize size = QPageSize(QPageSize::A4),
                                QRectF *paintable = nullptr)
{
    std::optional<TReportTemplate> layout = TReportTemplate::parse(layoutText);
    EXPECT_TRUE(layout);
    LinesDataset dataset(std::move(lines));
    Variables variables;
    const TReportDocument document(std::move(*layout), {&dataset}, variables, TFormatSettings());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(size);
    writer.setResolution(300);
    if (paintable)
        *paintable = QRectF(QPointF(), writer.pageLayout().paintRectPixels(300).size());
    return document.layout(writer);
}

TEST(ReportEngine, GroupsOpenAndCloseOnTheirKeyWithTheirOwnSums)
{
    const auto pages = layOut(linesLayout, {{"Food", "Bread", Money::fromUnits(2)},
                                            {"Food", "Milk", Money::fromUnits(3)},
                                            {"Rent", "May", Money::fromUnits(-500)}});
    ASSERT_EQ(pages.size(), 1u);
    const QStringList expected{u"LINES "_qs, u"Text|Amount"_qs, u"Food"_qs,       u"Bread|2.00"_qs,
                               u"Milk|3.00"_qs, u"Food total|5.00"_qs, u"Rent"_qs,   u"May|(500.00)"_qs,
                               u"Rent total|(500.00)"_qs, u"All|(495.00)"_qs, u"Page 1 of 1"_qs};
    EXPECT_EQ(pages[0].texts(), expected);
}

TEST(ReportEngine, LongReportsBreakIntoPagesThatRepeatTheirHeaderAndCountThemselves)
{
    for (const QPageSize::PageSizeId size : {QPageSize::A4, QPageSize::Letter}) {
        std::vector<Line> lines;
        for (int i = 0; i < 150; ++i)
            lines.push_back({QStringLiteral("G%1").arg(i / 40), QStringLiteral("Line %1").arg(i), Money::fromUnits(1)});
        QRectF paintable;
        const auto pages = layOut(linesLayout, lines, QPageSize(size), &paintable);
        ASSERT_GE(pages.size(), 3u);
        const QString of = QStringLiteral(" of %1").arg(pages.size());
        int detailRows = 0;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const QStringList texts = pages[p].texts();
            EXPECT_EQ(texts.first(), p == 0 ? u"LINES "_qs : u"Text|Amount"_qs);
            EXPECT_EQ(texts.last(), QStringLiteral("Page %1").arg(p + 1) + of);
            detailRows += static_cast<int>(texts.filter(QStringLiteral("Line ")).size());
            for (const TReportPageItem &item : pages[p].items)
                EXPECT_TRUE(paintable.contains(item.rect)) << item.text.toStdString();
            // A group heading is never the last thing before the footer.
            EXPECT_FALSE(texts.value(texts.size() - 2).startsWith(u'G')) << texts.value(texts.size() - 2).toStdString();
        }
        EXPECT_EQ(detailRows, 150);
        EXPECT_TRUE(pages.back().texts().contains(u"All|150.00"_qs));
    }
}

TEST(ReportEngine, AWrappingCellMakesItsRowTaller)
{
    const QString longText = QStringLiteral("word ").repeated(60);
    const auto pages = layOut(linesLayout, {{"G", longText, Money()}, {"G", "short", Money()}});
    const TReportPageItem *wrapped = nullptr;
    const TReportPageItem *next = nullptr;
    for (const TReportPageItem &item : pages[0].items) {
        if (item.text == longText)
            wrapped = &item;
        if (item.text == u"short")
            next = &item;
    }
    ASSERT_TRUE(wrapped && next);
    // Sixty words at half the width take several lines: more than twice the band's 5 mm.
    const double tenMillimetres = 300 / 25.4 * 10;
    EXPECT_GT(next->rect.top() - wrapped->rect.top(), tenMillimetres);
}

TEST(ReportEngine, LayoutsThatDoNotReadAreRefusedWithTheirReason)
{
    const struct
    {
        const char *text;
        const char *reason;
    } cases[] = {
        {"not json", ""},
        {R"({"bands": []})", "exactly one detail band"},
        {R"({"bands": [{"kind": "detail", "dataset": "d"}, {"kind": "footnote"}]})", "unknown band kind"},
        {R"({"bands": [{"kind": "detail", "dataset": "d", "items": [{"text": "a", "field": "b"}]}]})", "exactly one of"},
        {R"({"bands": [{"kind": "detail", "dataset": "d", "items": [{"field": "b", "x": 0.8, "w": 0.3}]}]})", "past the right margin"},
        {R"({"bands": [{"kind": "detail"}]})", "names its dataset"},
        {R"({"bands": [{"kind": "detail", "dataset": "d"}, {"kind": "groupHeader"}]})", "names its key"},
        {R"({"size": "big", "bands": [{"kind": "detail", "dataset": "d"}]})", "must be a number"},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_FALSE(TReportTemplate::parse(c.text, &error)) << c.text;
        EXPECT_FALSE(error.isEmpty()) << c.text;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
    }
}

TEST(ReportEngine, EveryShippedTemplateReads)
{
    const QDir folder(qEnvironmentVariable("ORVELLA_RESOURCES"));
    const QStringList names = folder.entryList({QStringLiteral("*.ovt")});
    EXPECT_EQ(names.size(), 10);
    for (const QString &name : names) {
        QString error;
        EXPECT_TRUE(TReportTemplate::load(folder.filePath(name), &error)) << name.toStdString() << ": " << error.toStdString();
    }
}

} // namespace
