#pragma once

#include <QObject>

class QDropEvent;
class QPoint;

namespace orvella {

class TfmMain;
class TTransItem;
class TTransItemOwner;

/// Dropping a row of an owner's register onto another owner in the tree: the item then belongs
/// to that owner, as far as the transaction controller's rules allow.
class TTransItemDrops : public QObject
{
    Q_OBJECT

public:
    explicit TTransItemDrops(TfmMain &form);

    /// The register's item being dragged, or null when the drag is not one of its rows.
    TTransItem *draggedItem(const QDropEvent &event) const;
    /// The owner that may take the item at that point of the tree, or null.
    TTransItemOwner *dropTarget(const TTransItem &item, const QPoint &position) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void drop(TTransItem &item, TTransItemOwner &target);

    TfmMain &fForm;
};

} // namespace orvella
