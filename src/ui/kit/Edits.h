#pragma once

#include "model/Date.h"
#include "model/FormatSettings.h"
#include "model/Money.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>

#include <functional>

class QDateEdit;
class QPlainTextEdit;
class QSpinBox;

namespace orvella {

// The entry fields the editing dialogs share, each in the dialogs' font and named for tests.

/// An amount typed in the locale's way ("1,234.50", "-20"); shown with the currency's decimals.
/// A text that is no number reads as invalid; OK takes what is still being typed.
class TAmountEdit : public QLineEdit
{
    Q_OBJECT

public:
    TAmountEdit(QWidget *parent, const char *name, const TFormatSettings &settings);

    /// The decimals shown: those of the first section of a display mask ("#,##0.00").
    void setDisplayMask(const QString &mask);
    Money amount() const;
    bool isValidAmount() const;
    void setAmount(Money amount);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    TFormatSettings fSettings;
    int fDecimals = 2;
};

/// An exchange rate with six decimals; 0 for a text that is no number.
class TRateEdit : public QLineEdit
{
    Q_OBJECT

public:
    TRateEdit(QWidget *parent, const char *name, const TFormatSettings &settings);

    long double rate() const;
    /// Shows the rate without announcing a change of text.
    void setRate(long double rate);

private:
    TFormatSettings fSettings;
};

/// A fixed list: drawn in the panel colour while closed and the window colour while dropped.
class TFixedListCombo : public QComboBox
{
public:
    TFixedListCombo(QWidget *parent, const char *name);

    void showPopup() override;
    void hidePopup() override;

private:
    void setBackground(const QColor &colour);
};

/// A whole number between `minimum` and `maximum`; with a minimum of 0 the "-" key does nothing.
QSpinBox *wholeNumberEdit(QWidget *parent, const char *name, int minimum, int maximum);
/// A date picker with a drop-down calendar, shown in the program's short date format.
QDateEdit *dateEdit(QWidget *parent, const char *name, const QString &shortDateFormat);
TDate dateOf(const QDateEdit &edit);
void setDateOf(QDateEdit &edit, TDate date);
/// An editable combo (a name or path typed or chosen), its edit holding `maxLength` characters.
QComboBox *editableCombo(QWidget *parent, const char *name, int maxLength);
QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength);
/// A memo of plain text lines.
QPlainTextEdit *memoEdit(QWidget *parent, const char *name);
/// Typed "[", "]", ":" and "\\" are ignored by the name edit; pasted text is left to the checks
/// on OK.
void ignoreRefusedNameKeys(QLineEdit *edit);

/// Calls `touched` whenever any entry field below `root` changes: how a tab learns that it must
/// be written back. Connect once the fields exist; changes made while loading count too.
void watchUserChanges(QWidget *root, const std::function<void()> &touched);

/// Opens a sound http or https address in the desktop's browser; false for any other text, and
/// when no browser took it. Nothing else is ever handed on.
bool openWebAddress(const QString &link);

} // namespace orvella
