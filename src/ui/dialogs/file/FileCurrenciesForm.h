#pragma once

#include "model/FormatSettings.h"
#include "ui/kit/BaseDialog.h"

#include <QStringList>

#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvella {

class TCurrencies;
class TCurrency;
class TRateEdit;
struct TCurrencyWrapper;

/// "Currency Exchange Rate": the value of one unit of a currency in another, and its reverse.
class TfmCurrencyExchangeRate : public TBaseDialog
{
    Q_OBJECT

public:
    TfmCurrencyExchangeRate(QWidget *owner, const TFormatSettings &settings);

    void setFromCurrencyCode(const QString &code);
    void setToCurrencyCode(const QString &code);
    void setExchangeRate1(long double rate);
    long double exchangeRate1() const;
    long double exchangeRate2() const;

private:
    void rateChanged(TRateEdit *changed, TRateEdit *other);

    QLabel *laFromCcy1;
    QLabel *laToCcy1;
    QLabel *laFromCcy2;
    QLabel *laToCcy2;
    TRateEdit *neXRate1;
    TRateEdit *neXRate2;
};

/// "File Currencies": the supported currencies as a check list, a checked row being a currency
/// of the file, with each one's rate against the local currency. Only the rows change here; the
/// file controller applies them after OK.
class TfmFileCurrencies : public TBaseDialog
{
    Q_OBJECT

public:
    /// Asks the rate service for the price of one unit of the first code in the second.
    using TRateDownload = std::function<long double(const QString &from, const QString &to, long double current)>;

    TfmFileCurrencies(QWidget *owner, const TFormatSettings &settings, TRateDownload download);
    ~TfmFileCurrencies() override;

    void setSupportedCurrencyNames(const QStringList &names);
    void setCurrencies(TCurrencies &currencies);
    const std::vector<TCurrencyWrapper> &currencyWrappers() const { return fCcyWrappers; }
    bool exchangeRatesChanged() const { return fExchangeRatesChanged; }

private:
    void loadCurrencyList();
    void showRates(QTreeWidgetItem *row, long double rate) const;
    TCurrencyWrapper &wrapperOf(const QTreeWidgetItem *row);
    void itemChanged(QTreeWidgetItem *row);
    void selectionChanged();
    void setRateClick();
    void downloadRateClick();

    TFormatSettings fSettings;
    TRateDownload fDownload;
    QStringList fSupportedCurrencyNames;
    std::vector<TCurrencyWrapper> fCcyWrappers;
    TCurrency *fLocalCurrency = nullptr;
    bool fExchangeRatesChanged = false;
    bool fLoading = false;

    QLabel *laLocalCcy;
    QTreeWidget *lvCurrencies;
    QCheckBox *ckShowAllCurrencies;
    QPushButton *buCcyDloadRate;
    QPushButton *buCcySetRate;
};

} // namespace orvella
