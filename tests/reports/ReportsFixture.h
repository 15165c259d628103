#pragma once

// Books for the report tests, the settings the reports take, and an output that lays the
// document out on PDF pages and keeps their texts.

#include "model/BooksFixture.h"
#include "support/ScriptedQuestions.h"

#include "reports/ReportModule.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>

namespace reportstest {

using namespace orvella;
using namespace bookstest;

inline TReportSettings reportSettings()
{
    TReportSettings settings;
    settings.templateFolder = qEnvironmentVariable("ORVELLA_RESOURCES");
    settings.currencyMaskWSWP = QStringLiteral("#,##0.00 ;(#,##0.00)");
    settings.currencyMaskNWZWSWP = QStringLiteral("#,##0.00 ;(#,##0.00);#");
    settings.shortDateFormat = QStringLiteral("yyyy-MM-dd");
    return settings;
}

/// Lays each document it is handed out on the pages of a PDF writer.
class RecordingOutput : public TReportOutput
{
public:
    void preview(const TReportDocument &document) override { record(document, true); }
    void print(const TReportDocument &document) override { record(document, false); }

    QPageSize pageSize{QPageSize::A4};
    int runs = 0;
    bool lastWasPreview = false;
    std::vector<TReportPage> pages;
    QByteArray pdf;

    /// Every line of every page.
    QStringList lines() const
    {
        QStringList all;
        for (const TReportPage &page : pages)
            all += page.texts();
        return all;
    }

private:
    void record(const TReportDocument &document, bool preview)
    {
        ++runs;
        lastWasPreview = preview;
        pdf.clear();
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(pageSize);
        writer.setResolution(300);
        pages = document.layout(writer);
        document.paint(writer);
    }
};

class ReportsTest : public BooksTest
{
protected:
    TReportSettings settings = reportSettings();
    RecordingOutput output;
    test::ScriptedQuestions questions;
    const TDateRange march2024 = range(ymd(2024, 3, 1), ymd(2024, 3, 31));
};

} // namespace reportstest
