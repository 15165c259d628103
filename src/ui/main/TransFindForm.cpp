#include "TransFindForm.h"

#include "MainForm.h"
#include "MainFormHost.h"
#include "TransDtlsFrame.h"
#include "TransListFrame.h"
#include "tree/OwnerTree.h"

#include "model/CommonUnit.h"
#include "model/Questions.h"
#include "model/TransItemOwner.h"
#include "ui/kit/Theme.h"
#include "ui/main/lists/ListView.h"
#include "ui/main/lists/TransItemListViewDelegate.h"
#include "ui/main/lists/TransListViewDelegate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvella {

namespace {

QGroupBox *group(QWidget *parent, const QString &title)
{
    auto *box = new QGroupBox(title, parent);
    box->setFont(Theme::dialogFont());
    return box;
}

QRadioButton *radio(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

TfmFindTrans::TfmFindTrans(TfmMain &mainForm, TMainFormHost &host)
    : TBaseDialog(&mainForm), fMainForm(mainForm), fHost(host), fQuestions(host.questions())
{
    setObjectName(QStringLiteral("fmFindTrans"));
    setTitle(QStringLiteral("Find Transaction"));
    setHelpContext(2100);
    setMinimumSize(492, 323);

    QGroupBox *value = group(content(), QStringLiteral(" Search Value "));
    cbSearchValue = new QComboBox(value);
    cbSearchValue->setObjectName(QStringLiteral("cbSearchValue"));
    cbSearchValue->setEditable(true);
    cbSearchValue->setInsertPolicy(QComboBox::NoInsert);
    cbSearchValue->setMaxCount(10000);
    (new QVBoxLayout(value))->addWidget(cbSearchValue);

    QGroupBox *direction = group(content(), QStringLiteral(" Search Direction "));
    rbForward = radio(direction, "rbForward", QStringLiteral("Forward"));
    rbBackward = radio(direction, "rbBackward", QStringLiteral("Backward"));
    rbForward->setChecked(true);
    auto *directionLayout = new QVBoxLayout(direction);
    directionLayout->addWidget(rbForward);
    directionLayout->addWidget(rbBackward);
    directionLayout->addStretch(1);

    gbScope = group(content(), QStringLiteral(" Scope / Origin "));
    rbLocal = radio(gbScope, "rbLocal", QString());
    rbGlobal = radio(gbScope, "rbGlobal", QString());
    rbLocal->setChecked(true);
    cbFromCursor = new QCheckBox(QStringLiteral("From cursor"), gbScope);
    cbFromCursor->setObjectName(QStringLiteral("cbFromCursor"));
    cbFromCursor->setChecked(true);
    auto *scopeLayout = new QVBoxLayout(gbScope);
    scopeLayout->addWidget(rbLocal);
    scopeLayout->addWidget(rbGlobal);
    scopeLayout->addWidget(cbFromCursor);
    scopeLayout->addStretch(1);

    QGroupBox *field = group(content(), QStringLiteral(" Search Field "));
    rbDescription = radio(field, "rbDescription", QStringLiteral("Description"));
    rbAmount = radio(field, "rbAmount", QStringLiteral("Amount"));
    rbCode = radio(field, "rbCode", QStringLiteral("Transaction Code / Check #"));
    rbDescription->setChecked(true);
    auto *fieldLayout = new QVBoxLayout(field);
    fieldLayout->addWidget(rbDescription);
    fieldLayout->addWidget(rbAmount);
    fieldLayout->addWidget(rbCode);
    fieldLayout->addStretch(1);

    auto *grid = new QGridLayout(content());
    grid->setContentsMargins(10, 8, 10, 4);
    grid->addWidget(value, 0, 0, 1, 2);
    grid->addWidget(direction, 1, 0);
    grid->addWidget(gbScope, 1, 1);
    grid->addWidget(field, 2, 0, 1, 2);

    addStandardButtons();
    okButton()->setEnabled(false);
    connect(cbSearchValue, &QComboBox::editTextChanged, this, &TfmFindTrans::valueChanged);
    connect(rbAmount, &QRadioButton::clicked, this, [this] {
        fReadyToSearch = false;
        emit readyToSearchChanged();
    });
}

void TfmFindTrans::valueChanged()
{
    okButton()->setEnabled(!cbSearchValue->currentText().isEmpty());
    fReadyToSearch = false;
    emit readyToSearchChanged();
}

TTransItemOwner *TfmFindTrans::searchOwner() const
{
    return fMainForm.treeView().ownerOfNode(fMainForm.currentNode());
}

void TfmFindTrans::prepare()
{
    fMainListSearch = fMainForm.currentNode() && fMainForm.currentNode() == fMainForm.accountsNode();
    // The main list has no owners to go through: only "From cursor" stays.
    rbLocal->setVisible(!fMainListSearch);
    rbGlobal->setVisible(!fMainListSearch);
    if (!fMainListSearch) {
        const TTransItemOwner *owner = searchOwner();
        const TItemOwnerType type = owner ? owner->ownerType() : TItemOwnerType::otUnknown;
        const char *kind = type == TItemOwnerType::otCategory ? "categor" : type == TItemOwnerType::otPayee ? "payee" : "account";
        const QString one = QString::fromLatin1(kind) + (type == TItemOwnerType::otCategory ? QStringLiteral("y") : QString());
        const QString all = QString::fromLatin1(kind) + (type == TItemOwnerType::otCategory ? QStringLiteral("ies") : QStringLiteral("s"));
        rbLocal->setText(QStringLiteral("Current ") + one);
        rbGlobal->setText(QStringLiteral("All ") + all);
    }
    const TCustomListViewDelegate *list = fMainForm.currentView();
    const bool hasRow = list && list->selectedCount() > 0;
    cbFromCursor->setEnabled(hasRow);
    if (!hasRow)
        cbFromCursor->setChecked(false);
    cbSearchValue->setFocus();
}

void TfmFindTrans::showFindForm()
{
    prepare();
    if (QWidget *owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    exec();
    emit readyToSearchChanged();
}

bool TfmFindTrans::checkOnOK()
{
    const QString text = cbSearchValue->currentText();
    if (text.isEmpty())
        return false;
    if (rbAmount->isChecked()) {
        Money amount;
        if (!tryStrToAmount(text, amount, fHost.formatSettings())) {
            fQuestions.inform(QStringLiteral("Search value must be a valid amount."));
            cbSearchValue->setFocus();
            return false;
        }
        fQuery.amount = amount.abs();
    }
    // The value goes to the top of the list, whether typed or picked.
    const int known = cbSearchValue->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    {
        const QSignalBlocker blocker(cbSearchValue);
        if (known >= 0)
            cbSearchValue->removeItem(known);
        cbSearchValue->insertItem(0, text);
        cbSearchValue->setCurrentIndex(0);
    }
    fReadyToSearch = true;
    fQuery.text = asciiUpper(text);
    fQuery.field = rbAmount->isChecked() ? TSearchField::amount
                   : rbCode->isChecked() ? TSearchField::code
                                         : TSearchField::description;
    emit readyToSearchChanged();
    // The dialog stays open until a transaction is found.
    return search(rbBackward->isChecked(), cbFromCursor->isChecked() && cbFromCursor->isEnabled());
}

void TfmFindTrans::searchAgain(bool reverseSearch)
{
    if (!fReadyToSearch) {
        showFindForm();
        return;
    }
    search(rbForward->isChecked() == reverseSearch, true);
}

bool TfmFindTrans::search(bool backward, bool fromCursor)
{
    fMainListSearch = fMainForm.currentNode() && fMainForm.currentNode() == fMainForm.accountsNode();
    TfrmTransList &frame = fMainForm.transListFrame();
    TCustomListViewDelegate *shown = fMainForm.currentView();
    if (fMainListSearch) {
        TMainTransList &list = frame.mainTransList();
        if (shown != &list)
            return false;
        int start = backward ? list.rowCount() : -1;
        if (fromCursor && list.selectedCount() > 0)
            start = list.selectedRow();
        const int row = TTransFinder::findRow(list, fQuery, start, backward);
        if (row < 0) {
            fQuestions.inform(QStringLiteral("Transaction not found."));
            return false;
        }
        list.clearSelection();
        list.selectAndShowItem(row);
        list.listView()->setFocus();
        return true;
    }
    TTransItemOwner *owner = searchOwner();
    if (!owner)
        return false;
    const TTransFinder finder(fMainForm.treeView(), fMainForm.dateRangeSelected(),
                              frame.accountTransList().hiddenClearTrans());
    const bool all = rbGlobal->isChecked();
    std::optional<TTransFinder::Found> found;
    if (fromCursor) {
        auto *register_ = dynamic_cast<TCustomTransItemListViewDelegate *>(shown);
        int index = backward ? finder.indexAfterPeriod(*owner) : finder.indexBeforePeriod(*owner);
        if (register_ && register_->selectedCount() > 0) {
            if (const TTransItem *item = register_->transItemAt(register_->selectedRow()))
                index = owner->indexOfTransItem(item);
            else
                index = finder.indexBeforePeriod(*owner); // an opening or total row
        }
        found = finder.find(*owner, index, all, backward, fQuery);
    } else {
        found = finder.findFromEdge(*owner, all, backward, fQuery);
    }
    if (!found) {
        fQuestions.inform(QStringLiteral("Transaction not found."));
        return false;
    }
    return showMatch(*found);
}

bool TfmFindTrans::showMatch(const TTransFinder::Found &found)
{
    TOwnerTree &tree = fMainForm.treeView();
    QTreeWidgetItem *node = tree.nodeForOwner(found.owner);
    if (!node)
        return false;
    TfrmTransDetails &details = fMainForm.transListFrame().details();
    if (node != fMainForm.currentNode()) {
        // The owner's register opens on the item.
        if (found.owner->ownerType() == TItemOwnerType::otAccount)
            fMainForm.setAccountViewIndex(TViewIndex::viTransactions);
        else if (found.owner->ownerType() == TItemOwnerType::otCategory)
            fMainForm.setCategoryViewIndex(TViewIndex::viTransactions);
        details.setDefaultTransItem(found.item);
        fMainForm.treeViewNodeSelected(node);
        details.setDefaultTransItem(nullptr);
    } else if (auto *register_ = dynamic_cast<TCustomTransItemListViewDelegate *>(fMainForm.currentView())) {
        // The row is the one that shows the item, found by the item itself: rows that the
        // register leaves out do not shift it.
        if (!register_->selectTransItem(found.item))
            return false;
    }
    if (TListView *view = fMainForm.listView())
        view->setFocus();
    return true;
}

} // namespace orvella
