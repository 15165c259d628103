#include "SplitItemsModel.h"

#include "model/DisplayMask.h"

#include <QFont>
#include <QMimeData>

#include <algorithm>

namespace orvella {

namespace {

const QString rowMime = QStringLiteral("application/x-orvella-split-row");

} // namespace

TSplitItemsModel::TSplitItemsModel(const TFormatSettings &locale, QObject *parent)
    : QAbstractTableModel(parent), fLocale(locale)
{
}

void TSplitItemsModel::setDisplayMask(const QString &mask)
{
    fMask = mask;
    allChanged();
}

void TSplitItemsModel::allChanged()
{
    if (fRows.count() > 0)
        emit dataChanged(index(0, 0), index(fRows.count() - 1, 2));
}

int TSplitItemsModel::place(TTransItemOwner &owner, const QString &reference, Money amount)
{
    const bool added = fRows.rowOfOwner(&owner) < 0;
    if (added)
        beginInsertRows({}, fRows.count(), fRows.count());
    const int row = fRows.place(owner, reference, amount);
    if (added)
        endInsertRows();
    allChanged();
    return row;
}

void TSplitItemsModel::replace(int row, TTransItemOwner &owner, const QString &reference, Money amount)
{
    fRows.replace(row, owner, reference, amount);
    allChanged();
}

void TSplitItemsModel::removeRows(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end(), std::greater<>());
    for (int row : rows) {
        beginRemoveRows({}, row, row);
        fRows.removeRow(row);
        endRemoveRows();
    }
}

int TSplitItemsModel::assignRest(TSplitOwnerKind kind, TTransItemOwner &owner, const QString &reference, int selectedRow)
{
    beginResetModel();
    const int row = fRows.assignRest(kind, owner, reference, selectedRow);
    endResetModel();
    return row;
}

void TSplitItemsModel::load(const TWorkTransItems &workItems)
{
    beginResetModel();
    fRows.load(workItems);
    endResetModel();
}

void TSplitItemsModel::clear()
{
    beginResetModel();
    fRows.clear();
    endResetModel();
}

int TSplitItemsModel::moveRowBefore(int row, int beforeRow)
{
    beginResetModel();
    const int moved = fRows.moveRow(row, beforeRow);
    endResetModel();
    return moved;
}

void TSplitItemsModel::setReference(int row, const QString &reference)
{
    TWorkTransItem *item = fRows.item(row);
    fRows.place(*item->owner, reference, item->amount);
    allChanged();
}

int TSplitItemsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : fRows.count(); }

int TSplitItemsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 3; }

QVariant TSplitItemsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= fRows.count())
        return {};
    const TWorkTransItem *item = fRows.item(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0: return fRows.caption(index.row());
        case 1: return item->reference;
        case 2: return formatAmount(fMask, item->amount.abs(), fLocale);
        }
        break;
    case Qt::TextAlignmentRole:
        return index.column() == 2 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        if (isBudgetingOnly(item->owner)) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        break;
    default: break;
    }
    return {};
}

Qt::ItemFlags TSplitItemsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
}

QStringList TSplitItemsModel::mimeTypes() const { return {rowMime}; }

QMimeData *TSplitItemsModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(rowMime, QByteArray::number(indexes.first().row()));
    return data;
}

bool TSplitItemsModel::dropMimeData(const QMimeData *data, Qt::DropAction, int row, int, const QModelIndex &parent)
{
    if (!data || !data->hasFormat(rowMime))
        return false;
    bool ok = false;
    const int source = data->data(rowMime).toInt(&ok);
    if (!ok || source < 0 || source >= fRows.count())
        return false;
    // Dropped on a row: in front of it; below the last row: at the end.
    int before = parent.isValid() ? parent.row() : row;
    if (before < 0)
        before = fRows.count();
    const int moved = moveRowBefore(source, before);
    emit rowMoved(moved);
    // The move is done here; the view must not remove the source row.
    return false;
}

} // namespace orvella
