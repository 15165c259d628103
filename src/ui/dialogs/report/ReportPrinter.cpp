#include "ReportPrinter.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace orvella {

void TReportPrinter::preview(const TReportDocument &document)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, fOwner);
    dialog.setObjectName(QStringLiteral("fmReportPreview"));
    dialog.setWindowTitle(QStringLiteral("Print Preview"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&document](QPrinter *target) { document.paint(*target); });
    dialog.resize(900, 700);
    dialog.exec();
}

void TReportPrinter::print(const TReportDocument &document)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, fOwner);
    dialog.setObjectName(QStringLiteral("fmReportPrint"));
    if (dialog.exec() == QDialog::Accepted)
        document.paint(printer);
}

} // namespace orvella
