#include "TransSplitPage.h"

#include "CalculatorAmountEdit.h"
#include "TransSimplePage.h"

#include "app/TransactionDraft.h"
#include "model/Account.h"
#include "model/CommonUnit.h"
#include "model/Currency.h"
#include "model/DisplayMask.h"
#include "model/Questions.h"
#include "model/Transaction.h"
#include "ui/kit/WidgetUtils.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace orvella {

namespace {

template <class T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

TItemOwnerType kindType(TSplitOwnerKind kind)
{
    switch (kind) {
    case TSplitOwnerKind::okAccount: return TItemOwnerType::otAccount;
    case TSplitOwnerKind::okCategory: return TItemOwnerType::otCategory;
    case TSplitOwnerKind::okPayee: return TItemOwnerType::otPayee;
    }
    return TItemOwnerType::otAccount;
}

void showOwnerText(TOwnerCombo &combo, const TTransItemOwner *owner)
{
    combo.setEditText(comboName(owner));
    if (!selectComboItemByText(combo))
        combo.setCurrentIndex(-1);
}

} // namespace

TTransSplitPage::TTransSplitPage(TEditorContext &context, QWidget *parent)
    : QWidget(parent), dpSplitTransDate(named(new QDateEdit(this), "dpSplitTransDate")),
      cbSplitCcy(named(new QComboBox(this), "cbSplitCcy")),
      edSplitDescription(named(new QLineEdit(this), "edSplitDescription")),
      rbAccount(named(new QRadioButton(QStringLiteral("&Account"), this), "rbAccount")),
      rbCategory(named(new QRadioButton(QStringLiteral("&Category"), this), "rbCategory")),
      rbPayee(named(new QRadioButton(QStringLiteral("&Payer / Payee"), this), "rbPayee")),
      cbSplitAccount(new TOwnerCombo("cbSplitAccount", this)), cbSplitCategory(new TOwnerCombo("cbSplitCategory", this)),
      cbSplitPayee(new TOwnerCombo("cbSplitPayee", this)), cbSplitReference(named(new QComboBox(this), "cbSplitReference")),
      neSplitTransAmt(named(new TCalculatorAmountEdit(context.locale, this), "neSplitTransAmt")),
      buFrom(named(new QPushButton(QStringLiteral("&From"), this), "buFrom")),
      buTo(named(new QPushButton(QStringLiteral("&To"), this), "buTo")),
      buRemove(named(new QPushButton(QStringLiteral("R&emove"), this), "buRemove")),
      buReplace(named(new QPushButton(QStringLiteral("Rep&lace"), this), "buReplace")),
      buUnassignedAmt(named(new QPushButton(QStringLiteral("0.00"), this), "buUnassignedAmt")),
      lvFromTo(named(new QTreeView(this), "lvFromTo")),
      ckSplitAutoAcceptTrans(named(new QCheckBox(QStringLiteral(" Auto accept generated transations"), this),
                                   "ckSplitAutoAcceptTrans")),
      fContext(context), fModel(context.locale, this), fOwnerStack(new QStackedWidget(this)),
      laDate(new QLabel(QStringLiteral("&Date"), this)), laDescription(new QLabel(QStringLiteral("Descriptio&n"), this))
{
    cbSplitPayee->lineEdit()->setMaxLength(maxNameLength);
    cbSplitReference->setEditable(true);
    cbSplitReference->setInsertPolicy(QComboBox::NoInsert);
    cbSplitReference->lineEdit()->setMaxLength(10);
    dpSplitTransDate->setCalendarPopup(true);
    dpSplitTransDate->setMinimumDate(QDate(1900, 1, 1));
    laDate->setBuddy(dpSplitTransDate);
    laDescription->setBuddy(edSplitDescription);
    rbAccount->setChecked(true);
    auto *kinds = new QButtonGroup(this);
    for (QRadioButton *b : {rbAccount, rbCategory, rbPayee})
        kinds->addButton(b);
    for (TOwnerCombo *combo : {cbSplitAccount, cbSplitCategory, cbSplitPayee})
        fOwnerStack->addWidget(combo);
    buRemove->setEnabled(false);
    buReplace->setEnabled(false);
    buUnassignedAmt->setEnabled(false);
    buUnassignedAmt->setToolTip(QStringLiteral("Unassigned amount.\nClick to assign to current selection."));
    ckSplitAutoAcceptTrans->hide();

    lvFromTo->setModel(&fModel);
    lvFromTo->setRootIsDecorated(false);
    lvFromTo->setHeaderHidden(true);
    lvFromTo->setUniformRowHeights(true);
    lvFromTo->setAllColumnsShowFocus(true);
    lvFromTo->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvFromTo->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvFromTo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvFromTo->setDragDropMode(QAbstractItemView::DragDrop);
    lvFromTo->setDefaultDropAction(Qt::MoveAction);
    lvFromTo->setDragDropOverwriteMode(false);
    lvFromTo->header()->setStretchLastSection(false);
    lvFromTo->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvFromTo->setColumnWidth(1, 102);
    lvFromTo->setColumnWidth(2, 109);
    lvFromTo->installEventFilter(this);
    // Rows come and go: the scroll bar may appear or go with them.
    const auto adjustLater = [this] { QTimer::singleShot(0, this, [this] { adjustSplitColumns(); }); };
    connect(&fModel, &QAbstractItemModel::rowsInserted, this, adjustLater);
    connect(&fModel, &QAbstractItemModel::rowsRemoved, this, adjustLater);

    auto *outer = new QVBoxLayout(this);
    auto *top = fTop = new QGridLayout;
    top->addWidget(laDate, 0, 0);
    top->addWidget(dpSplitTransDate, 0, 1);
    auto *laCcy = new QLabel(QStringLiteral("C&urrency"), this);
    laCcy->setBuddy(cbSplitCcy);
    top->addWidget(laCcy, 0, 2, Qt::AlignRight);
    top->addWidget(cbSplitCcy, 0, 3);
    top->addWidget(laDescription, 1, 0);
    top->addWidget(edSplitDescription, 1, 1, 1, 3);
    top->setColumnStretch(1, 1);
    outer->addLayout(top);
    auto *kindRow = new QHBoxLayout;
    kindRow->addWidget(rbAccount);
    kindRow->addWidget(rbCategory);
    kindRow->addWidget(rbPayee);
    kindRow->addStretch(1);
    outer->addLayout(kindRow);
    auto *entry = new QGridLayout;
    entry->addWidget(fOwnerStack, 0, 0, 1, 6);
    auto *laReference = new QLabel(QStringLiteral("C&ode / C#"), this);
    laReference->setBuddy(cbSplitReference);
    entry->addWidget(laReference, 1, 0);
    entry->addWidget(cbSplitReference, 1, 1);
    auto *laAmount = new QLabel(QStringLiteral("A&mount"), this);
    laAmount->setBuddy(neSplitTransAmt);
    entry->addWidget(laAmount, 1, 2, Qt::AlignRight);
    entry->addWidget(neSplitTransAmt, 1, 3);
    entry->addWidget(buFrom, 1, 4);
    entry->addWidget(buTo, 1, 5);
    entry->setColumnStretch(3, 1);
    outer->addLayout(entry);
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(lvFromTo, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(buRemove);
    buttons->addWidget(buReplace);
    buttons->addStretch(1);
    buttons->addWidget(buUnassignedAmt);
    listRow->addLayout(buttons);
    outer->addLayout(listRow, 1);
    outer->addWidget(ckSplitAutoAcceptTrans);

    connect(buFrom, &QPushButton::clicked, this, [this] { fromToClick(false); });
    connect(buTo, &QPushButton::clicked, this, [this] { fromToClick(true); });
    connect(buReplace, &QPushButton::clicked, this, &TTransSplitPage::replaceClick);
    connect(buRemove, &QPushButton::clicked, this, &TTransSplitPage::removeClick);
    connect(buUnassignedAmt, &QPushButton::clicked, this, &TTransSplitPage::unassignedClick);
    for (QRadioButton *b : {rbAccount, rbCategory, rbPayee})
        connect(b, &QRadioButton::clicked, this, [this] { ownerKindClick(true); });
    for (TOwnerCombo *combo : {cbSplitAccount, cbSplitCategory, cbSplitPayee})
        connect(combo, &QComboBox::currentTextChanged, this, &TTransSplitPage::ownerChanged);
    connect(neSplitTransAmt, &TCalculatorAmountEdit::valueEdited, this, [this] { fAmountTyped = true; });
    connect(lvFromTo->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TTransSplitPage::rowSelected);
    connect(&fModel, &TSplitItemsModel::rowMoved, this, [this](int row) { selectOnly(row); });
    connect(cbSplitCcy, &QComboBox::activated, this, &TTransSplitPage::selectionsChanged);
}

TSplitOwnerKind TTransSplitPage::ownerKind() const
{
    return rbCategory->isChecked() ? TSplitOwnerKind::okCategory
                                   : rbPayee->isChecked() ? TSplitOwnerKind::okPayee : TSplitOwnerKind::okAccount;
}

void TTransSplitPage::setOwnerKind(TSplitOwnerKind kind)
{
    (kind == TSplitOwnerKind::okCategory ? rbCategory : kind == TSplitOwnerKind::okPayee ? rbPayee : rbAccount)
        ->setChecked(true);
    ownerKindClick(false);
}

TOwnerCombo *TTransSplitPage::ownerCombo() const
{
    switch (ownerKind()) {
    case TSplitOwnerKind::okCategory: return cbSplitCategory;
    case TSplitOwnerKind::okPayee: return cbSplitPayee;
    case TSplitOwnerKind::okAccount: break;
    }
    return cbSplitAccount;
}

void TTransSplitPage::setDatesVisible(bool visible)
{
    laDate->setVisible(visible);
    dpSplitTransDate->setVisible(visible);
}

void TTransSplitPage::setDescriptionShown(bool shown, const QString &caption)
{
    laDescription->setText(caption);
    edSplitDescription->setVisible(shown);
    // A caption standing alone takes the whole row, so that it widens no column.
    fTop->addWidget(laDescription, 1, 0, 1, shown ? 1 : 4);
}

void TTransSplitPage::setAutoAcceptVisible(bool visible) { ckSplitAutoAcceptTrans->setVisible(visible); }

void TTransSplitPage::setReferenceCodes(const QStringList &codes)
{
    const QString text = cbSplitReference->currentText();
    const QString first = fChequeTag != 0 ? cbSplitReference->itemText(0) : QString();
    cbSplitReference->clear();
    if (fChequeTag != 0)
        cbSplitReference->addItem(first);
    cbSplitReference->addItems(codes);
    cbSplitReference->setCurrentIndex(-1);
    cbSplitReference->setEditText(text);
}

void TTransSplitPage::setCurrencyMask(const QString &mask)
{
    neSplitTransAmt->setDisplayMask(mask);
    fModel.setDisplayMask(mask);
    updateUnassignedAmount();
}

void TTransSplitPage::setDateFormat(const QString &qtFormat) { dpSplitTransDate->setDisplayFormat(qtFormat); }

TCurrency *TTransSplitPage::currency() const { return static_cast<TCurrency *>(cbSplitCcy->currentData().value<void *>()); }

void TTransSplitPage::selectCurrency(const TCurrency *currency)
{
    for (int i = 0; i < cbSplitCcy->count(); ++i)
        if (cbSplitCcy->itemData(i).value<void *>() == currency)
            cbSplitCcy->setCurrentIndex(i);
}

TDate TTransSplitPage::date() const { return TDate::fromQDate(dpSplitTransDate->date()); }
void TTransSplitPage::setDate(TDate date) { dpSplitTransDate->setDate(date.toQDate()); }
QString TTransSplitPage::description() const { return edSplitDescription->text(); }
void TTransSplitPage::setDescription(const QString &description) { edSplitDescription->setText(description); }
bool TTransSplitPage::autoAccept() const { return ckSplitAutoAcceptTrans->isChecked(); }
void TTransSplitPage::setAutoAccept(bool value) { ckSplitAutoAcceptTrans->setChecked(value); }

int TTransSplitPage::currentRow() const
{
    const std::vector<int> rows = selectedRows();
    return rows.size() == 1 ? rows.front() : -1;
}

std::vector<int> TTransSplitPage::selectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex &index : lvFromTo->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TTransSplitPage::selectOnly(int row)
{
    if (row < 0 || row >= fModel.rowCount())
        return;
    const QModelIndex index = fModel.index(row, 0);
    lvFromTo->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lvFromTo->scrollTo(index);
}

void TTransSplitPage::selectFirstRow()
{
    if (fModel.rowCount() > 0) {
        selectOnly(0);
        lvFromTo->setFocus();
    }
}

TTransItemOwner *TTransSplitPage::chosenOwner()
{
    TOwnerCombo &combo = *ownerCombo();
    if (!validOwnerSelection(combo, kindType(ownerKind()), true, fContext.questions, *fContext.creation, window()))
        return nullptr;
    TTransItemOwner *owner = combo.selectedOwner();
    if (!owner) {
        fContext.questions.inform(QStringLiteral("Category groups can not be used in transactions."));
        combo.setFocus();
    }
    return owner;
}

void TTransSplitPage::placeRow(TTransItemOwner &owner, const QString &reference, Money amount)
{
    if (!fModel.rows().canAdd(owner)) {
        fContext.questions.inform(QStringLiteral("A transaction can hold at most %1 items, counting the items that "
                                                 "its sub-account rows add to their accounts.")
                                      .arg(maxTransItems));
        return;
    }
    fSelecting = true;
    const int row = fModel.place(owner, reference, amount);
    selectOnly(row);
    fSelecting = false;
    fAmountTyped = false;
    afterRowsChanged();
    if (ownerCurrency(&owner, fContext.currencies ? fContext.currencies->localCurrency() : nullptr) != currency())
        emit selectionsChanged();
}

void TTransSplitPage::afterRowsChanged()
{
    const std::vector<int> rows = selectedRows();
    buRemove->setEnabled(!rows.empty());
    buReplace->setEnabled(rows.size() == 1);
    updateUnassignedAmount();
}

bool TTransSplitPage::amountGiven(Money amount)
{
    if (!amount.isZero())
        return true;
    fContext.questions.inform(QStringLiteral("Item amount can not be zero."));
    neSplitTransAmt->setFocus();
    return false;
}

void TTransSplitPage::fromToClick(bool to)
{
    const Money amount = neSplitTransAmt->value().abs();
    if (!amountGiven(amount))
        return;
    TTransItemOwner *owner = chosenOwner();
    if (!owner)
        return;
    const QString reference = ownerKind() == TSplitOwnerKind::okAccount ? cbSplitReference->currentText().trimmed() : QString();
    placeRow(*owner, reference, to ? amount : -amount);
}

void TTransSplitPage::replaceClick()
{
    const int row = currentRow();
    const Money amount = neSplitTransAmt->value().abs();
    if (row < 0 || !amountGiven(amount))
        return;
    TTransItemOwner *owner = chosenOwner();
    if (!owner)
        return;
    const int existing = fModel.rows().rowOfOwner(owner);
    if (existing >= 0 && existing != row) {
        fSelecting = true;
        selectOnly(existing);
        fSelecting = false;
        return;
    }
    const QString reference = ownerKind() == TSplitOwnerKind::okAccount ? cbSplitReference->currentText().trimmed() : QString();
    fModel.replace(row, *owner, reference, amount);
    afterRowsChanged();
    emit selectionsChanged();
}

void TTransSplitPage::removeClick()
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty())
        return;
    fModel.removeRows(rows);
    buRemove->setEnabled(false);
    buReplace->setEnabled(false);
    updateUnassignedAmount();
    emit selectionsChanged();
}

