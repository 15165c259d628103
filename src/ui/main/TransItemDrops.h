#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <vector>

class QDropEvent;
class QTreeWidgetItem;

namespace orvella {

class TfmMain;
class TTransItem;
class TTransItemOwner;

/// Dropping rows onto another owner in the tree: the rows of an owner's register, or the row of
/// the item-details panel, whose items then belong to that owner as far as the transaction
/// controller's rules allow.
class TTransItemDrops : public QObject
{
    Q_OBJECT

public:
    explicit TTransItemDrops(TfmMain &form);

    /// Where dragged items come from.
    enum class Source { none, list, details };
    struct Dragged
    {
        Source source = Source::none;
        std::vector<TTransItem *> items;
    };
    /// The items a drag carries: the selected rows of the shown register, or the selected row
    /// of the item-details panel.
    Dragged draggedItems(Source source) const;
    /// The owner of `node` when it may take the items, else null.
    TTransItemOwner *dropTarget(const Dragged &dragged, QTreeWidgetItem *node) const;
    /// Gives the items to the owner of `node`; false when the node refuses them.
    bool dropOn(const Dragged &dragged, QTreeWidgetItem *node);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Source sourceOf(const QDropEvent &event) const;
    void startDetailsDrag();

    TfmMain &fForm;
    /// Kept, so that events reaching the filter while the window goes are recognised without
    /// asking the window.
    QPointer<QWidget> fDetailsViewport;
    QPoint fDetailsPress;
    bool fDetailsArmed = false;
    bool fDetailsDragging = false;
};

} // namespace orvella
