#include "TransDtlsFrame.h"

#include "ui/kit/FillingColumn.h"
#include "ui/kit/SelectionDelegate.h"

#include "model/Account.h"
#include "model/Category.h"
#include "model/Currency.h"
#include "model/DisplayMask.h"
#include "model/FormatSettings.h"
#include "model/Payee.h"
#include "model/Transaction.h"

#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace orvella {

TTransDetailsModel::TTransDetailsModel(const TFormatSettings &settings, QObject *parent)
    : QAbstractTableModel(parent), fSettings(settings)
{
}

QString TTransDetailsModel::fromToText(Money amount)
{
    if (amount < Money())
        return QStringLiteral("From");
    if (amount > Money())
        return QStringLiteral("To");
    return QStringLiteral("N / A");
}

TTransDetailsModel::Totals TTransDetailsModel::setTransaction(const TTransaction *transaction, const QString &currencyMask)
{
    beginResetModel();
    fRows.clear();
    fCurrencyMask = currencyMask;
    Totals totals;
    if (transaction) {
        for (int i = 0; i < transaction->transItemCount(); ++i) {
            TTransItem *item = transaction->getTransItem(i);
            Money v = item->amountInTransCcy();
            switch (item->itemType()) {
            case TTransItemType::itAccount: {
                // In a regular transaction the share that goes on to sub-accounts of this
                // account is shown on their own rows.
                bool tied = false;
                if (transaction->transGroup() == TTransGroup::tgRegular)
                    for (int j = 0; j < transaction->transItemCount(); ++j) {
                        auto *other = transaction->getTransItem(j);
                        if (other->itemType() == TTransItemType::itSubAccount
                            && static_cast<TSubAccountTransItem *>(other)->mainTransItem() == item) {
                            v = v - other->amountInTransCcy();
                            tied = true;
                        }
                    }
                if (tied && v == Money())
                    break;
                fRows.push_back({item, RowKind::account, v});
                (v >= Money() ? totals.inflow : totals.outflow) += v.abs();
                break;
            }
            case TTransItemType::itSubAccount:
                fRows.push_back({item, RowKind::subAccount, v});
                (v >= Money() ? totals.inflow : totals.outflow) += v.abs();
                break;
            case TTransItemType::itCategory: {
                fRows.push_back({item, RowKind::category, v});
                const auto *category = static_cast<const TCategory *>(item->owner());
                if (category && category->isTracking())
                    (v >= Money() ? totals.expenses : totals.income) += v.abs();
                break;
            }
            case TTransItemType::itPayee:
                fRows.push_back({item, RowKind::payee, v});
                break;
            default:
                break;
            }
        }
    }
    endResetModel();
    return totals;
}

void TTransDetailsModel::setAmountCaption(const QString &caption)
{
    fAmountCaption = caption;
    emit headerDataChanged(Qt::Horizontal, colAmount, colAmount);
}

TTransItem *TTransDetailsModel::itemAt(int row) const
{
    return row >= 0 && row < static_cast<int>(fRows.size()) ? fRows[static_cast<std::size_t>(row)].item : nullptr;
}

std::vector<int> TTransDetailsModel::rowsOfOwner(const TTransItemOwner *owner) const
{
    std::vector<int> rows;
    for (std::size_t r = 0; r < fRows.size(); ++r) {
        const TTransItemOwner *itemOwner = fRows[r].item->owner();
        bool match = itemOwner == owner;
        if (!match && fRows[r].kind == RowKind::subAccount)
            match = static_cast<const TSubAccount *>(itemOwner)->account() == owner;
        if (!match && fRows[r].kind == RowKind::category && owner && owner->ownerType() == TItemOwnerType::otCategory)
            match = static_cast<const TCategory *>(itemOwner)->hasAsParent(static_cast<const TCategory *>(owner));
        if (match)
            rows.push_back(static_cast<int>(r));
    }
    return rows;
}

void TTransDetailsModel::ownerRenamed(const TTransItemOwner *owner)
{
    for (int row : rowsOfOwner(owner))
        emit dataChanged(index(row, colName), index(row, colName), {Qt::DisplayRole});
}

int TTransDetailsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(fRows.size());
}

int TTransDetailsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columnCount_;
}

