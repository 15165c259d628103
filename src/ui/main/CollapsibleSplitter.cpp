#include "CollapsibleSplitter.h"

#include <QMouseEvent>
#include <QPainter>

namespace orvella {

TCollapsibleSplitter::TCollapsibleSplitter(Qt::Orientation orientation, int collapsingIndex, QWidget *parent)
    : QSplitter(orientation, parent), fCollapsingIndex(collapsingIndex)
{
    setChildrenCollapsible(false);
    setHandleWidth(7);
}

QSplitterHandle *TCollapsibleSplitter::createHandle()
{
    return new TCollapsibleHandle(orientation(), this);
}

int TCollapsibleSplitter::paneSize() const
{
    if (fClosed)
        return fPendingSize > 0 ? fPendingSize : fOpenSize;
    const QList<int> s = sizes();
    return fCollapsingIndex < s.size() ? s[fCollapsingIndex] : 0;
}

void TCollapsibleSplitter::setPaneSize(int size)
{
    if (fClosed) {
        fOpenSize = size;
        return;
    }
    QList<int> s = sizes();
    if (s.size() != 2)
        return;
    const int total = s[0] + s[1] > 0 ? s[0] + s[1] : (orientation() == Qt::Horizontal ? width() : height());
    const int other = 1 - fCollapsingIndex;
    s[fCollapsingIndex] = size;
    s[other] = qMax(1, total - size);
    setSizes(s);
}

void TCollapsibleSplitter::showPaneContents(bool shown)
{
    QWidget *pane = widget(fCollapsingIndex);
    if (!pane)
        return;
    if (!shown) {
        fHiddenContents.clear();
        for (QWidget *child : pane->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow() && !child->isHidden()) {
                child->hide();
                fHiddenContents.append(child);
            }
        return;
    }
    for (const QPointer<QWidget> &child : std::as_const(fHiddenContents))
        if (child)
            child->show();
    fHiddenContents.clear();
}

void TCollapsibleSplitter::closePane()
{
    if (fClosed)
        return;
    fOpenSize = paneSize();
    // Only the pane's contents go: the pane stays at no size, so its bar, and the hot spot on
    // it that opens the pane again, stay where the user can reach them.
    showPaneContents(false);
    setCollapsible(fCollapsingIndex, true);
    QList<int> s = sizes();
    if (s.size() == 2) {
        s[1 - fCollapsingIndex] += s[fCollapsingIndex];
        s[fCollapsingIndex] = 0;
        setSizes(s);
    }
    fClosed = true;
    emit closedChanged(true);
}

void TCollapsibleSplitter::closeWithPendingSize(int size)
{
    closePane();
    fPendingSize = size;
}

void TCollapsibleSplitter::openPane()
{
    if (!fClosed)
        return;
    const int size = fPendingSize > 0 ? fPendingSize : fOpenSize;
    fPendingSize = 0;
    fClosed = false;
    showPaneContents(true);
    setCollapsible(fCollapsingIndex, false);
    int openSize = size;
    if (const QWidget *pane = widget(fCollapsingIndex); pane && openSize <= 0) {
        const QSize least = pane->minimumSizeHint().expandedTo(pane->minimumSize());
        openSize = orientation() == Qt::Horizontal ? least.width() : least.height();
    }
    setPaneSize(qMax(openSize, 1));
    emit closedChanged(false);
}

TCollapsibleHandle::TCollapsibleHandle(Qt::Orientation orientation, TCollapsibleSplitter *parent)
    : QSplitterHandle(orientation, parent), fSplitter(parent)
{
    setObjectName(QStringLiteral("splitterHotSpot"));
}

QRect TCollapsibleHandle::hotSpotRect() const
{
    if (orientation() == Qt::Horizontal) {
        const int h = qMin(60, height());
        return QRect(0, (height() - h) / 2, width(), h);
    }
    const int w = qMin(60, width());
    return QRect((width() - w) / 2, 0, w, height());
}

void TCollapsibleHandle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    const QRect hot = hotSpotRect();
    p.fillRect(hot.adjusted(1, 1, -1, -1), palette().color(QPalette::Midlight));
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(hot.adjusted(1, 1, -2, -2));
    // An arrow that points the way a click moves the bar.
    const int index = fSplitter->fCollapsingIndex;
    const bool towardsPane = !fSplitter->isClosed();
    const QPoint c = hot.center();
    QPolygon arrow;
    if (orientation() == Qt::Horizontal) {
        const int dir = (index == 0) == towardsPane ? -1 : 1;
        arrow << QPoint(c.x() + dir * 2, c.y()) << QPoint(c.x() - dir * 2, c.y() - 4) << QPoint(c.x() - dir * 2, c.y() + 4);
    } else {
        const int dir = (index == 0) == towardsPane ? -1 : 1;
        arrow << QPoint(c.x(), c.y() + dir * 2) << QPoint(c.x() - 4, c.y() - dir * 2) << QPoint(c.x() + 4, c.y() - dir * 2);
    }
    p.setBrush(palette().color(QPalette::ButtonText));
    p.drawPolygon(arrow);
}

void TCollapsibleHandle::mousePressEvent(QMouseEvent *event)
{
    fPressedOnHotSpot = event->button() == Qt::LeftButton && hotSpotRect().contains(event->position().toPoint());
    if (!fPressedOnHotSpot && !fSplitter->isClosed())
        QSplitterHandle::mousePressEvent(event);
}

void TCollapsibleHandle::mouseMoveEvent(QMouseEvent *event)
{
    if (!fPressedOnHotSpot && !fSplitter->isClosed())
        QSplitterHandle::mouseMoveEvent(event);
}

void TCollapsibleHandle::mouseReleaseEvent(QMouseEvent *event)
{
    if (fPressedOnHotSpot && hotSpotRect().contains(event->position().toPoint())) {
        fPressedOnHotSpot = false;
        fSplitter->toggle();
        update();
        return;
    }
    fPressedOnHotSpot = false;
    if (!fSplitter->isClosed())
        QSplitterHandle::mouseReleaseEvent(event);
}

} // namespace orvella
