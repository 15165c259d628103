#pragma once

#include "reports/ReportModule.h"

class QWidget;

namespace orvella {

/// Sends prepared reports to the screen and the printer: the preview window with its page
/// numbers, zoom and print button, or the print dialog, where "Print to File (PDF)" writes the
/// same pages to a file.
class TReportPrinter : public TReportOutput
{
public:
    explicit TReportPrinter(QWidget *owner) : fOwner(owner) {}
    void preview(const TReportDocument &document) override;
    void print(const TReportDocument &document) override;

private:
    QWidget *fOwner;
};

} // namespace orvella
