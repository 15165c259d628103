#include "TabPages.h"

#include "ui/kit/Theme.h"

#include <QFormLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include <map>

namespace orvella {

QTabWidget *detailsTabs(QWidget *content, const char *name)
{
    auto *tabs = new QTabWidget(content);
    tabs->setObjectName(QLatin1String(name));
    tabs->setFont(Theme::dialogFont());
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(10, 10, 10, 6);
    body->addWidget(tabs);
    return tabs;
}

QFormLayout *formTab(QTabWidget *tabs, QWidget *page, const char *name, const QString &caption)
{
    page->setObjectName(QLatin1String(name));
    auto *form = new QFormLayout(page);
    form->setContentsMargins(12, 12, 12, 12);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(8);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    tabs->addTab(page, caption);
    return form;
}

void focusFirstOnTabChange(QTabWidget *tabs, std::initializer_list<std::pair<QWidget *, QWidget *>> firsts)
{
    std::map<QWidget *, QWidget *> map(firsts.begin(), firsts.end());
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [tabs, map](int index) {
        const auto it = map.find(tabs->widget(index));
        if (it != map.end() && it->second->isEnabled())
            it->second->setFocus(Qt::TabFocusReason);
    });
}

} // namespace orvella
