#include "DialogFields.h"

#include "Theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace orvella {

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
