#include "Edits.h"

#include "Theme.h"

#include "model/CommonUnit.h"
#include "model/TransItemOwner.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QUrl>

#include <cmath>

namespace orvella {

namespace {

/// The locale's way of writing a fixed number of decimals, without grouping.
QString fixedText(long double value, int decimals, const TFormatSettings &settings)
{
    QString text = QString::number(static_cast<double>(value), 'f', decimals);
    if (settings.decimalSeparator != u'.')
        text.replace(u'.', settings.decimalSeparator);
    return text;
}

class TWholeNumberEdit : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (minimum() >= 0 && event->text() == u"-"_qs)
            return;
        QSpinBox::keyPressEvent(event);
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------

TAmountEdit::TAmountEdit(QWidget *parent, const char *name, const TFormatSettings &settings)
    : QLineEdit(parent), fSettings(settings)
{
    setObjectName(QLatin1String(name));
    setFont(Theme::dialogFont());
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setMinimumWidth(110);
    setAmount(Money());
}

void TAmountEdit::setDisplayMask(const QString &mask)
{
    const QString first = mask.section(u';', 0, 0);
    const qsizetype point = first.indexOf(u'.');
    int decimals = 0;
    if (point >= 0)
        for (qsizetype i = point + 1; i < first.size() && (first.at(i) == u'0' || first.at(i) == u'#'); ++i)
            ++decimals;
    fDecimals = decimals;
    if (isValidAmount())
        setAmount(amount());
}

Money TAmountEdit::amount() const
{
    Money value;
    const QString typed = text().trimmed();
    if (typed.isEmpty() || !tryStrToAmount(typed, value, fSettings))
        return Money();
    return value;
}

bool TAmountEdit::isValidAmount() const
{
    Money value;
    const QString typed = text().trimmed();
    return typed.isEmpty() || tryStrToAmount(typed, value, fSettings);
}

void TAmountEdit::setAmount(Money amount)
{
    setText(fixedText(amount.toExtended(), fDecimals, fSettings));
}

void TAmountEdit::focusOutEvent(QFocusEvent *event)
{
    if (isValidAmount())
        setAmount(amount());
    QLineEdit::focusOutEvent(event);
}

// ---------------------------------------------------------------------------------------------

TRateEdit::TRateEdit(QWidget *parent, const char *name, const TFormatSettings &settings)
    : QLineEdit(parent), fSettings(settings)
{
    setObjectName(QLatin1String(name));
    setFont(Theme::dialogFont());
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setMinimumWidth(110);
    setRate(1.0L);
}

long double TRateEdit::rate() const
{
    QString typed = text().trimmed();
    typed.remove(fSettings.thousandSeparator);
    typed.replace(fSettings.decimalSeparator, u'.');
    Extended value = 0;
    if (!tryStrToFloatVal(typed, value) || !std::isfinite(static_cast<double>(value)))
        return 0;
    return value;
}

void TRateEdit::setRate(long double rate)
{
    const bool blocked = blockSignals(true);
    setText(formatRate(rate, fSettings));
    blockSignals(blocked);
}

// ---------------------------------------------------------------------------------------------

TFixedListCombo::TFixedListCombo(QWidget *parent, const char *name) : QComboBox(parent)
{
    setObjectName(QLatin1String(name));
    setFont(Theme::dialogFont());
    setBackground(Theme::clComboClosed);
}

void TFixedListCombo::showPopup()
{
    setBackground(Theme::clWindow);
    QComboBox::showPopup();
}

void TFixedListCombo::hidePopup()
{
    QComboBox::hidePopup();
    setBackground(Theme::clComboClosed);
}

void TFixedListCombo::setBackground(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Button, colour);
    p.setColor(QPalette::Base, colour);
    setPalette(p);
}

// ---------------------------------------------------------------------------------------------

QSpinBox *wholeNumberEdit(QWidget *parent, const char *name, int minimum, int maximum)
{
    auto *edit = new TWholeNumberEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFont(Theme::dialogFont());
    edit->setRange(minimum, maximum);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setMinimumWidth(110);
    return edit;
}

QDateEdit *dateEdit(QWidget *parent, const char *name, const QString &shortDateFormat)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFont(Theme::dialogFont());
    edit->setCalendarPopup(true);
    edit->setMinimumDate(QDate(1, 1, 1));
    edit->setMaximumDate(QDate(9999, 12, 31));
    // The program's formats write months with "m"; Qt's with "M".
    QString format = shortDateFormat.isEmpty() ? u"dd/MM/yyyy"_qs : shortDateFormat;
    format.replace(u'm', u'M');
    edit->setDisplayFormat(format);
    edit->setMinimumWidth(std::max(110, edit->sizeHint().width()));
    return edit;
}

TDate dateOf(const QDateEdit &edit) { return TDate::fromQDate(edit.date()); }

void setDateOf(QDateEdit &edit, TDate date) { edit.setDate(date.toQDate()); }

QComboBox *editableCombo(QWidget *parent, const char *name, int maxLength)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setFont(Theme::dialogFont());
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setMaxLength(maxLength);
    combo->setMinimumWidth(220);
    return combo;
}

QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFont(Theme::dialogFont());
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->setMinimumWidth(std::min(300, std::max(60, maxLength * 8)));
    return edit;
}

QPlainTextEdit *memoEdit(QWidget *parent, const char *name)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    memo->setFont(Theme::dialogFont());
    memo->setTabChangesFocus(true);
    memo->setMinimumSize(320, 120);
    return memo;
}

namespace {

class TRefusedKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent *>(event)->text();
            if (text.size() == 1 && !TTransItemOwner::acceptedCharacter(text.at(0)))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void ignoreRefusedNameKeys(QLineEdit *edit)
{
    edit->installEventFilter(new TRefusedKeyFilter(edit));
}

void watchUserChanges(QWidget *root, const std::function<void()> &touched)
{
    // Loading a dialog changes its fields too: dialogs forget the marks once loaded.
    for (auto *edit : root->findChildren<QLineEdit *>())
        if (!qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
            QObject::connect(edit, &QLineEdit::textChanged, root, [touched] { touched(); });
    for (auto *memo : root->findChildren<QPlainTextEdit *>())
        QObject::connect(memo, &QPlainTextEdit::textChanged, root, [touched] { touched(); });
    for (auto *box : root->findChildren<QAbstractButton *>())
        if (qobject_cast<QCheckBox *>(box) || qobject_cast<QRadioButton *>(box))
            QObject::connect(box, &QAbstractButton::toggled, root, [touched] { touched(); });
    for (auto *combo : root->findChildren<QComboBox *>())
        if (!combo->isEditable())
            QObject::connect(combo, &QComboBox::currentIndexChanged, root, [touched] { touched(); });
    for (auto *spin : root->findChildren<QSpinBox *>())
        QObject::connect(spin, &QSpinBox::valueChanged, root, [touched] { touched(); });
    for (auto *date : root->findChildren<QDateEdit *>())
        QObject::connect(date, &QDateEdit::dateChanged, root, [touched] { touched(); });
}

bool openWebAddress(const QString &link)
{
    const QString trimmed = link.trimmed();
    const QUrl url(trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool sound = isValidWebLink(trimmed, false) && url.isValid()
                       && (scheme == u"http"_qs || scheme == u"https"_qs);
    return sound && QDesktopServices::openUrl(url);
}

} // namespace orvella
