#include "FileCurrenciesForm.h"

#include "app/ApplicationDataController.h"
#include "app/CurrencyWrapper.h"
#include "app/FileController.h"
#include "model/CommonUnit.h"
#include "model/Currency.h"
#include "model/Questions.h"
#include "ui/dialogs/OwnerDialogs.h"
#include "ui/kit/DialogFields.h"
#include "ui/kit/Edits.h"
#include "ui/kit/MessageForm.h"
#include "ui/kit/Theme.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace orvella {

namespace {

constexpr int helpContextFileCurrencies = 2090;
constexpr int helpContextExchangeRate = 2060;
constexpr int wrapperRole = Qt::UserRole;

QLabel *plainLabel(QWidget *parent, const char *name, const QString &text = {})
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(Theme::dialogFont());
    return label;
}

QPushButton *listButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(Theme::dialogFont());
    button->setAutoDefault(false);
    button->setMinimumWidth(std::max(100, button->fontMetrics().horizontalAdvance(caption) + 24));
    button->setEnabled(false);
    return button;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Exchange rate

TfmCurrencyExchangeRate::TfmCurrencyExchangeRate(QWidget *owner, const TFormatSettings &settings) : TBaseDialog(owner)
{
    setObjectName(u"fmCurrencyExchangeRate"_qs);
    setTitle(u"Currency Exchange Rate"_qs);
    setHelpContext(helpContextExchangeRate);
    addStandardButtons();
    findChild<QPushButton *>(u"buHelp"_qs)->hide();

    laFromCcy1 = plainLabel(content(), "laFromCcy1");
    laToCcy1 = plainLabel(content(), "laToCcy1");
    laFromCcy2 = plainLabel(content(), "laFromCcy2");
    laToCcy2 = plainLabel(content(), "laToCcy2");
    neXRate1 = new TRateEdit(content(), "neXRate1", settings);
    neXRate2 = new TRateEdit(content(), "neXRate2", settings);
    auto *grid = new QGridLayout(content());
    grid->setContentsMargins(16, 14, 16, 14);
    grid->setHorizontalSpacing(8);
    grid->addWidget(laFromCcy1, 0, 0);
    grid->addWidget(neXRate1, 0, 1);
    grid->addWidget(laToCcy1, 0, 2);
    grid->addWidget(laFromCcy2, 1, 0);
    grid->addWidget(neXRate2, 1, 1);
    grid->addWidget(laToCcy2, 1, 2);
    okButton()->setEnabled(false);
    connect(neXRate1, &QLineEdit::textChanged, this, [this] { rateChanged(neXRate1, neXRate2); });
    connect(neXRate2, &QLineEdit::textChanged, this, [this] { rateChanged(neXRate2, neXRate1); });
    neXRate1->setFocus(Qt::OtherFocusReason);
}

void TfmCurrencyExchangeRate::setFromCurrencyCode(const QString &code)
{
    laFromCcy1->setText(u"1 "_qs + code + u" ="_qs);
    laToCcy2->setText(code);
}

void TfmCurrencyExchangeRate::setToCurrencyCode(const QString &code)
{
    laFromCcy2->setText(u"1 "_qs + code + u" ="_qs);
    laToCcy1->setText(code);
}

void TfmCurrencyExchangeRate::setExchangeRate1(long double rate)
{
    neXRate1->setRate(rate);
    rateChanged(neXRate1, neXRate2);
}

long double TfmCurrencyExchangeRate::exchangeRate1() const { return neXRate1->rate(); }

long double TfmCurrencyExchangeRate::exchangeRate2() const { return neXRate2->rate(); }

void TfmCurrencyExchangeRate::rateChanged(TRateEdit *changed, TRateEdit *other)
{
    const long double rate = changed->rate();
    okButton()->setEnabled(rate > 0);
    if (rate > 0)
        other->setRate(1.0L / rate); // set without announcing, so the other edit stays quiet
}

// ---------------------------------------------------------------------------------------------
// File currencies

