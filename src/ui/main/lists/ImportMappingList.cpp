#include "ImportMappingList.h"

#include "model/Account.h"
#include "model/Category.h"
#include "model/ImportMapping.h"
#include "model/Payee.h"

#include <algorithm>

namespace orvella {

TImportMappingList::TImportMappingList(const TListEnvironment &environment, TApplicationData &preferences,
                                       TListView *listView, QObject *parent)
    : TCustomListViewDelegate(TListIndex::liImportMappings, environment, preferences, listView, parent)
{
}

void TImportMappingList::loadList(TImportMappings &importMappings)
{
    preLoadList();
    fRows.clear();
    fRows.reserve(static_cast<std::size_t>(importMappings.count()));
    for (int i = 0; i < importMappings.count(); ++i)
        fRows.push_back(importMappings.getImportMapping(i));
    postLoadList();
}

void TImportMappingList::initialSelection()
{
    if (rowCount() > 0 && defaultItemIndex() < 0)
        setDefaultItemIndex(0);
    TCustomListViewDelegate::initialSelection();
}

void TImportMappingList::insertImportMapping(TImportMapping *importMapping, int index)
{
    const int row = std::clamp(index, 0, rowCount());
    beginInsertRows(QModelIndex(), row, row);
    fRows.insert(fRows.begin() + row, importMapping);
    endInsertRows();
    clearSelection();
    selectAndShowItem(row);
}

TImportMapping *TImportMappingList::importMappingAt(int row) const
{
    return row >= 0 && row < rowCount() ? fRows[static_cast<std::size_t>(row)] : nullptr;
}

std::vector<TImportMapping *> TImportMappingList::selectedImportMappings() const
{
    std::vector<TImportMapping *> selected;
    for (int row : selectedRows())
        if (TImportMapping *mapping = importMappingAt(row))
            selected.push_back(mapping);
    return selected;
}

int TImportMappingList::rowCount(const QModelIndex &parent) const { return rowCountOf(fRows, parent); }

bool TImportMappingList::removeRows(int row, int count, const QModelIndex &parent)
{
    return removeRowsOf(fRows, row, count, parent);
}

QString TImportMappingList::cellText(int row, int column) const
{
    const TImportMapping *mapping = importMappingAt(row);
    if (!mapping)
        return {};
    switch (column) {
    case 0: return mapping->key();
    case 1: return mapping->account() ? mapping->account()->name() : QString();
    case 2: return !mapping->account() && mapping->category() ? mapping->category()->fullName() : QString();
    case 3: return !mapping->account() && mapping->payee() ? mapping->payee()->name() : QString();
    case 4: return mapping->description();
    case 5: return QString::number(mapping->pendingTransCount());
    default: return {};
    }
}

} // namespace orvella
