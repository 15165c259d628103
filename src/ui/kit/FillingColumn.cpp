#include "FillingColumn.h"

#include <QAbstractItemView>
#include <QEvent>

#include <algorithm>

namespace orvella {

TFillingColumn::TFillingColumn(QAbstractItemView &view, QHeaderView &header)
    : QObject(&header), fViewport(view.viewport()), fHeader(&header)
{
    fViewport->installEventFilter(this);
    connect(&header, &QHeaderView::sectionResized, this, &TFillingColumn::sectionResized);
    connect(&header, &QHeaderView::sectionCountChanged, this, &TFillingColumn::fit);
}

void TFillingColumn::setColumn(int logical, int minimum)
{
    fColumn = logical;
    fMinimum = minimum;
    fit();
}

void TFillingColumn::fit()
{
    // Nothing while the view is being taken apart: its type is then no longer a view's.
    if (fFitting || !fViewport || !fHeader || !qobject_cast<QAbstractItemView *>(fViewport->parentWidget())
        || fColumn < 0 || fColumn >= fHeader->count() || fHeader->isSectionHidden(fColumn))
        return;
    int others = 0;
    for (int c = 0; c < fHeader->count(); ++c)
        if (c != fColumn && !fHeader->isSectionHidden(c))
            others += fHeader->sectionSize(c);
    const int width = std::max(fMinimum, fViewport->width() - others);
    if (fHeader->sectionSize(fColumn) == width)
        return;
    fFitting = true;
    fHeader->resizeSection(fColumn, width);
    fFitting = false;
}

bool TFillingColumn::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == fViewport && event->type() == QEvent::Resize)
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
