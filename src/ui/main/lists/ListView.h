#pragma once

#include <QPoint>
#include <QTableView>

namespace orvella {

class TCustomListViewDelegate;
class TFillingColumn;

/// The list view that the lists load into: rows of one fixed height, whole-row and multi-row
/// selection, headers the user drags and sizes, the lists' row drawing, and drags that start
/// after the pointer has moved 2 pixels and drop back onto the list that started them.
class TListView : public QTableView
{
    Q_OBJECT

public:
    /// The format of the rows a list view drags; the rows are the selected rows of the source.
    static const char *const dragMimeType;

    explicit TListView(QWidget *parent = nullptr);

    /// The list that loaded the view last, or nullptr.
    TCustomListViewDelegate *delegate() const;
    /// The list view a drag came from, nullptr when it came from elsewhere.
    static TListView *dragSource(const QMimeData *mimeData);
    /// The column that takes the width the others leave (a list's description).
    TFillingColumn &fillingColumn() const { return *fFillingColumn; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyRowHeight();
    void startRowDrag();
    /// The drop target row of a drop on this view from this view, or -1 when refused.
    int acceptedDropRow(const QPoint &position, const QMimeData *mimeData) const;

    static TListView *sDragSource;
    TFillingColumn *fFillingColumn;
    QPoint fPressPosition;
    bool fDragArmed = false;
    /// The row pressed among several selected ones, until the release or a drag.
    int fPressedRow = -1;
};

} // namespace orvella
