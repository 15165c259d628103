#pragma once

#include "ListViewDelegate.h"

#include <vector>

namespace orvella {

class TImportMapping;
class TImportMappings;

/// The import mappings view: one row a mapping, in key order, with its key, its account or its
/// category and payee, its description and how many pending transactions carry it.
class TImportMappingList : public TCustomListViewDelegate
{
    Q_OBJECT

public:
    TImportMappingList(const TListEnvironment &environment, TApplicationData &preferences, TListView *listView,
                       QObject *parent = nullptr);

    void loadList(TImportMappings &importMappings);
    /// A row for a mapping now at `index` of the file's list, selected and scrolled into view.
    void insertImportMapping(TImportMapping *importMapping, int index);

    TImportMapping *importMappingAt(int row) const;
    std::vector<TImportMapping *> selectedImportMappings() const;

    bool canBeginDrag() const override { return false; }
    bool rowHasData(int row) const override { return importMappingAt(row) != nullptr; }
    const void *rowData(int row) const override { return importMappingAt(row); }
    void initialSelection() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

protected:
    QString cellText(int row, int column) const override;
    bool rowBold(int) const override { return false; }
    void clearRows() override { fRows.clear(); }
    void forgetBooks() override {}
    void forgetRowData(int row) override { forgetRowOf(fRows, row); }

private:
    std::vector<TImportMapping *> fRows;
};

} // namespace orvella