void TTransSplitPage::unassignedClick()
{
    TTransItemOwner *owner = chosenOwner();
    if (!owner)
        return;
    const std::vector<int> selected = selectedRows();
    const int selectedRow = selected.empty() ? -1 : selected.front();
    if (fModel.rows().rowOfOwner(owner) < 0 && !fModel.rows().canAdd(*owner)) {
        placeRow(*owner, {}, Money()); // explains the limit
        return;
    }
    const QString reference = ownerKind() == TSplitOwnerKind::okAccount ? cbSplitReference->currentText().trimmed() : QString();
    fSelecting = true;
    const int row = fModel.assignRest(ownerKind(), *owner, reference, selectedRow);
    if (row >= 0) {
        neSplitTransAmt->setValue(fModel.rows().item(row)->amount.abs());
        selectOnly(row);
    }
    fSelecting = false;
    fAmountTyped = false;
    afterRowsChanged();
    emit selectionsChanged();
}

void TTransSplitPage::ownerKindClick(bool byMouse)
{
    fOwnerStack->setCurrentWidget(ownerCombo());
    const bool account = ownerKind() == TSplitOwnerKind::okAccount;
    cbSplitReference->setEnabled(account);
    if (!account)
        cbSplitReference->setEditText(QString());
    ownerChanged();
    if (byMouse)
        ownerCombo()->setFocus();
    updateUnassignedAmount();
}

