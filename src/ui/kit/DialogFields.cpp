#include "DialogFields.h"

#include "Theme.h"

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

} // namespace orvella
