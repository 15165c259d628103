#pragma once

#include "app/TransactionDraft.h"
#include "model/FormatSettings.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace orvella {

class THotKeyEdit;

/// The exchange page: the rate of one currency pair of the transaction and the amount it gives.
class TTransExchangePage : public QWidget
{
    Q_OBJECT

public:
    TTransExchangePage(const TFormatSettings &locale, QWidget *parent = nullptr);

    /// Shows the pair; `amountText` is its amount in the program's display mask.
    void load(const TCurrencyExchange &pair, const QString &amountText);
    TExchangeRateEntry &entry() { return fEntry; }
    /// The rate shown, 0 when the text is not a number.
    Extended rate() const;
    void setRate(Extended rate);

    QLineEdit *neXRate;
    QLineEdit *neXAmt;
    QPushButton *buDownloadCcyRate;
    QPushButton *buUseDefaultRate;
    QPushButton *buSetAsDefaultRate;

signals:
    /// The rate or the converted amount was edited.
    void rateEdited();

private:
    void showRate();
    void showAmount();

    const TFormatSettings &fLocale;
    TExchangeRateEntry fEntry;
    QLabel *laFromCcy1;
    QLabel *laToCcy1;
    QLabel *laFromCcy2;
    QLabel *laToCcy2;
};

/// The template page: its name and its shortcut key.
class TTransTemplatePage : public QWidget
{
    Q_OBJECT

public:
    explicit TTransTemplatePage(QWidget *parent = nullptr);

    QLineEdit *edTemplateName;
    THotKeyEdit *hkTemplateShortcut;
};

/// One line of the confirmation page: a label, a tab and a value.
struct TConfirmationLine
{
    QString label;
    QString value;
};

/// The confirmation page of series and schedules.
class TTransConfirmationPage : public QWidget
{
    Q_OBJECT

public:
    explicit TTransConfirmationPage(QWidget *parent = nullptr);
    /// Lines with an empty label and value stand for an empty line.
    void setLines(const std::vector<TConfirmationLine> &lines);
    QString plainText() const;

    QTextEdit *reDetailsConfirmation;
};

/// The rate as the rate edit shows it: at least 6 and at most 10 decimals.
QString formatExchangeRate(Extended rate, const TFormatSettings &locale);

} // namespace orvella