void TTransSplitPage::ownerChanged()
{
    if (fSelecting)
        return;
    if (ownerKind() == TSplitOwnerKind::okAccount)
        updateChequeNumberEntry();
    TTransItemOwner *owner = ownerCombo()->selectedOwner();
    const int selected = currentRow();
    const int row = owner ? fModel.rows().rowOfOwner(owner) : -1;
    if (owner && selected >= 0 && selected == row) {
        cbSplitReference->setEditText(fModel.rows().item(row)->reference);
    } else if (row >= 0) {
        fSelecting = true;
        selectOnly(row);
        fSelecting = false;
        cbSplitReference->setEditText(fModel.rows().item(row)->reference);
        neSplitTransAmt->setValue(fModel.rows().item(row)->amount.abs());
        fAmountTyped = false;
        afterRowsChanged();
    } else {
        cbSplitReference->setEditText(QString());
        if (!fAmountTyped)
            neSplitTransAmt->setValue(fModel.rows().proposedAmount(ownerKind(), owner));
    }
    updateUnassignedAmount();
}

void TTransSplitPage::rowSelected()
{
    if (fSelecting) {
        afterRowsChanged();
        return;
    }
    const std::vector<int> rows = selectedRows();
    if (!rows.empty()) {
        const TWorkTransItem *item = fModel.rows().item(rows.front());
        fSelecting = true;
        TSplitOwnerKind kind = TSplitOwnerKind::okAccount;
        if (item->owner->ownerType() == TItemOwnerType::otCategory) {
            kind = TSplitOwnerKind::okCategory;
            showOwnerText(*cbSplitCategory, item->owner);
        } else if (item->owner->ownerType() == TItemOwnerType::otPayee) {
            kind = TSplitOwnerKind::okPayee;
            showOwnerText(*cbSplitPayee, item->owner);
        } else {
            showOwnerText(*cbSplitAccount, item->owner);
        }
        (kind == TSplitOwnerKind::okCategory ? rbCategory : kind == TSplitOwnerKind::okPayee ? rbPayee : rbAccount)
            ->setChecked(true);
        fOwnerStack->setCurrentWidget(ownerCombo());
        cbSplitReference->setEnabled(kind == TSplitOwnerKind::okAccount);
        if (kind == TSplitOwnerKind::okAccount)
            updateChequeNumberEntry();
        cbSplitReference->setEditText(item->reference);
        neSplitTransAmt->setValue(item->amount.abs());
        fAmountTyped = false;
        fSelecting = false;
    }
    afterRowsChanged();
}

