#include "LoanImportPreviewForm.h"

#include "ui/kit/Theme.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QSizeGrip>
#include <QTableWidget>

namespace orvella {

namespace {

constexpr int helpContextPreview = 2230;

} // namespace

TfmLoanImportPreview::TfmLoanImportPreview(QWidget *owner) : TBaseDialog(owner)
{
    setObjectName(u"fmLoanImportPreview"_qs);
    setWindowTitle(u"Import Preview"_qs);
    setTitle(u"Import Preview"_qs);
    setHelpContext(helpContextPreview);
    setModal(false);
    listView = new QTableWidget(content());
    listView->setObjectName(u"listView"_qs);
    listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView->setSelectionMode(QAbstractItemView::SingleSelection);
    listView->verticalHeader()->hide();
    listView->horizontalHeader()->setSectionsClickable(false);
    listView->horizontalHeader()->setHighlightSections(false);
    listView->setSortingEnabled(false);
    listView->setFont(Theme::dialogFont());
    auto *body = new QVBoxLayout(content());
    body->setContentsMargins(6, 6, 6, 6);
    body->addWidget(listView);
    // The window has no frame of its own: the grip in the footer resizes it.
    auto *row = new QHBoxLayout(footer());
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(new QSizeGrip(footer()), 0, Qt::AlignBottom | Qt::AlignRight);
    footer()->setFixedHeight(18);
    resize(420, 420);
}

bool TfmLoanImportPreview::parseStrings(const QStringList &lines)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fPreview = TLoanImportPreview();
    const bool ok = fPreview.parseStrings(lines);
    fillTable();
    QApplication::restoreOverrideCursor();
    return ok;
}

void TfmLoanImportPreview::fillTable()
{
    listView->setUpdatesEnabled(false);
    listView->clear();
    const QStringList &columns = fPreview.columns();
    listView->setColumnCount(static_cast<int>(columns.size()));
    listView->setRowCount(fPreview.rowCount());
    listView->setHorizontalHeaderLabels(columns);
    for (int c = 1; c < columns.size(); ++c)
        if (QTableWidgetItem *header = listView->horizontalHeaderItem(c))
            header->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int r = 0; r < fPreview.rowCount(); ++r) {
        const TLoanImportPreview::Row &row = fPreview.row(r);
        listView->setItem(r, 0, new QTableWidgetItem(row.caption));
        for (int c = 0; c < row.cells.size(); ++c) {
            auto *item = new QTableWidgetItem(row.cells.at(c));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            listView->setItem(r, c + 1, item);
        }
    }
    // Each column as wide as its caption and its first and last cells.
    const QFontMetrics metrics(listView->font());
    listView->setColumnWidth(0, std::max(47, metrics.horizontalAdvance(columns.value(0)) + 14));
    for (int c = 1; c < columns.size(); ++c) {
        int width = metrics.horizontalAdvance(columns.at(c));
        if (fPreview.rowCount() > 0) {
            width = std::max(width, metrics.horizontalAdvance(fPreview.row(0).cells.value(c - 1)));
            width = std::max(width, metrics.horizontalAdvance(fPreview.row(fPreview.rowCount() - 1).cells.value(c - 1)));
        }
        listView->setColumnWidth(c, width + 14);
    }
    listView->setUpdatesEnabled(true);
}

void TfmLoanImportPreview::centreColumn(int cell)
{
    const int column = cell + 1;
    if (column <= 0 || column >= listView->columnCount())
        return;
    QScrollBar *bar = listView->horizontalScrollBar();
    const int middle = listView->columnViewportPosition(column) + bar->value() + listView->columnWidth(column) / 2;
    bar->setValue(middle - listView->viewport()->width() / 2);
}

} // namespace orvella
