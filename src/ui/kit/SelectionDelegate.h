#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace orvella {

/// Draws the selected rows of the program's lists and tree: a blue that stands out on white and
/// on the grey row bands, stronger while the view has the focus and paler without it; the row
/// keeps its own text colour, and icons are drawn as they are, never tinted by the selection.
class TSelectionDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    /// The selection behind rows of a view with and without the focus.
    static QColor focusedSelection();
    static QColor unfocusedSelection();

    /// Installs the delegate (a plain selection delegate for nullptr) on the view, which from
    /// then on repaints itself when it gains or loses the focus.
    static void install(QAbstractItemView &view, TSelectionDelegate *delegate = nullptr);

    explicit TSelectionDelegate(QObject *parent = nullptr);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace orvella