void TTransSplitPage::updateUnassignedAmount()
{
    const TTransItemOwner *category = ownerKind() == TSplitOwnerKind::okCategory ? cbSplitCategory->selectedOwner() : nullptr;
    const Money u = fModel.rows().unassigned(ownerKind(), category);
    buUnassignedAmt->setText(formatAmount(fContext.currencyMask, u.abs(), fContext.locale));
    buUnassignedAmt->setEnabled(!u.isZero());
}

void TTransSplitPage::updateChequeNumberEntry()
{
    fChequeTag = orvella::updateChequeNumberEntry(*cbSplitReference, fChequeTag, cbSplitAccount->selectedOwner(), fPlaceholder);
}

bool TTransSplitPage::needsExchange() const
{
    return fModel.rows().needsExchange(currency(), fContext.currencies ? fContext.currencies->localCurrency() : nullptr);
}

void TTransSplitPage::loadItems(const TWorkTransItems &workItems)
{
    fModel.load(workItems);
    bool account = false, category = false, payee = false;
    for (int i = 0; i < workItems.count(); ++i) {
        const TTransItemOwner *owner = workItems.getWorkItem(i)->owner;
        if (!owner)
            continue;
        const TItemOwnerType type = owner->ownerType();
        if (type == TItemOwnerType::otCategory && !category && cbSplitCategory->currentText().isEmpty())
            category = true, showOwnerText(*cbSplitCategory, owner);
        else if (type == TItemOwnerType::otPayee && !payee && cbSplitPayee->currentText().isEmpty())
            payee = true, showOwnerText(*cbSplitPayee, owner);
        else if (isAccountOwner(owner) && !account && cbSplitAccount->currentText().isEmpty())
            account = true, showOwnerText(*cbSplitAccount, owner);
    }
    updateUnassignedAmount();
}

