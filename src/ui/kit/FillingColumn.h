#pragma once

#include <QHeaderView>
#include <QObject>
#include <QPointer>

class QAbstractItemView;

namespace orvella {

/// Keeps one column of a view as wide as the room that the other columns leave, and never
/// narrower than its own width: the given widths are minimums, and the text column (a list's
/// description, the tree's names) takes what is left. A width the user drags the column to
/// becomes its new minimum.
class TFillingColumn : public QObject
{
    Q_OBJECT

public:
    TFillingColumn(QAbstractItemView &view, QHeaderView &header);

    /// The column that fills, by its logical index, and its least width; -1 for none.
    void setColumn(int logical, int minimum);
    int column() const { return fColumn; }
    /// The least width of the filling column, which is what a layout stores for it.
    int minimum() const { return fMinimum; }
    /// Sets the filling column's width from the room left now.
    void fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sectionResized(int logical, int oldSize, int newSize);

    // Held by pointer: a view being destroyed still sends its viewport's and header's news.
    QPointer<QWidget> fViewport;
    QPointer<QHeaderView> fHeader;
    int fColumn = -1;
    int fMinimum = 0;
    bool fFitting = false;
};

} // namespace orvella