TfmFileCurrencies::TfmFileCurrencies(QWidget *owner, const TFormatSettings &settings, TRateDownload download)
    : TBaseDialog(owner), fSettings(settings), fDownload(std::move(download))
{
    setObjectName(u"fmFileCurrencies"_qs);
    setTitle(u"File Currencies"_qs);
    setHelpContext(helpContextFileCurrencies);
    addStandardButtons();

    laLocalCcy = plainLabel(content(), "laLocalCcy");
    QFont bold = laLocalCcy->font();
    bold.setBold(true);
    laLocalCcy->setFont(bold);
    lvCurrencies = new QTreeWidget(content());
    lvCurrencies->setObjectName(u"lvCurrencies"_qs);
    lvCurrencies->setFont(Theme::dialogFont());
    lvCurrencies->setRootIsDecorated(false);
    lvCurrencies->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvCurrencies->setHeaderLabels({u"Currency Name"_qs, u"Rate to "_qs, u"Reverse Rate"_qs});
    lvCurrencies->setColumnWidth(0, 260);
    lvCurrencies->setColumnWidth(1, 110);
    lvCurrencies->setMinimumSize(520, 300);
    ckShowAllCurrencies = new QCheckBox(u"Show all supported currencies"_qs, content());
    ckShowAllCurrencies->setObjectName(u"ckShowAllCurrencies"_qs);
    ckShowAllCurrencies->setFont(Theme::dialogFont());
    buCcyDloadRate = listButton(content(), "buCcyDloadRate", u"Download Rate"_qs);
    buCcySetRate = listButton(content(), "buCcySetRate", u"Set Rate..."_qs);

    auto *local = new QHBoxLayout;
    local->addWidget(plainLabel(content(), "laLocalCcyCaption", u"Local Currency"_qs));
    local->addWidget(laLocalCcy, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ckShowAllCurrencies, 1);
    buttons->addWidget(buCcyDloadRate);
    buttons->addWidget(buCcySetRate);
    auto *body = new QVBoxLayout(content());
    body->setContentsMargins(12, 10, 12, 8);
    body->addLayout(local);
    body->addWidget(lvCurrencies, 1);
    body->addLayout(buttons);

    connect(ckShowAllCurrencies, &QCheckBox::clicked, this, &TfmFileCurrencies::loadCurrencyList);
    connect(lvCurrencies, &QTreeWidget::itemChanged, this, &TfmFileCurrencies::itemChanged);
    connect(lvCurrencies, &QTreeWidget::itemSelectionChanged, this, &TfmFileCurrencies::selectionChanged);
    connect(lvCurrencies, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (buCcySetRate->isEnabled())
            setRateClick();
    });
    connect(buCcySetRate, &QPushButton::clicked, this, &TfmFileCurrencies::setRateClick);
    connect(buCcyDloadRate, &QPushButton::clicked, this, &TfmFileCurrencies::downloadRateClick);
}

TfmFileCurrencies::~TfmFileCurrencies() = default;

void TfmFileCurrencies::setSupportedCurrencyNames(const QStringList &names)
{
    fSupportedCurrencyNames = names;
    fCcyWrappers.assign(static_cast<std::size_t>(names.size()), TCurrencyWrapper{});
}

void TfmFileCurrencies::setCurrencies(TCurrencies &currencies)
{
    // The file's currencies stand in the order of the supported names; a currency whose code is
    // not among the names (a hand-made table) is left out of the rows and so stays untouched.
    std::size_t from = 0;
    for (int i = 0; i < currencies.count(); ++i) {
        TCurrency *ccy = currencies.getItem(i);
        for (std::size_t row = from; row < fCcyWrappers.size(); ++row) {
            if (TCurrency::codeFromName(fSupportedCurrencyNames.at(static_cast<int>(row))) == ccy->code()) {
                fCcyWrappers[row] = {true, ccy, ccy->exchangeRate()};
                from = row + 1;
                break;
            }
        }
    }
    fLocalCurrency = currencies.localCurrency();
    const QString code = fLocalCurrency ? fLocalCurrency->code() : QString();
    lvCurrencies->headerItem()->setText(1, u"Rate to "_qs + code);
    laLocalCcy->setText(fLocalCurrency ? fLocalCurrency->fullName() : QString());
    loadCurrencyList();
}

void TfmFileCurrencies::loadCurrencyList()
{
    fLoading = true;
    lvCurrencies->clear();
    for (std::size_t row = 0; row < fCcyWrappers.size(); ++row) {
        const TCurrencyWrapper &wrapper = fCcyWrappers[row];
        if (!wrapper.fChecked && !ckShowAllCurrencies->isChecked())
            continue;
        auto *item = new QTreeWidgetItem(lvCurrencies);
        item->setText(0, fSupportedCurrencyNames.at(static_cast<int>(row)));
        item->setData(0, wrapperRole, static_cast<qulonglong>(row));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, wrapper.fChecked ? Qt::Checked : Qt::Unchecked);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        showRates(item, wrapper.fRate);
    }
    fLoading = false;
    selectionChanged();
}

