#pragma once

#include <QWidget>

#include <vector>

class QToolButton;
class QTreeWidgetItem;

namespace orvella {

/// The path from the root to the current tree node, one button a level; each button's drop-down
/// lists that level's children. Buttons are made on demand and kept for the window's life.
class TBreadcrumbBar : public QWidget
{
    Q_OBJECT

public:
    explicit TBreadcrumbBar(QWidget *parent = nullptr);

    /// Shows the path of `node`; none hides every button.
    void rebuildBreadcrumbs(QTreeWidgetItem *node);
    /// Every button forgets its node, before the tree's nodes go away.
    void resetBreadcrumbs();
    /// The buttons that hold `node` or a node below it forget it, before it goes.
    void forgetNode(QTreeWidgetItem *node);
    /// A renamed node shows its new name.
    void updateNavigationButtonForNode(QTreeWidgetItem *node);

    /// The shown buttons, root first.
    std::vector<QToolButton *> shownButtons() const;
    /// The node of a button, nullptr for none.
    static QTreeWidgetItem *nodeOf(const QToolButton *button);

signals:
    /// A breadcrumb or one of its drop-down items was chosen.
    void nodeClicked(QTreeWidgetItem *node);

private:
    QToolButton *button(int level);
    void setBreadcrumbNode(QToolButton *button, QTreeWidgetItem *node);
    void fillBreadcrumbMenu(QToolButton *button);

    std::vector<QToolButton *> fButtons;
};

} // namespace orvella
