#include "CalculatorAmountEdit.h"

#include "model/CommonUnit.h"
#include "model/DisplayMask.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

namespace orvella {

namespace {

/// A recursive-descent reader of sums, products and parentheses.
class ExpressionReader
{
public:
    ExpressionReader(const QString &text, const TFormatSettings &locale) : fText(text), fLocale(locale) {}

    bool read(Extended &result)
    {
        if (!sum(result))
            return false;
        skipBlanks();
        return fPos == fText.size() && std::isfinite(static_cast<double>(result));
    }

private:
    void skipBlanks()
    {
        while (fPos < fText.size() && fText.at(fPos).isSpace())
            ++fPos;
    }
    bool take(QChar c)
    {
        skipBlanks();
        if (fPos < fText.size() && fText.at(fPos) == c) {
            ++fPos;
            return true;
        }
        return false;
    }
    bool sum(Extended &value)
    {
        if (!product(value))
            return false;
        for (;;) {
            Extended right = 0;
            if (take(u'+')) {
                if (!product(right))
                    return false;
                value += right;
            } else if (take(u'-')) {
                if (!product(right))
                    return false;
                value -= right;
            } else {
                return true;
            }
        }
    }
    bool product(Extended &value)
    {
        if (!factor(value))
            return false;
        for (;;) {
            Extended right = 0;
            if (take(u'*')) {
                if (!factor(right))
                    return false;
                value *= right;
            } else if (take(u'/')) {
                if (!factor(right) || right == 0)
                    return false;
                value /= right;
            } else {
                return true;
            }
        }
    }
    bool factor(Extended &value)
    {
        if (take(u'-')) {
            if (!factor(value))
                return false;
            value = -value;
            return true;
        }
        if (take(u'(')) {
            return sum(value) && take(u')');
        }
        skipBlanks();
        const qsizetype start = fPos;
        while (fPos < fText.size()
               && (fText.at(fPos).isDigit() || fText.at(fPos) == fLocale.decimalSeparator
                   || fText.at(fPos) == fLocale.thousandSeparator))
            ++fPos;
        if (fPos == start)
            return false;
        Money amount;
        if (!tryStrToAmount(fText.mid(start, fPos - start), amount, fLocale))
            return false;
        value = amount.toExtended();
        return true;
    }

    const QString &fText;
    const TFormatSettings &fLocale;
    qsizetype fPos = 0;
};

} // namespace

bool evaluateAmountExpression(const QString &expression, Extended &result, const TFormatSettings &locale)
{
    ExpressionReader reader(expression, locale);
    return reader.read(result);
}

TCalculatorAmountEdit::TCalculatorAmountEdit(const TFormatSettings &locale, QWidget *parent)
    : QWidget(parent), fLocale(locale), fEdit(new QLineEdit(this)), fCalculatorButton(new QToolButton(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(fEdit, 1);
    layout->addWidget(fCalculatorButton);
    fEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fEdit->setObjectName(QStringLiteral("amountText"));
    fEdit->installEventFilter(this);
    fCalculatorButton->setObjectName(QStringLiteral("calculatorButton"));
    fCalculatorButton->setText(QStringLiteral("="));
    fCalculatorButton->setToolTip(QStringLiteral("Calculator"));
    fCalculatorButton->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(fEdit);
    connect(fCalculatorButton, &QToolButton::clicked, this, &TCalculatorAmountEdit::openCalculator);
    connect(fEdit, &QLineEdit::textEdited, this, [this] {
        fValue = parsedText();
        emit valueEdited();
    });
    setValue(Money());
}

void TCalculatorAmountEdit::setDisplayMask(const QString &mask)
{
    const Money current = value();
    fMask = mask;
    setValue(current);
}

Money TCalculatorAmountEdit::parsedText() const
{
    Money amount;
    QString text = fEdit->text().trimmed();
    // The shown form may carry the mask's parentheses for a negative amount.
    bool negative = false;
    if (text.startsWith(u'(') && text.endsWith(u')')) {
        negative = true;
        text = text.mid(1, text.size() - 2);
    }
    if (!tryStrToAmount(text, amount, fLocale))
        return Money();
    return negative ? -amount : amount;
}

void TCalculatorAmountEdit::setValue(Money value)
{
    fValue = value;
    fEdit->setText(formatAmount(fMask, value, fLocale));
}

QString TCalculatorAmountEdit::text() const { return fEdit->text(); }

void TCalculatorAmountEdit::showFormatted() { setValue(value()); }

bool TCalculatorAmountEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == fEdit && event->type() == QEvent::FocusOut)
        showFormatted();
    if (watched == fEdit && event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(fEdit, &QLineEdit::selectAll, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void TCalculatorAmountEdit::openCalculator()
{
    auto *popup = new QFrame(this, Qt::Popup);
    popup->setObjectName(QStringLiteral("calculatorPopup"));
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::Box);
    auto *grid = new QGridLayout(popup);
    grid->setSpacing(2);
    auto *display = new QLineEdit(popup);
    display->setObjectName(QStringLiteral("calculatorDisplay"));
    display->setAlignment(Qt::AlignRight);
    display->setText(formatAmount(QStringLiteral("0.####"), value(), fLocale));
    grid->addWidget(display, 0, 0, 1, 4);
    const QString decimal(fLocale.decimalSeparator);
    const QString keys[5][4] = {{QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("/")},
                                {QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("*")},
                                {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("-")},
                                {QStringLiteral("0"), decimal, QStringLiteral("C"), QStringLiteral("+")},
                                {QStringLiteral("("), QStringLiteral(")"), QStringLiteral("<"), QStringLiteral("=")}};
    auto finish = [this, popup, display] {
        Extended result = 0;
        if (!evaluateAmountExpression(display->text(), result, fLocale) || !Money::fitsMoney(result)) {
            display->selectAll();
            return;
        }
        setValue(Money::fromExtended(result));
        emit valueEdited();
        popup->close();
        fEdit->setFocus();
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) {
            const QString key = keys[r][c];
            auto *button = new QPushButton(key, popup);
            button->setFocusPolicy(Qt::NoFocus);
            button->setMinimumSize(30, 26);
            grid->addWidget(button, r + 1, c);
            connect(button, &QPushButton::clicked, popup, [display, key, finish] {
                if (key == QStringLiteral("="))
                    finish();
                else if (key == QStringLiteral("C"))
                    display->clear();
                else if (key == QStringLiteral("<"))
                    display->backspace();
                else
                    display->insert(key);
            });
        }
    connect(display, &QLineEdit::returnPressed, popup, finish);
    popup->adjustSize();
    popup->move(mapToGlobal(QPoint(width() - popup->width(), height())));
    popup->show();
    display->setFocus();
    display->selectAll();
}

} // namespace orvella
