#include "TransactionEditorHost.h"

#include "app/ApplicationDataController.h"
#include "app/FileController.h"
#include "app/MainController.h"
#include "app/TransactionController.h"
#include "model/Account.h"
#include "model/Books.h"
#include "model/Currency.h"
#include "model/Questions.h"
#include "model/Schedule.h"

namespace orvella {

TTransactionEditorHost::TTransactionEditorHost(TMainController &mainController, QWidget *mainForm)
    : QObject(mainForm), fMainController(mainController),
      fForm(std::make_unique<TfmTransactionDetails>(mainController.transactionController(), *this,
                                                    mainController.questions(), mainController.formatSettings(),
                                                    mainForm))
{
    TApplicationDataController &settings = mainController.appDataController();
    fForm->setSplitFormHeight(settings.splitFormHeight());
    refreshDisplayFormats();
    connect(&settings, &TApplicationDataController::displayFormatChanged, this,
            &TTransactionEditorHost::refreshDisplayFormats);
    TFileController &file = mainController.fileController();
    connect(&file, &TFileController::transactionDetailsFormRefresh, this,
            [this](const QStringList *codes, TCurrencies *currencies, TAccounts *accounts, TCategories *categories,
                   TPayees *payees) {
                fForm->setReferenceCodes(*codes);
                fForm->setCurrencies(currencies);
                fForm->setAccounts(accounts);
                fForm->setCategories(categories);
                fForm->setPayees(payees);
            });
    connect(&file, &TFileController::referenceCodesChanged, this,
            [this](const QStringList *codes) { fForm->setReferenceCodes(*codes); });
    connect(&file, &TFileController::fileClosing, this, [this] {
        fForm->setCurrencies(nullptr);
        fForm->setAccounts(nullptr);
        fForm->setCategories(nullptr);
        fForm->setPayees(nullptr);
    });
    if (file.fileLoaded())
        file.refreshTransactionDetailsForm();
}

TTransactionEditorHost::~TTransactionEditorHost() = default;

void TTransactionEditorHost::refreshDisplayFormats()
{
    TApplicationDataController &settings = fMainController.appDataController();
    fForm->setCurrencyMask(settings.currencyMask());
    fForm->setShortDateFormat(settings.shortDateFormat());
}

void TTransactionEditorHost::showTransactionDetailsForm(TTransaction &transaction, bool isNew, TTransGroup group)
{
    fForm->lookForControlChanges();
    fForm->setTransaction(&transaction);
    fForm->setIsNew(isNew);
    if (isNew)
        fForm->setTransGroup(group);
    fForm->exec();
}

void TTransactionEditorHost::showNewTransactionForm(TTransType type, TTransItemOwner *preset, TTransGroup group)
{
    fForm->lookForControlChanges();
    fForm->setTransaction(nullptr);
    fForm->setTransType(type);
    if (preset) {
        switch (preset->ownerType()) {
        case TItemOwnerType::otAccount:
        case TItemOwnerType::otSubAccount: fForm->setAccount(preset); break;
        case TItemOwnerType::otCategory: fForm->setCategory(preset); break;
        case TItemOwnerType::otPayee: fForm->setPayee(preset); break;
        case TItemOwnerType::otUnknown: break;
        }
    }
    fForm->setTransGroup(group);
    fForm->setIsNew(true);
    fForm->exec();
}

void TTransactionEditorHost::startTransactionFromTemplateIndex(int index)
{
    TTransactionTemplates &templates = fMainController.fileController().transactionTemplates();
    if (index >= 0 && index < templates.count())
        showTransactionDetailsForm(*templates.getItem(index), true, TTransGroup::tgRegular);
}

void TTransactionEditorHost::updateApplicationPreferences()
{
    fMainController.appDataController().setSplitFormHeight(fForm->splitFormHeight());
}

bool TTransactionEditorHost::checkCutoffDate(int kind, TDate date)
{
    return fMainController.fileController().checkCutoffDate(kind, date);
}

bool TTransactionEditorHost::reservedShortcutKey(int shortcut)
{
    return fMainController.fileController().reservedShortcutKey(shortcut);
}

void TTransactionEditorHost::addReferenceCode(const QString &code) { fMainController.fileController().addReferenceCode(code); }

void TTransactionEditorHost::setFileModified() { fMainController.fileController().setFileModified(true); }

Extended TTransactionEditorHost::downloadRate(const QString &from, const QString &to, Extended current)
{
    TRateSource *source = fMainController.rateSource();
    if (!source)
        return 0;
    return TCurrencies::exchangeRateFromNet(from, to, current, *source, fMainController.questions());
}

} // namespace orvella
