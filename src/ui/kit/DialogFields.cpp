#include "DialogFields.h"

#include "Theme.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace orvella {
namespace {

class TLocalCcyCombo : public QComboBox
{
public:
    explicit TLocalCcyCombo(QWidget *parent) : QComboBox(parent) { setBackground(Theme::clComboClosed); }

    void showPopup() override
    {
        setBackground(Theme::clWindow);
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        setBackground(Theme::clComboClosed);
    }

private:
    void setBackground(const QColor &colour)
    {
        QPalette p = palette();
        p.setColor(QPalette::Button, colour);
        p.setColor(QPalette::Base, colour);
        setPalette(p);
    }
};

} // namespace

QComboBox *localCurrencyCombo(QWidget *parent) { return new TLocalCcyCombo(parent); }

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