void TTransSplitPage::loadTransaction(const TTransaction &transaction, const TWorkTransItems &workItems)
{
    setDate(transaction.date());
    selectCurrency(transaction.ccy());
    edSplitDescription->setText(transaction.description());
    loadItems(workItems);
}

void TTransSplitPage::convertChequePlaceholders()
{
    for (int row = 0; row < fModel.rowCount(); ++row) {
        const TWorkTransItem *item = fModel.rows().item(row);
        const int next = nextChequeNumberOf(item->owner);
        if (item->amount.isNegative() && isAccountOwner(item->owner) && item->reference == chequePlaceholder && next > 0)
            fModel.setReference(row, QString::number(next));
    }
}

void TTransSplitPage::renumberChequeReferences()
{
    for (int row = 0; row < fModel.rowCount(); ++row) {
        const TWorkTransItem *item = fModel.rows().item(row);
        int n = 0;
        const int next = nextChequeNumberOf(item->owner);
        if (item->amount.isNegative() && next > 0 && tryStrToIntExact(item->reference, n)) {
            fModel.setReference(row, QString::number(next));
            if (ownerKind() == TSplitOwnerKind::okAccount && cbSplitAccount->selectedOwner() == item->owner)
                cbSplitReference->setEditText(QString::number(next));
        }
    }
}