QVariant TTransDetailsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole) {
        static const char *const captions[] = {"F / T", "Group", "Name", "Code / C#", nullptr};
        return section == colAmount ? fAmountCaption : QString::fromLatin1(captions[section]);
    }
    if (role == Qt::TextAlignmentRole) {
        if (section == colCode)
            return int(Qt::AlignCenter);
        if (section == colAmount)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

QVariant TTransDetailsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(fRows.size()))
        return {};
    const Row &row = fRows[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case colFromTo:
            return row.kind == RowKind::payee ? QString() : fromToText(row.value);
        case colGroup:
            switch (row.kind) {
            case RowKind::account: return QStringLiteral("Account");
            case RowKind::subAccount: return QStringLiteral("Sub-Account");
            case RowKind::category: return QStringLiteral("Category");
            case RowKind::payee: return row.value < Money() ? QStringLiteral("Payer") : QStringLiteral("Payee");
            }
            return {};
        case colName:
            if (!row.item->owner())
                return {};
            return row.kind == RowKind::account || row.kind == RowKind::payee ? row.item->owner()->name()
                                                                               : row.item->owner()->fullName();
        case colCode:
            return row.kind == RowKind::account || row.kind == RowKind::subAccount ? row.item->reference() : QString();
        case colAmount:
            return formatAmount(fCurrencyMask, row.value.abs(), fSettings);
        default:
            return {};
        }
    }
    if (role == Qt::TextAlignmentRole)
        return headerData(index.column(), Qt::Horizontal, role);
    if (role == Qt::FontRole && row.kind == RowKind::category) {
        const auto *category = static_cast<const TCategory *>(row.item->owner());
        if (category && !category->isTracking()) {
            QFont italic;
            italic.setItalic(true);
            return italic;
        }
    }
    return {};
}

namespace {

QLabel *summaryLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *amountLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("0.00 "), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(90);
    return label;
}

} // namespace

