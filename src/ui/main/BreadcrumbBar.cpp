#include "BreadcrumbBar.h"

#include "tree/OwnerTree.h"

#include "model/CommonUnit.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidgetItem>

namespace orvella {

namespace {

const char *const nodeProperty = "breadcrumbNode";

int levelOf(const QTreeWidgetItem *node)
{
    int level = 0;
    for (const QTreeWidgetItem *p = node->parent(); p; p = p->parent())
        ++level;
    return level;
}

} // namespace

TBreadcrumbBar::TBreadcrumbBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("paBreadcrumbs"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QFont crumbs(QStringLiteral("Arial"));
    crumbs.setPixelSize(17);
    setFont(crumbs);
}

QTreeWidgetItem *TBreadcrumbBar::nodeOf(const QToolButton *button)
{
    return reinterpret_cast<QTreeWidgetItem *>(button->property(nodeProperty).value<quintptr>());
}

QToolButton *TBreadcrumbBar::button(int level)
{
    while (static_cast<int>(fButtons.size()) <= level) {
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("sbBreadcrumb%1").arg(fButtons.size()));
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
        connect(b, &QToolButton::clicked, this, [this, b] {
            if (QTreeWidgetItem *node = nodeOf(b))
                emit nodeClicked(node);
        });
        static_cast<QHBoxLayout *>(layout())->addWidget(b);
        fButtons.push_back(b);
    }
    return fButtons[static_cast<std::size_t>(level)];
}

void TBreadcrumbBar::rebuildBreadcrumbs(QTreeWidgetItem *node)
{
    for (QToolButton *b : fButtons)
        b->hide();
    if (!node)
        return;
    for (QTreeWidgetItem *n = node; n; n = n->parent())
        setBreadcrumbNode(button(levelOf(n)), n);
    for (int level = 0; level <= levelOf(node); ++level) {
        QToolButton *b = fButtons[static_cast<std::size_t>(level)];
        // The arrow shows only where there are children to list.
        if (nodeOf(b)->childCount() == 0) {
            b->setMenu(nullptr);
        } else if (!b->menu()) {
            // The drop-down lists the children the node has when it opens, so that a node added
            // or removed since shows as it is.
            auto *menu = new QMenu(b);
            connect(menu, &QMenu::aboutToShow, b, [this, b] { fillBreadcrumbMenu(b); });
            b->setMenu(menu);
            b->setPopupMode(QToolButton::MenuButtonPopup);
        }
        b->show();
    }
}

void TBreadcrumbBar::setBreadcrumbNode(QToolButton *button, QTreeWidgetItem *node)
{
    if (nodeOf(button) == node)
        return;
    button->setProperty(nodeProperty, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
    button->setText(escapeAmpersands(node->text(0)));
}

void TBreadcrumbBar::fillBreadcrumbMenu(QToolButton *button)
{
    QMenu *menu = button->menu();
    menu->clear();
    QTreeWidgetItem *node = nodeOf(button);
    if (!node)
        return;
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem *child = node->child(i);
        QAction *item = menu->addAction(escapeAmpersands(child->text(0)));
        connect(item, &QAction::triggered, this, [this, child] { emit nodeClicked(child); });
    }
}

void TBreadcrumbBar::resetBreadcrumbs()
{
    for (QToolButton *b : fButtons) {
        b->setProperty(nodeProperty, QVariant());
        b->hide();
    }
}

void TBreadcrumbBar::forgetNode(QTreeWidgetItem *node)
{
    for (QToolButton *b : fButtons)
        if (QTreeWidgetItem *held = nodeOf(b); held && TOwnerTree::isAtOrBelow(held, node)) {
            b->setProperty(nodeProperty, QVariant());
            b->hide();
        }
}

void TBreadcrumbBar::updateNavigationButtonForNode(QTreeWidgetItem *node)
{
    const std::size_t level = static_cast<std::size_t>(levelOf(node));
    if (level < fButtons.size() && nodeOf(fButtons[level]) == node)
        fButtons[level]->setText(escapeAmpersands(node->text(0)));
}

std::vector<QToolButton *> TBreadcrumbBar::shownButtons() const
{
    std::vector<QToolButton *> shown;
    for (QToolButton *b : fButtons)
        if (!b->isHidden())
            shown.push_back(b);
    return shown;
}

} // namespace orvella