void TfmFileCurrencies::showRates(QTreeWidgetItem *row, long double rate) const
{
    row->setText(1, formatRate(rate, fSettings));
    row->setText(2, rate > 0 ? formatRate(1.0L / rate, fSettings) : QString());
}

TCurrencyWrapper &TfmFileCurrencies::wrapperOf(const QTreeWidgetItem *row)
{
    return fCcyWrappers[row->data(0, wrapperRole).toULongLong()];
}

void TfmFileCurrencies::itemChanged(QTreeWidgetItem *row)
{
    if (fLoading)
        return;
    TCurrencyWrapper &wrapper = wrapperOf(row);
    const bool checked = row->checkState(0) == Qt::Checked;
    if (checked == wrapper.fChecked)
        return;
    if (!checked && wrapper.fCurrency) {
        const TCurrency &ccy = *wrapper.fCurrency;
        QString refusal;
        if (&ccy == fLocalCurrency)
            refusal = u"The local Currency cannot be removed."_qs;
        else if (ccy.accountCount() > 0)
            refusal = u"Currency "_qs + row->text(0) + u" is currently used by one or more accounts and therefore cannot be removed."_qs;
        else if (ccy.transactionCount() > 0 || ccy.pendingTransCount() > 0 || ccy.scheduleCount() > 0
                 || ccy.templateCount() > 0)
            refusal = u"Currency "_qs + row->text(0)
                      + u" is currently used by one or more transactions and therefore cannot be removed."_qs;
        if (!refusal.isEmpty()) {
            fLoading = true;
            row->setCheckState(0, Qt::Checked);
            fLoading = false;
            showMessageForm(refusal, TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0, this);
            return;
        }
    }
    wrapper.fChecked = checked;
}

void TfmFileCurrencies::selectionChanged()
{
    const QList<QTreeWidgetItem *> selected = lvCurrencies->selectedItems();
    buCcyDloadRate->setEnabled(!selected.isEmpty());
    buCcySetRate->setEnabled(selected.size() == 1 && wrapperOf(selected.front()).fCurrency != fLocalCurrency);
    if (selected.size() == 1 && !wrapperOf(selected.front()).fCurrency)
        buCcySetRate->setEnabled(true); // a currency not yet in the file is never the local one
}

void TfmFileCurrencies::setRateClick()
{
    const QList<QTreeWidgetItem *> selected = lvCurrencies->selectedItems();
    if (selected.size() != 1)
        return;
    QTreeWidgetItem *row = selected.front();
    TCurrencyWrapper &wrapper = wrapperOf(row);
    TfmCurrencyExchangeRate dialog(this, fSettings);
    dialog.setFromCurrencyCode(TCurrency::codeFromName(row->text(0)));
    dialog.setToCurrencyCode(fLocalCurrency ? fLocalCurrency->code() : QString());
    dialog.setExchangeRate1(wrapper.fRate);
    if (dialog.exec() != ModalResult::mrOk || dialog.exchangeRate1() <= 0)
        return;
    wrapper.fRate = dialog.exchangeRate1();
    showRates(row, wrapper.fRate);
    fExchangeRatesChanged = true;
}

void TfmFileCurrencies::downloadRateClick()
{
    const QString local = fLocalCurrency ? fLocalCurrency->code() : QString();
    for (QTreeWidgetItem *row : lvCurrencies->selectedItems()) {
        TCurrencyWrapper &wrapper = wrapperOf(row);
        row->setText(1, u"....."_qs);
        row->setText(2, u"....."_qs);
        lvCurrencies->scrollToItem(row);
        QApplication::setOverrideCursor(Qt::BusyCursor);
        const long double rate = fDownload(TCurrency::codeFromName(row->text(0)), local, wrapper.fRate);
        QApplication::restoreOverrideCursor();
        if (rate > 0)
            wrapper.fRate = rate;
        showRates(row, wrapper.fRate);
    }
    fExchangeRatesChanged = true;
}

bool showCurrenciesForm(TOwnerDialogContext &context, QWidget *owner)
{
    TFileController &file = context.file;
    TfmFileCurrencies dialog(owner, context.settings.locale(),
                             [&file](const QString &from, const QString &to, long double current) {
                                 return file.exchangeRateFromNet(from, to, current);
                             });
    dialog.setSupportedCurrencyNames(context.settings.supportedCcyNames());
    dialog.setCurrencies(file.currencies());
    if (dialog.exec() != ModalResult::mrOk)
        return false;
    file.updateFileCurrencies(dialog.currencyWrappers());
    return dialog.exchangeRatesChanged();
}

} // namespace orvella
