#pragma once

#include "model/FormatSettings.h"
#include "model/Money.h"

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace orvella {

/// An amount field: typed in the locale's way (the common amount parsing), shown with the
/// program's display mask once the field is left, and a button that opens a small calculator
/// whose result comes back into the field.
class TCalculatorAmountEdit : public QWidget
{
    Q_OBJECT

public:
    TCalculatorAmountEdit(const TFormatSettings &locale, QWidget *parent = nullptr);

    void setDisplayMask(const QString &mask);
    /// The value typed or set, exactly as set until the user types (the shown text may round
    /// it); text that is not an amount counts as 0.
    Money value() const { return fValue; }
    void setValue(Money value);
    /// The text as shown.
    QString text() const;
    QLineEdit *lineEdit() const { return fEdit; }

signals:
    /// The user changed the value (typing or the calculator).
    void valueEdited();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showFormatted();
    void openCalculator();
    Money parsedText() const;

    const TFormatSettings &fLocale;
    QString fMask = QStringLiteral(",0.00;-,0.00");
    QLineEdit *fEdit;
    QToolButton *fCalculatorButton;
    Money fValue;
};

/// Evaluates an expression of amounts with + - * / and parentheses, as the calculator does;
/// false for anything else or a division by 0.
bool evaluateAmountExpression(const QString &expression, Extended &result, const TFormatSettings &locale);

} // namespace orvella
