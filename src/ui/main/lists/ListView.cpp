#include "ListView.h"

#include "ListViewDelegate.h"
#include "ui/kit/FillingColumn.h"
#include "ui/kit/SelectionDelegate.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>

namespace orvella {

namespace {

/// The pointer has to move this far with the button held before a drag starts.
constexpr int dragThreshold = 2;

/// Rows of plain text, drawn with the program's selection.
class TRowItemDelegate : public TSelectionDelegate
{
public:
    using TSelectionDelegate::TSelectionDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        TSelectionDelegate::initStyleOption(option, index);
        option->textElideMode = Qt::ElideRight;
        // Whole rows are selected: a frame around the one current cell would only mislead.
        option->state &= ~QStyle::State_HasFocus;
    }
};

} // namespace

const char *const TListView::dragMimeType = "application/x-orvella-list-rows";
TListView *TListView::sDragSource = nullptr;

TListView::TListView(QWidget *parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setAlternatingRowColors(false);
    setDragEnabled(false); // drags start here, after the threshold, only when the list allows
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    TSelectionDelegate::install(*this, new TRowItemDelegate(this));
    // Tab leaves the list for the next pane; the arrows move between rows.
    setTabKeyNavigation(false);
    fFillingColumn = new TFillingColumn(*this, *horizontalHeader());
    verticalHeader()->hide();
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    applyRowHeight();
}

TCustomListViewDelegate *TListView::delegate() const
{
    return qobject_cast<TCustomListViewDelegate *>(model());
}

TListView *TListView::dragSource(const QMimeData *mimeData)
{
    // Only a drag that a list view of this program runs carries the format; the view itself is
    // remembered here rather than read from the data, which may come from anywhere.
    return mimeData && mimeData->hasFormat(QString::fromLatin1(dragMimeType)) ? sDragSource : nullptr;
}

void TListView::mousePressEvent(QMouseEvent *event)
{
    fDragArmed = false;
    fPressedRow = -1;
    TCustomListViewDelegate *list = delegate();
    if (list && list->doubleClicked()) {
        list->setDoubleClicked(false);
        QTableView::mousePressEvent(event);
        return;
    }
    const QModelIndex pressed = indexAt(event->position().toPoint());
    if (list && pressed.isValid() && event->button() == Qt::LeftButton
        && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
        const int x = event->position().toPoint().x() - columnViewportPosition(0);
        if (list->rowPressed(pressed.row(), x))
            return;
        // A press on one of several selected rows keeps them all, so that a drag may carry them;
        // released without a drag, it selects the pressed row alone.
        const bool amongSelected = selectionModel() && selectionModel()->isRowSelected(pressed.row(), QModelIndex());
        if (list->selectedCount() > 1 && amongSelected && list->canBeginDrag()) {
            fDragArmed = true;
            fPressedRow = pressed.row();
            fPressPosition = event->position().toPoint();
            return;
        }
    }
    QTableView::mousePressEvent(event);
    if (list && event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid()
        && list->canBeginDrag()) {
        fDragArmed = true;
        fPressPosition = event->position().toPoint();
    }
}

void TListView::mouseMoveEvent(QMouseEvent *event)
{
    if (fDragArmed && (event->buttons() & Qt::LeftButton)) {
        if ((event->position().toPoint() - fPressPosition).manhattanLength() >= dragThreshold) {
            fDragArmed = false;
            fPressedRow = -1;
            startRowDrag();
        }
        return; // a held button does not sweep a selection while a drag may start
    }
    QTableView::mouseMoveEvent(event);
}

void TListView::mouseReleaseEvent(QMouseEvent *event)
{
    fDragArmed = false;
    if (fPressedRow >= 0 && model() && selectionModel()) {
        const int row = fPressedRow;
        fPressedRow = -1;
        selectionModel()->setCurrentIndex(model()->index(row, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void TListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    fDragArmed = false;
    if (TCustomListViewDelegate *list = delegate())
        list->setDoubleClicked(true);
    QTableView::mouseDoubleClickEvent(event);
}

void TListView::dragEnterEvent(QDragEnterEvent *event)
{
    if (dragSource(event->mimeData()) == this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TListView::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptedDropRow(event->position().toPoint(), event->mimeData()) >= 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TListView::dropEvent(QDropEvent *event)
{
    const int row = acceptedDropRow(event->position().toPoint(), event->mimeData());
    if (row < 0) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    delegate()->dropOn(row);
}

void TListView::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyRowHeight();
}

void TListView::applyRowHeight()
{
    // One fixed height for every row, so long lists lay out without measuring rows.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

void TListView::startRowDrag()
{
    auto *mimeData = new QMimeData;
    mimeData->setData(QString::fromLatin1(dragMimeType), QByteArray());
    auto *drag = new QDrag(this);
    drag->setMimeData(mimeData);
    sDragSource = this;
    drag->exec(Qt::MoveAction);
    sDragSource = nullptr;
}

int TListView::acceptedDropRow(const QPoint &position, const QMimeData *mimeData) const
{
    TCustomListViewDelegate *list = delegate();
    if (!list || dragSource(mimeData) != this)
        return -1;
    const QModelIndex target = indexAt(position);
    if (!target.isValid() || !list->canDropOn(target.row()))
        return -1;
    return target.row();
}

} // namespace orvella
