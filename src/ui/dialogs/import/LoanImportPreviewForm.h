#pragma once

#include "ui/kit/BaseDialog.h"

#include "import/LoanImportPreview.h"

class QTableWidget;

namespace orvella {

/// "Import Preview": the payment schedule that the loan wizard reads, as a table beside it. It
/// holds the parsed file; the wizard reads every cell from `preview()`. "X" only hides it.
class TfmLoanImportPreview : public TBaseDialog
{
    Q_OBJECT

public:
    explicit TfmLoanImportPreview(QWidget *owner);

    /// Parses the lines (the first is the header) and shows what was read; false with
    /// `errorMessage` when a line was refused.
    bool parseStrings(const QStringList &lines);
    const QString &errorMessage() const { return fPreview.errorMessage(); }
    const TLoanImportPreview &preview() const { return fPreview; }
    /// Scrolls the data column into the middle of the view.
    void centreColumn(int cell);

private:
    void fillTable();

    TLoanImportPreview fPreview;
    QTableWidget *listView;
};

} // namespace orvella
