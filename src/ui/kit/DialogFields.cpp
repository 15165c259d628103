#include "DialogFields.h"

#include "Theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvella {

QWidget *addWizardPage(QStackedWidget *pages, int index, const char *name, const QString &text)
{
    auto *widget = new QWidget(pages);
    widget->setObjectName(QLatin1String(name));
    auto *rows = new QVBoxLayout(widget);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(pageText(widget, "laPageText", text));
    pages->insertWidget(index, widget);
    return widget;
}

QPushButton *addFileNameRow(QWidget *page, QLineEdit *edit, const char *buttonName)
{
    auto *button = new QPushButton(QStringLiteral("Select..."), page);
    button->setObjectName(QLatin1String(buttonName));
    button->setFont(Theme::dialogFont());
    button->setAutoDefault(false);
    auto *row = new QHBoxLayout;
    row->addWidget(fieldLabel(page, "laFileName", QStringLiteral("File &name"), edit));
    row->addWidget(edit, 1);
    row->addWidget(button);
    auto *rows = static_cast<QVBoxLayout *>(page->layout());
    rows->addLayout(row);
    rows->addStretch(1);
    return button;
}

QLabel *pageText(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(QString(text).replace(u'\r', u'\n'), parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(Theme::dialogFont());
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return label;
}

QLabel *fieldLabel(QWidget *parent, const char *name, const QString &caption, QWidget *buddy)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(Theme::dialogFont());
    label->setBuddy(buddy);
    return label;
}

QLineEdit *passwordEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setEchoMode(QLineEdit::Password);
    edit->setFont(Theme::dialogFont());
    edit->setMinimumWidth(200);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

void fillSummaryGrid(QGridLayout *grid, const std::vector<std::pair<QString, QString>> &rows)
{
    while (QLayoutItem *item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget *parent = grid->parentWidget();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (int column = 0; column < 2; ++column) {
            auto *label = new QLabel(column == 0 ? rows[i].first : rows[i].second, parent);
            label->setTextFormat(Qt::PlainText);
            label->setFont(Theme::dialogFont());
            grid->addWidget(label, static_cast<int>(i), column);
        }
    }
    grid->setColumnStretch(1, 1);
    grid->setHorizontalSpacing(16);
}

} // namespace orvella
