#pragma once

#include <QList>
#include <QPointer>
#include <QSplitter>
#include <QSplitterHandle>

namespace orvella {

/// A splitter of two panes whose bar carries a hot spot: a click on it closes one pane (the
/// `collapsingIndex` one) or opens it again at the size it had. A pane closed at start-up opens
/// at its pending size, the size the preferences kept for it.
class TCollapsibleSplitter : public QSplitter
{
    Q_OBJECT

public:
    TCollapsibleSplitter(Qt::Orientation orientation, int collapsingIndex, QWidget *parent = nullptr);

    bool isClosed() const { return fClosed; }
    /// Closes the pane, keeping its size for the next opening.
    void closePane();
    void openPane();
    void toggle() { fClosed ? openPane() : closePane(); }

    /// The size of the collapsing pane (its open size while it is closed).
    int paneSize() const;
    void setPaneSize(int size);
    /// Set while the pane has stayed closed since it was restored closed.
    bool hasPendingSize() const { return fPendingSize > 0; }
    int pendingSize() const { return fPendingSize; }
    void closeWithPendingSize(int size);

signals:
    void closedChanged(bool closed);

protected:
    QSplitterHandle *createHandle() override;

private:
    friend class TCollapsibleHandle;
    /// Hides the pane's own widgets while it is closed, and shows those it hid again.
    void showPaneContents(bool shown);
    QList<QPointer<QWidget>> fHiddenContents;
    int fCollapsingIndex;
    bool fClosed = false;
    int fOpenSize = 0;
    int fPendingSize = 0;
};

/// The bar of a collapsible splitter, with its hot spot in the middle.
class TCollapsibleHandle : public QSplitterHandle
{
    Q_OBJECT

public:
    TCollapsibleHandle(Qt::Orientation orientation, TCollapsibleSplitter *parent);

    QRect hotSpotRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TCollapsibleSplitter *fSplitter;
    bool fPressedOnHotSpot = false;
};

} // namespace orvella