TfrmTransDetails::TfrmTransDetails(const TFormatSettings &settings, TCurrencyMask currencyMask,
                                   TSelectedOwner selectedOwner, QWidget *parent)
    : QWidget(parent), fSettings(settings), fCurrencyMask(std::move(currencyMask)),
      fSelectedOwner(std::move(selectedOwner))
{
    setObjectName(QStringLiteral("frmTransDetails"));
    fModel = new TTransDetailsModel(settings, this);
    fListView = new QTableView(this);
    fListView->setObjectName(QStringLiteral("lvTransDetails"));
    fListView->setModel(fModel);
    fListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    fListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fListView->setShowGrid(false);
    fListView->setWordWrap(false);
    fListView->verticalHeader()->hide();
    fListView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fListView->verticalHeader()->setDefaultSectionSize(fListView->fontMetrics().height() + 4);
    fListView->horizontalHeader()->setHighlightSections(false);
    fListView->horizontalHeader()->setSectionsMovable(false);
    fListView->setDragEnabled(false);
    fListView->setColumnWidth(TTransDetailsModel::colFromTo, 36);
    fListView->setColumnWidth(TTransDetailsModel::colGroup, 80);
    fListView->setColumnWidth(TTransDetailsModel::colName, 160);
    fListView->setColumnWidth(TTransDetailsModel::colCode, 70);
    fListView->setColumnWidth(TTransDetailsModel::colAmount, 86);
    // Tab leaves the list for the next pane; the owner's name takes the width that is left.
    fListView->setTabKeyNavigation(false);
    TSelectionDelegate::install(*fListView);
    fNameColumn = new TFillingColumn(*fListView, *fListView->horizontalHeader());
    fNameColumn->setColumn(TTransDetailsModel::colName, 160);
    connect(fListView, &QAbstractItemView::doubleClicked, this, &TfrmTransDetails::listViewDblClick);

    fSummary = new QWidget(this);
    fSummary->setObjectName(QStringLiteral("spTransSmry"));
    fSummaryCaption = summaryLabel(QStringLiteral("Transaction Summary"), fSummary);
    fSummaryCaption->setObjectName(QStringLiteral("laTransSmry"));
    QFont bold = fSummaryCaption->font();
    bold.setBold(true);
    fSummaryCaption->setFont(bold);
    fInflowAmt = amountLabel("laInflowAmt", fSummary);
    fOutflowAmt = amountLabel("laOutflowAmt", fSummary);
    fInOutTotalAmt = amountLabel("laInOutTotalAmt", fSummary);
    fIncomeAmt = amountLabel("laIncomeAmt", fSummary);
    fExpenseAmt = amountLabel("laExpenseAmt", fSummary);
    fIncExpTotalAmt = amountLabel("laIncExpTotalAmt", fSummary);
    auto *form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(2);
    form->addRow(summaryLabel(QStringLiteral("   Inflow:"), fSummary), fInflowAmt);
    form->addRow(summaryLabel(QStringLiteral("   Outflow:"), fSummary), fOutflowAmt);
    form->addRow(summaryLabel(QStringLiteral("   Net Flow:"), fSummary), fInOutTotalAmt);
    form->addItem(new QSpacerItem(0, 6));
    form->addRow(summaryLabel(QStringLiteral("   Income:"), fSummary), fIncomeAmt);
    form->addRow(summaryLabel(QStringLiteral("   Expenses:"), fSummary), fExpenseAmt);
    form->addRow(summaryLabel(QStringLiteral("   Net Income:"), fSummary), fIncExpTotalAmt);
    auto *summaryLayout = new QVBoxLayout(fSummary);
    summaryLayout->setContentsMargins(6, 4, 6, 4);
    summaryLayout->addWidget(fSummaryCaption);
    summaryLayout->addLayout(form);
    summaryLayout->addStretch();

    fSplitter = new QSplitter(Qt::Horizontal, this);
    fSplitter->setObjectName(QStringLiteral("detailsSplitter"));
    fSplitter->setChildrenCollapsible(false);
    fSplitter->addWidget(fListView);
    fSplitter->addWidget(fSummary);
    fSplitter->setStretchFactor(0, 1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(fSplitter);
    setTransaction(nullptr);
}

void TfrmTransDetails::setTransaction(TTransaction *transaction)
{
    const QString mask = fCurrencyMask();
    fTransaction = transaction;
    const TTransDetailsModel::Totals totals = fModel->setTransaction(transaction, mask);
    if (transaction && transaction->ccy()) {
        const QString code = transaction->ccy()->code();
        fModel->setAmountCaption(QStringLiteral("Amount (") + code + QStringLiteral(")"));
        fSummaryCaption->setText(QStringLiteral("Transaction Summary (") + code + QStringLiteral(")"));
    } else {
        fModel->setAmountCaption(QStringLiteral("Amount"));
        fSummaryCaption->setText(QStringLiteral("Transaction Summary"));
    }
    const auto show = [&](QLabel *label, Money amount) {
        label->setText(formatAmount(mask, amount, fSettings) + QStringLiteral(" "));
    };
    show(fInflowAmt, totals.inflow);
    show(fOutflowAmt, totals.outflow);
    show(fInOutTotalAmt, totals.inflow - totals.outflow);
    show(fIncomeAmt, totals.income);
    show(fExpenseAmt, totals.expenses);
    show(fIncExpTotalAmt, totals.income - totals.expenses);

    // The row of the owner whose view is shown is selected.
    const TTransItemOwner *selected = fSelectedOwner ? fSelectedOwner() : nullptr;
    if (selected)
        for (int row = 0; row < fModel->rowCount(); ++row)
            if (fModel->itemAt(row)->owner() == selected) {
                fListView->selectionModel()->select(fModel->index(row, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
                fListView->selectionModel()->setCurrentIndex(fModel->index(row, 0), QItemSelectionModel::NoUpdate);
            }
}

void TfrmTransDetails::refreshListView()
{
    setTransaction(fTransaction);
}

void TfrmTransDetails::nameChangedForOwner(const TTransItemOwner *owner)
{
    if (fTransaction)
        fModel->ownerRenamed(owner);
}

void TfrmTransDetails::listViewDblClick(const QModelIndex &index)
{
    if (!fRegularTransList || !index.isValid())
        return;
    if (fListView->selectionModel()->selectedRows().size() != 1)
        return;
    if (TTransItem *item = fModel->itemAt(index.row()))
        emit itemDoubleClicked(item);
}

} // namespace orvella

namespace orvella {

int TfrmTransDetails::splitterPercent() const
{
    const QList<int> sizes = fSplitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    return total > 0 ? sizes.value(0) * 100 / total : 0;
}

void TfrmTransDetails::setSplitterPercent(int percent)
{
    if (percent <= 0 || percent >= 100)
        return;
    const int total = qMax(fSplitter->width(), 100);
    fSplitter->setSizes({total * percent / 100, total - total * percent / 100});
}

} // namespace orvella
