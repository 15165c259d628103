// The transaction editor's exchange pages: one page a currency pair awaiting confirmation.

#include "TransactionDetailsForm.h"

#include "TransOtherPages.h"

#include "model/DisplayMask.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace orvella {

// -- Exchange pages ------------------------------------------------------------------------------------

bool TfmTransactionDetails::hasExchangeToConfirm(bool backward) const
{
    if (backward) {
        for (int i = fExchangeRateConfirmationIndex - 1; i >= 0; --i)
            if (fCurrencyExchanges.getCurrencyExchange(i)->needsConfirmation())
                return true;
        return false;
    }
    for (int i = fExchangeRateConfirmationIndex + 1; i < fCurrencyExchanges.count(); ++i)
        if (fCurrencyExchanges.getCurrencyExchange(i)->needsConfirmation())
            return true;
    return false;
}

void TfmTransactionDetails::moveExchangeRatePage(bool backward)
{
    const int step = backward ? -1 : 1;
    for (int i = fExchangeRateConfirmationIndex + step; i >= 0 && i < fCurrencyExchanges.count(); i += step)
        if (fCurrencyExchanges.getCurrencyExchange(i)->needsConfirmation()) {
            fExchangeRateConfirmationIndex = i;
            break;
        }
    showExchangeRatePage();
}

void TfmTransactionDetails::showExchangeRatePage()
{
    const TCurrencyExchange &pair = *fCurrencyExchanges.getCurrencyExchange(fExchangeRateConfirmationIndex);
    fExchange->load(pair, formatAmount(fContext.currencyMask, pair.amount().abs(), fContext.locale));
    ckTransSeries->setEnabled(false);
    buBack->show();
    const bool next = isSeries() || hasExchangeToConfirm(false);
    buNext->setVisible(next);
    buOK->setVisible(!next);
    (next ? buNext : buOK)->setDefault(true);
    showPage(fExchange, fExchange->neXRate);
    exchangeRateEdited();
    fExchange->neXRate->selectAll();
}

void TfmTransactionDetails::exchangeRateEdited()
{
    const TCurrencyExchange &pair = *fCurrencyExchanges.getCurrencyExchange(fExchangeRateConfirmationIndex);
    const bool usable = TExchangeRateEntry::rateAcceptable(fExchange->entry().rate());
    const TCurrency *local = localCurrency();
    fExchange->buSetAsDefaultRate->setEnabled(usable && (pair.fromCurrency() == local || pair.toCurrency() == local));
    (buOK->isVisible() ? buOK : buNext)->setEnabled(usable);
}

void TfmTransactionDetails::storeShownRate()
{
    if (fExchangeRateConfirmationIndex >= 0 && fExchangeRateConfirmationIndex < fCurrencyExchanges.count())
        fCurrencyExchanges.getCurrencyExchange(fExchangeRateConfirmationIndex)->setExchangeRate(fExchange->entry().rate());
}

void TfmTransactionDetails::setRateAsDefault()
{
    const TCurrencyExchange &pair = *fCurrencyExchanges.getCurrencyExchange(fExchangeRateConfirmationIndex);
    // The file's rate changes at once, and stays even when the editor is cancelled.
    if (fExchange->entry().setRateAsDefault(pair, localCurrency()))
        fFile.setFileModified();
}

} // namespace orvella