void TTransSplitPage::reset(TCurrency *localCurrency)
{
    selectCurrency(localCurrency);
    fSelecting = true;
    for (TOwnerCombo *combo : {cbSplitAccount, cbSplitCategory, cbSplitPayee})
        combo->clearSelection();
    if (fChequeTag != 0)
        cbSplitReference->removeItem(0);
    fChequeTag = 0;
    cbSplitReference->setEditText(QString());
    neSplitTransAmt->setValue(Money());
    fAmountTyped = false;
    fModel.clear();
    edSplitDescription->clear();
    fSelecting = false;
    setOwnerKind(TSplitOwnerKind::okAccount);
    afterRowsChanged();
}

void TTransSplitPage::adjustSplitColumns()
{
    // With a vertical scroll bar the amounts make room for it; without one they take their
    // full width. The list never scrolls sideways.
    const bool scrolling = lvFromTo->verticalScrollBar()->isVisible();
    lvFromTo->setHorizontalScrollBarPolicy(scrolling ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    const int width = lvFromTo->columnWidth(2);
    lvFromTo->setColumnWidth(2, scrolling ? std::min(width, narrowAmountWidth) : std::max(width, wideAmountWidth));
}

bool TTransSplitPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lvFromTo && event->type() == QEvent::Resize) {
        adjustSplitColumns();
        // The selected row stays in sight; with none, the first row is selected.
        const QModelIndexList selected = lvFromTo->selectionModel()->selectedRows();
        if (!selected.isEmpty())
            lvFromTo->scrollTo(selected.first());
        else if (fModel.rowCount() > 0)
            lvFromTo->selectionModel()->select(fModel.index(0, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    if (watched == lvFromTo && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete && buRemove->isEnabled()) {
            removeClick();
            return true;
        }
        const QString text = key->text();
        if (selectedRows().size() == 1 && text.size() == 1
            && (text.at(0).isDigit() || text.at(0) == fContext.locale.decimalSeparator)) {
            neSplitTransAmt->setFocus();
            neSplitTransAmt->lineEdit()->setText(text);
            fAmountTyped = true;
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvella
