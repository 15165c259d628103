#include "TransOtherPages.h"

#include "HotKeyEdit.h"

#include "model/CommonUnit.h"
#include "model/DisplayMask.h"
#include "ui/kit/DialogFields.h"
#include "ui/kit/Theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvella {

namespace {

/// A number typed in the locale's way: its grouping dropped, its decimal point read as ".".
bool readNumber(QString text, Extended &value, const TFormatSettings &locale)
{
    text = text.trimmed().remove(locale.thousandSeparator);
    text.replace(locale.decimalSeparator, u'.');
    return tryStrToFloatVal(text, value);
}

} // namespace

QString formatExchangeRate(Extended rate, const TFormatSettings &locale)
{
    QString text = QString::number(static_cast<double>(rate), 'f', 10);
    const qsizetype point = text.indexOf(u'.');
    while (point >= 0 && text.size() > point + 7 && text.endsWith(u'0'))
        text.chop(1);
    if (point >= 0)
        text[point] = locale.decimalSeparator;
    return text;
}

TTransExchangePage::TTransExchangePage(const TFormatSettings &locale, QWidget *parent)
    : QWidget(parent), neXRate(new QLineEdit(this)), neXAmt(new QLineEdit(this)),
      buDownloadCcyRate(new QPushButton(QStringLiteral("Download Rate"), this)),
      buUseDefaultRate(new QPushButton(QStringLiteral("Use Default Rate"), this)),
      buSetAsDefaultRate(new QPushButton(QStringLiteral("Set Rate as Default"), this)), fLocale(locale),
      laFromCcy1(new QLabel(this)), laToCcy1(new QLabel(this)), laFromCcy2(new QLabel(this)), laToCcy2(new QLabel(this))
{
    neXRate->setObjectName(QStringLiteral("neXRate"));
    neXAmt->setObjectName(QStringLiteral("neXAmt"));
    buDownloadCcyRate->setObjectName(QStringLiteral("buDownloadCcyRate"));
    buUseDefaultRate->setObjectName(QStringLiteral("buUseDefaultRate"));
    buSetAsDefaultRate->setObjectName(QStringLiteral("buSetAsDefaultRate"));
    laFromCcy1->setObjectName(QStringLiteral("laFromCcy1"));
    laFromCcy2->setObjectName(QStringLiteral("laFromCcy2"));
    laToCcy1->setObjectName(QStringLiteral("laToCcy1"));
    laToCcy2->setObjectName(QStringLiteral("laToCcy2"));
    buSetAsDefaultRate->setToolTip(QStringLiteral("Set this rate as the default rate between these 2 currencies"));
    for (QLineEdit *edit : {neXRate, neXAmt})
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel *label : {laFromCcy1, laFromCcy2})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pageText(this, "laExchangeText",
                               QStringLiteral("Please confirm the exchange rate between the following\r"
                                              "two currencies used in the transaction:")));
    auto *grid = new QGridLayout;
    grid->addWidget(laFromCcy1, 0, 0);
    grid->addWidget(neXRate, 0, 1);
    grid->addWidget(laToCcy1, 0, 2);
    grid->addWidget(laFromCcy2, 1, 0);
    grid->addWidget(neXAmt, 1, 1);
    grid->addWidget(laToCcy2, 1, 2);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(buDownloadCcyRate);
    buttons->addWidget(buUseDefaultRate);
    buttons->addWidget(buSetAsDefaultRate);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);

    connect(neXRate, &QLineEdit::textEdited, this, [this] {
        fEntry.setRate(rate());
        showAmount();
        emit rateEdited();
    });
    connect(neXAmt, &QLineEdit::textEdited, this, [this] {
        Extended converted = 0;
        if (readNumber(neXAmt->text().remove(u'(').remove(u')'), converted, fLocale)) {
            fEntry.setConvertedAmount(converted);
            showRate();
        }
        emit rateEdited();
    });
}

void TTransExchangePage::load(const TCurrencyExchange &pair, const QString &amountText)
{
    fEntry.load(pair);
    laFromCcy1->setText(QStringLiteral("1 ") + pair.fromCurrency()->code() + QStringLiteral(" ="));
    laToCcy1->setText(pair.toCurrency()->code());
    laFromCcy2->setText(amountText + u' ' + pair.fromCurrency()->code() + QStringLiteral(" ="));
    laToCcy2->setText(pair.toCurrency()->code());
    showRate();
    showAmount();
}

Extended TTransExchangePage::rate() const
{
    Extended value = 0;
    return readNumber(neXRate->text(), value, fLocale) ? value : 0;
}

void TTransExchangePage::setRate(Extended rate)
{
    fEntry.setRate(rate);
    showRate();
    showAmount();
}

void TTransExchangePage::showRate() { neXRate->setText(formatExchangeRate(fEntry.rate(), fLocale)); }

void TTransExchangePage::showAmount()
{
    const Extended converted = fEntry.convertedAmount();
    neXAmt->setText(Money::fitsMoney(converted)
                        ? formatAmount(QStringLiteral(",0.00;(,0.00)"), Money::fromExtended(converted), fLocale)
                        : QString());
}

TTransTemplatePage::TTransTemplatePage(QWidget *parent)
    : QWidget(parent), edTemplateName(new QLineEdit(this)), hkTemplateShortcut(new THotKeyEdit(this))
{
    edTemplateName->setObjectName(QStringLiteral("edTemplateName"));
    edTemplateName->setMaxLength(30);
    hkTemplateShortcut->setObjectName(QStringLiteral("hkTemplateShortcut"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pageText(
        this, "laTemplateText",
        QStringLiteral("The template name (e.g. Groceries) appears as a sub-menu item under 'Transactions > New' to "
                       "create new transactions based on that template. The shortcut key to access that menu item "
                       "directly can be any unique key combination starting with 'Ctrl + Shift' that is not already "
                       "used by another transaction template in the current file. To select a shortcut key "
                       "combination, place the cursor in the shortcut key field and press the desired key combination "
                       "on the keyboard (e.g. Ctrl + Shift + G).")));
    auto *grid = new QGridLayout;
    grid->addWidget(fieldLabel(this, "laTemplateName", QStringLiteral("Template name"), edTemplateName), 0, 0);
    grid->addWidget(edTemplateName, 0, 1);
    grid->addWidget(fieldLabel(this, "laShortcut", QStringLiteral("Shortcut key"), hkTemplateShortcut), 1, 0);
    grid->addWidget(hkTemplateShortcut, 1, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
}

TTransConfirmationPage::TTransConfirmationPage(QWidget *parent) : QWidget(parent), reDetailsConfirmation(new QTextEdit(this))
{
    reDetailsConfirmation->setObjectName(QStringLiteral("reDetailsConfirmation"));
    reDetailsConfirmation->setReadOnly(true);
    reDetailsConfirmation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = reDetailsConfirmation->palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 225)); // the info-tip ground
    reDetailsConfirmation->setPalette(palette);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(reDetailsConfirmation);
}

void TTransConfirmationPage::setLines(const std::vector<TConfirmationLine> &lines)
{
    // Names are shown as plain text: every value is escaped before it joins the page.
    QString html = QStringLiteral("<p align=center>Please review your entries and click OK to accept, or Back to "
                                  "apply corrections.</p><table cellspacing=2>");
    for (const TConfirmationLine &line : lines) {
        if (line.label.isEmpty() && line.value.isEmpty()) {
            html += QStringLiteral("<tr><td colspan=2>&nbsp;</td></tr>");
            continue;
        }
        html += QStringLiteral("<tr><td nowrap style='color:#646464; padding-left:10px; padding-right:12px'>%1</td><td>%2</td></tr>")
                    .arg(line.label.toHtmlEscaped(), line.value.toHtmlEscaped());
    }
    html += QStringLiteral("</table>");
    reDetailsConfirmation->setHtml(html);
    reDetailsConfirmation->moveCursor(QTextCursor::Start);
}

QString TTransConfirmationPage::plainText() const { return reDetailsConfirmation->toPlainText(); }

} // namespace orvella
