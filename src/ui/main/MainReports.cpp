// The main window's way to the reports: the wizard, preset from the window's state.

#include "MainForm.h"
#include "MainFormHost.h"
#include "tree/OwnerTree.h"

#include "app/PeriodController.h"
#include "model/Books.h"
#include "reports/ReportModule.h"
#include "ui/dialogs/report/ReportPrinter.h"
#include "ui/dialogs/report/ReportsForm.h"

#include <QTreeWidgetItem>

namespace orvella {

void TfmMain::printReport(int reportTag)
{
    Books *books = fHost->openBooks();
    if (!books)
        return;
    TReportSettings settings;
    settings.templateFolder = fHost->applicationPath();
    settings.currencyMaskWSWP = fHost->currencyMaskWSWP();
    settings.currencyMaskNWZWSWP = fHost->currencyMaskNWZWSWP();
    settings.shortDateFormat = fHost->shortDateFormat();
    settings.format = fHost->formatSettings();
    TReportPrinter printer(this);
    const TReportsContext context{settings, printer, fHost->questions(), fHost->today(), fHost->fileName()};

    // The selection: a root, or an owner and the root it lies below.
    TReportSelection selection;
    if (const QTreeWidgetItem *node = fTree->currentItem()) {
        const QTreeWidgetItem *root = node;
        while (root->parent())
            root = root->parent();
        if (root == fTree->accountsNode())
            selection.root = TReportSelection::Root::accounts;
        else if (root == fTree->categoriesNode())
            selection.root = TReportSelection::Root::categories;
        else if (root == fTree->payeesNode())
            selection.root = TReportSelection::Root::payees;
        if (selection.root != TReportSelection::Root::none)
            selection.owner = fTree->ownerOfNode(node);
    }
    showReportsForm(context, fHost->periodController().dateRange(), books->accounts(), books->categories(),
                    books->payees(), viewIndex(), selection, reportTag, this);
}

} // namespace orvella
