#include "PayeeDialogs.h"

#include "PhoneNoForm.h"

#include "app/FileController.h"
#include "app/PayeeController.h"
#include "model/Books.h"
#include "model/Payee.h"
#include "ui/dialogs/OwnerDialogs.h"
#include "ui/dialogs/TabPages.h"
#include "ui/dialogs/account/WebSiteTab.h"
#include "ui/kit/DialogFields.h"
#include "ui/kit/Edits.h"
#include "ui/kit/MessageForm.h"

#include "model/Questions.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvella {

namespace {

constexpr int helpContextNewPayee = 2230;
constexpr int helpContextPayeeMerge = 2280;

const QString refusedNameText = u"The following characters are not allowed in the payee name:\r\n[ ] : \\"_qs;
const QString newPayeeText = u"Payees are best kept for the business partners you deal with regularly. A name you "
                             u"use only now and then is better typed into the transaction description."_qs;

QString duplicateText(const TTransItemOwner &payee)
{
    return u"A payee named '"_qs + payee.displayName() + u"' already exists."_qs;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// New payee

TfmNewPayeeWizard::TfmNewPayeeWizard(QWidget *owner, Books &books) : TBaseDialog(owner), fBooks(books)
{
    setObjectName(u"fmNewPayeeWizard"_qs);
    setTitle(u"New Payee"_qs);
    setWindowTitle(u"New Payer / Payee"_qs);
    setHelpContext(helpContextNewPayee);
    addStandardButtons();

    edPayeeName = lineEdit(content(), "edPayeeName", 30);
    auto *page = new QVBoxLayout(content());
    page->setContentsMargins(12, 12, 12, 12);
    QWidget *text = pageText(content(), "laNewPayeeText", newPayeeText);
    text->setMinimumWidth(360);
    page->addWidget(text);
    auto *fields = new QFormLayout;
    fields->addRow(fieldLabel(content(), "laPayeeName", u"Payee name"_qs, edPayeeName), edPayeeName);
    page->addLayout(fields);
    connect(edPayeeName, &QLineEdit::textChanged, this,
            [this](const QString &name) { okButton()->setEnabled(!name.trimmed().isEmpty()); });
    setPayeeName(QString());
}

void TfmNewPayeeWizard::setPayeeName(const QString &name)
{
    edPayeeName->setText(name);
    okButton()->setEnabled(!name.trimmed().isEmpty());
    edPayeeName->setFocus(Qt::OtherFocusReason);
}

bool TfmNewPayeeWizard::checkOnOK()
{
    const QString name = edPayeeName->text().trimmed();
    if (name.isEmpty())
        return false;
    if (!TTransItemOwner::isValidName(name))
        return refuseOK(edPayeeName, refusedNameText);
    if (const TTransItemOwner *existing = fBooks.payees().itemByName(name))
        return refuseOK(edPayeeName, duplicateText(*existing));
    auto payee = std::make_unique<TPayee>(fBooks);
    payee->setName(name);
    fNewPayee = payee.get();
    fBooks.payees().placeitem(std::move(payee));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Payee details

TfmPayeeDetails::TfmPayeeDetails(QWidget *owner, Books &books) : TBaseDialog(owner), fBooks(books)
{
    setObjectName(u"fmPayeeDetails"_qs);
    setWindowTitle(u"Payee Properties - "_qs);
    addStandardButtons();
    pcPayee = detailsTabs(content(), "pcPayee");

    auto *tsGeneral = new QWidget(pcPayee);
    QFormLayout *general = formTab(pcPayee, tsGeneral, "tsGeneral", u"General"_qs);
    edPayeeName = lineEdit(tsGeneral, "edPayeeName", 30);
    ignoreRefusedNameKeys(edPayeeName);
    moAddress = memoEdit(tsGeneral, "moAddress");
    general->addRow(fieldLabel(tsGeneral, "laPayeeName", u"Payee name"_qs, edPayeeName), edPayeeName);
    general->addRow(fieldLabel(tsGeneral, "laAddress", u"Main payee address / Store location"_qs, moAddress));
    general->addRow(moAddress);

    tsWebAccess = new TWebSiteTab(pcPayee);
    pcPayee->addTab(tsWebAccess, u"Web Site"_qs);

    fContact = addContactTab(pcPayee, u"Delete"_qs);
    QWidget *tsContact = fContact.page;

    auto *tsNotes = new QWidget(pcPayee);
    QFormLayout *notes = formTab(pcPayee, tsNotes, "tsNotes", u"Notes"_qs);
    moNotes = memoEdit(tsNotes, "moNotes");
    notes->addRow(moNotes);

    watchUserChanges(moAddress, [this] { fAddressTouched = true; });
    watchUserChanges(tsWebAccess, [this] { fWebTouched = true; });
    watchUserChanges(tsContact, [this] { fContactTouched = true; });
    watchUserChanges(tsNotes, [this] { fNotesTouched = true; });
    connect(moAddress, &QPlainTextEdit::textChanged, this, [this] { fAddressTouched = true; });
    focusFirstOnTabChange(pcPayee, {{tsGeneral, edPayeeName}, {tsWebAccess, tsWebAccess->urlEdit()},
                                    {tsContact, fContact.firstName}, {tsNotes, moNotes}});
}

int TfmPayeeDetails::helpContext() const
{
    static const int contexts[] = {2270, 2273, 2272, 2274};
    const int index = pcPayee->currentIndex();
    return index >= 0 && index < 4 ? contexts[index] : 2270;
}

void TfmPayeeDetails::setPayee(TPayee &payee)
{
    fPayee = &payee;
    setTitle(u"Payee Details - "_qs + payee.displayName());
    edPayeeName->setText(payee.name());
    moAddress->setPlainText(payee.address());
    tsWebAccess->load(payee.webLink(), payee.userID(), payee.password());
    fContact.load(payee);
    moNotes->setPlainText(payee.notes());
    fAddressTouched = fWebTouched = fContactTouched = fNotesTouched = false;
    pcPayee->setCurrentIndex(0);
    edPayeeName->setFocus(Qt::OtherFocusReason);
}

bool TfmPayeeDetails::checkOnOK()
{
    const QString name = edPayeeName->text().trimmed();
    edPayeeName->setText(name);
    if (name.isEmpty())
        return refuseOK(edPayeeName, u"Payee name required."_qs);
    fNameModified = name != fPayee->name();
    // A pasted backslash would split the payee's name wherever names are joined into paths.
    if (fNameModified && name.contains(u'\\'))
        return refuseOK(edPayeeName, refusedNameText);
    if (fNameModified && name.compare(fPayee->name(), Qt::CaseInsensitive) != 0)
        if (const TTransItemOwner *existing = fBooks.payees().itemByName(name))
            return refuseOK(edPayeeName, duplicateText(*existing));
    fWebAddressModified = tsWebAccess->urlEdit()->text().trimmed() != fPayee->webLink();
    if (!tsWebAccess->checkAddress(fPayee->webLink()))
        return refuseOK(tsWebAccess->urlEdit(), u"Invalid web site address format."_qs);
    save();
    return true;
}

void TfmPayeeDetails::save()
{
    TPayee &payee = *fPayee;
    if (fNameModified)
        fBooks.payees().renameItem(payee, edPayeeName->text());
    if (fWebTouched) {
        payee.setWebLink(tsWebAccess->urlEdit()->text());
        payee.setUserID(tsWebAccess->userId());
        payee.setPassword(tsWebAccess->password());
    }
    fContact.saveTo(payee, fContactTouched);
    if (fAddressTouched)
        payee.setAddress(moAddress->toPlainText());
    if (fNotesTouched)
        payee.setNotes(moNotes->toPlainText());
}

// ---------------------------------------------------------------------------------------------
// Merge

TfmPayeeMerge::TfmPayeeMerge(QWidget *owner, Books &books) : TBaseDialog(owner)
{
    setObjectName(u"fmPayeeMerge"_qs);
    setTitle(u"Merge Payees"_qs);
    setHelpContext(helpContextPayeeMerge);
    addStandardButtons();
    cbSourcePayee = new TFixedListCombo(content(), "cbSourcePayee");
    cbTargetPayee = new TFixedListCombo(content(), "cbTargetPayee");
    auto *fields = new QFormLayout(content());
    fields->setContentsMargins(12, 12, 12, 12);
    fields->addRow(fieldLabel(content(), "laSourcePayee", u"Merge payee"_qs, cbSourcePayee), cbSourcePayee);
    fields->addRow(fieldLabel(content(), "laTargetPayee", u"With payee"_qs, cbTargetPayee), cbTargetPayee);
    const TPayees &payees = books.payees();
    for (int i = 0; i < payees.count(); ++i) {
        TPayee *payee = payees.getPayeeAtIndex(i);
        for (QComboBox *combo : {cbSourcePayee, cbTargetPayee})
            combo->addItem(payee->name(), QVariant::fromValue(static_cast<void *>(payee)));
    }
    for (QComboBox *combo : {cbSourcePayee, cbTargetPayee}) {
        combo->setMinimumWidth(240);
        combo->setCurrentIndex(payees.count() > 0 ? 0 : -1);
    }
    // Right after opening both show the first payee: OK stays enabled so the refusal can say why.
    okButton()->setEnabled(payees.count() > 0);
    connect(cbSourcePayee, &QComboBox::currentIndexChanged, this, &TfmPayeeMerge::selectionChanged);
    connect(cbTargetPayee, &QComboBox::currentIndexChanged, this, &TfmPayeeMerge::selectionChanged);
}

void TfmPayeeMerge::setSourcePayee(TPayee *payee)
{
    const int index = cbSourcePayee->findData(QVariant::fromValue(static_cast<void *>(payee)));
    if (index >= 0)
        cbSourcePayee->setCurrentIndex(index);
}

TPayee *TfmPayeeMerge::sourcePayee() const { return static_cast<TPayee *>(cbSourcePayee->currentData().value<void *>()); }

TPayee *TfmPayeeMerge::targetPayee() const { return static_cast<TPayee *>(cbTargetPayee->currentData().value<void *>()); }

void TfmPayeeMerge::selectionChanged()
{
    okButton()->setEnabled(sourcePayee() && targetPayee() && sourcePayee() != targetPayee());
}

bool TfmPayeeMerge::checkOnOK()
{
    if (!sourcePayee() || !targetPayee())
        return false;
    if (sourcePayee() == targetPayee())
        return refuseOK(cbSourcePayee, u"A payee can not be merged with itself.\r\n\nPlease check your selection and try again."_qs);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Runs

TPayee *showNewPayeeWizard(TOwnerDialogContext &context, const QString &name, QWidget *owner)
{
    TfmNewPayeeWizard wizard(owner, context.file.books());
    wizard.setPayeeName(name);
    if (wizard.exec() != ModalResult::mrOk || !wizard.newPayee())
        return nullptr;
    context.payees.payeeCreatedByWizard(*wizard.newPayee());
    return wizard.newPayee();
}

void showPayeeDetailsForm(TOwnerDialogContext &context, TPayee &payee, QWidget *owner)
{
    TfmPayeeDetails dialog(owner, context.file.books());
    dialog.setPayee(payee);
    if (dialog.exec() != ModalResult::mrOk)
        return;
    context.payees.payeeDetailsDone(payee, dialog.nameModified(), dialog.webAddressModified());
}

TPayee *showPayeesMergeForm(TOwnerDialogContext &context, TPayee *&source, QWidget *owner)
{
    TfmPayeeMerge dialog(owner, context.file.books());
    dialog.setSourcePayee(source);
    if (dialog.exec() != ModalResult::mrOk)
        return nullptr;
    source = dialog.sourcePayee();
    TPayee *target = dialog.targetPayee();
    context.payees.mergePayees(*source, *target);
    return target;
}

} // namespace orvella
