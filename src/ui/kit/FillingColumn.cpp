#include "FillingColumn.h"

#include <QAbstractItemView>
#include <algorithm>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

namespace orvella {

TFillingColumn::TFillingColumn(QAbstractItemView &view, QHeaderView &header)
    : QObject(&view), fView(view), fHeader(header)
{
    fView.viewport()->installEventFilter(this);
    connect(&fHeader, &QHeaderView::sectionResized, this, &TFillingColumn::sectionResized);
    connect(&fHeader, &QHeaderView::sectionCountChanged, this, &TFillingColumn::fit);
}

void TFillingColumn::setColumn(int logical, int minimum)
{
    fColumn = logical;
    fMinimum = minimum;
    fit();
}

void TFillingColumn::fit()
{
    if (fFitting || fColumn < 0 || fColumn >= fHeader.count() || fHeader.isSectionHidden(fColumn))
        return;
    int others = 0;
    for (int c = 0; c < fHeader.count(); ++c)
        if (c != fColumn && !fHeader.isSectionHidden(c))
            others += fHeader.sectionSize(c);
    // The room inside the view, as if no vertical scroll bar were shown when none is needed.
    const int room = fView.viewport()->width() - others;
    const int width = std::max(fMinimum, room);
    if (fHeader.sectionSize(fColumn) == width)
        return;
    fFitting = true;
    fHeader.resizeSection(fColumn, width);
    fFitting = false;
}

bool TFillingColumn::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == fView.viewport() && event->type() == QEvent::Resize)
        fit();
    return QObject::eventFilter(watched, event);
}

void TFillingColumn::sectionResized(int logical, int, int newSize)
{
    if (fFitting)
        return;
    if (logical == fColumn)
        fMinimum = newSize; // the user's own width
    fit();
}

} // namespace orvella
