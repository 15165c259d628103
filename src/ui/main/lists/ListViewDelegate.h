#pragma once

#include "ListEnvironment.h"

#include "model/CommonTypes.h"
#include "model/DateRange.h"
#include "model/Money.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <cstdint>
#include <vector>

class QHeaderView;
class QItemSelectionModel;

namespace orvella {

class TApplicationData;
class TListView;
class TTransaction;

/// Colours are kept as the books' $00BBGGRR values: red in the low byte.
QColor colorFromBGR(std::uint32_t bgr);

/// Text colour of ordinary rows.
inline constexpr std::uint32_t listFontColor = 0x404040;
/// Text colour of rows dated after today.
inline constexpr std::uint32_t futureRowColor = 0x000080;
/// Background of the second three rows of every six.
inline constexpr std::uint32_t bandColor = 0xF0F0F0;

/// One column of a list: where it stands in its list's column table, and how it is shown.
struct TColumnMetadata
{
    Qt::Alignment fColumnAlignment = Qt::AlignLeft;
    std::uint16_t fColumnWidth = 0;
    /// The column's table index, which is also its model column.
    std::uint16_t fColumnIndex = 0;
    QString fColumnTitle;
};

/// The column layout of a list in display order, read from the stored order and widths. A short
/// stored order that is otherwise sound is completed in table order with the width 80 from the
/// first missing position on; an order with an entry out of range, repeated or not a number, or
/// with fewer widths than entries, gives the table's default order and widths.
std::vector<TColumnMetadata> readColumnsMetadata(TListIndex listIndex, const QString &storedOrder,
                                                 const QString &storedWidths);
/// The order and the widths of a layout as stored: each entry followed by ",".
QString columnOrderText(const std::vector<TColumnMetadata> &columns);
QString columnWidthsText(const std::vector<TColumnMetadata> &columns);

/// The base of every list of the main window's right pane: an item model that holds references
/// to the books and formats a cell when the view asks for it. A model column is a column of the
/// list's table, so a column the user moved keeps its content; the layout (order and widths) is
/// kept per list and travels between the model and whichever list view it loads into last.
///
/// Several lists share one list view. A load takes the view over: the list that filled it before
/// reads its layout back from the header, then this list sets the model, its own selection model
/// and its layout. The selection lives in the list's own selection model, so the list works the
/// same without a view (tests) as with one.
class TCustomListViewDelegate : public QAbstractTableModel
{
    Q_OBJECT

public:
    /// Reads the layout of `listIndex` from the preferences. `listView` may be null (no view).
    TCustomListViewDelegate(TListIndex listIndex, const TListEnvironment &environment,
                            TApplicationData &preferences, TListView *listView, QObject *parent = nullptr);
    /// Writes the layout back into the preferences.
    ~TCustomListViewDelegate() override;

    TListIndex listIndex() const { return fListIndex; }
    TListView *listView() const { return fListView; }
    QItemSelectionModel *selectionModel() const { return fSelectionModel; }

    /// True while the list is the one on screen; the lists that hold observers act only then.
    bool enabled() const { return fEnabled; }
    virtual void setEnabled(bool enabled);

    // The column layout.
    int layoutColumnCount() const { return static_cast<int>(fList.size()); }
    const TColumnMetadata &columnMetadata(int displayPosition) const;
    /// Takes the order and widths that the user set from the header of the view showing the list.
    void getColumnsMetadata(const QHeaderView &header);
    /// Gives the header the list's order, widths and alignments.
    void setColumnsMetadata(QHeaderView &header) const;
    /// Widens each column that its caption or its widest sample no longer fits.
    void widenColumnsForSamples(QHeaderView &header) const;
    /// Writes the order and widths into the list's preferences section.
    void saveColumnsMetadata();

    /// The period of the last load.
    const TDateRange &dateRange() const { return fDateRange; }

    /// The row to select after the next load, -1 for none; an object given by
    /// `setDefaultItemData` wins over it.
    int defaultItemIndex() const { return fDefaultItemIndex; }
    void setDefaultItemIndex(int index) { fDefaultItemIndex = index; }
    /// The object whose row is selected after the next load (identity only).
    void setDefaultItemData(const void *data) { fDefaultItemData = data; }

    /// Set by the window's double-click handler; the next press only clears it, so a double
    /// click never starts a drag.
    bool doubleClicked() const { return fDoubleClicked; }
    void setDoubleClicked(bool value) { fDoubleClicked = value; }

    /// A press of the left button without Shift or Ctrl at `x` pixels from the left of the row's
    /// first table column; true when the list acted on it (a tree list's expander).
    virtual bool rowPressed(int, int) { return false; }
    /// Whether a press on a row may start a drag.
    virtual bool canBeginDrag() const { return true; }
    /// Whether the selected row may be dropped on `targetRow` of this list.
    virtual bool canDropOn(int targetRow) const;
    /// Drops the selected row on `targetRow`.
    virtual void dropOn(int targetRow);

    /// Selects the row chosen after a load.
    virtual void initialSelection();
    /// Refreshes the computed cells (running balances, totals) of the rows from `fromIndex` to
    /// `toIndex`; -1 as `toIndex` means the last row.
    virtual void updateList(int fromIndex, int toIndex);

    /// The row shows a model object; rows without one are totals, headings or starting rows.
    virtual bool rowHasData(int row) const = 0;
    /// Identity of the object a row shows, nullptr for a row without one.
    virtual const void *rowData(int row) const = 0;

    // The selection.
    /// Selected rows, top to bottom.
    std::vector<int> selectedRows() const;
    /// The selected row that has the focus, else the first selected row, else -1.
    int selectedRow() const;
    int selectedCount() const;
    void clearSelection();
    /// Selects and focuses the row, and asks the view to show it whole.
    void selectAndShowItem(int row);
    /// Adds the row to the selection.
    void selectRow(int row);
    /// Selects every row in one selection change, announced once.
    void selectAll();
    /// Removes the rows from the list; the objects they showed may be gone already.
    virtual void rowsDeleted(std::vector<int> rows);
    /// Empties the list and lets go of the books it showed (a file closes or is replaced).
    void releaseBooks();

    // QAbstractItemModel
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    /// The details panel is to show this transaction, or none.
    void detailsTransaction(TTransaction *transaction);
    /// The view is to focus the row and scroll it fully into view.
    void showRow(int row);
    /// Text for the status bar's progress pane; empty clears it.
    void statusText(const QString &text);
    /// The list changed the books (a reorder by drag): the file is modified.
    void fileModified();

protected:
    /// Begins every load: stores the period, switches the list on, empties it and takes the view
    /// over.
    void preLoadList(const TDateRange &dateRange);
    void preLoadList();
    /// Ends every load.
    void postLoadList();

    /// The text of a cell, by table column.
    virtual QString cellText(int row, int column) const = 0;
    /// Bold, colour and band of a row, by the base rule: rows without an object are bold, text in
    /// the ordinary colour, the second three rows of every six banded.
    virtual bool rowBold(int row) const;
    /// An invalid colour keeps the list view's own text colour.
    virtual QColor rowTextColor(int row) const;
    bool isRowSelected(int row) const;
    QColor rowBackground(int row) const;

    /// A changed column title (lists that title columns at each load).
    void setColumnTitle(int column, const QString &title);
    /// Redraws every cell of the rows from `fromIndex` to `toIndex`.
    void refreshRows(int fromIndex, int toIndex);
    /// Removes every row (inside a model reset).
    virtual void clearRows() = 0;
    /// Forgets the books' objects (inside a model reset).
    virtual void forgetBooks() = 0;
    /// Forgets the object of a row that is about to go: it may be freed already, and whoever
    /// reads the row while it is removed must not reach it.
    virtual void forgetRowData(int row) = 0;

    // The row plumbing of the lists whose rows are the objects they show, one pointer a row
    // (a null pointer for a row without an object).
    template <typename Row> int rowCountOf(const std::vector<Row *> &rows, const QModelIndex &parent) const
    {
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }
    template <typename Row> bool removeRowsOf(std::vector<Row *> &rows, int row, int count, const QModelIndex &parent)
    {
        if (parent.isValid() || row < 0 || count <= 0 || row + count > static_cast<int>(rows.size()))
            return false;
        beginRemoveRows(QModelIndex(), row, row + count - 1);
        rows.erase(rows.begin() + row, rows.begin() + row + count);
        endRemoveRows();
        return true;
    }
    template <typename Row> static void forgetRowOf(std::vector<Row *> &rows, int row)
    {
        if (row >= 0 && row < static_cast<int>(rows.size()))
            rows[static_cast<std::size_t>(row)] = nullptr;
    }

    const TListEnvironment &environment() const { return fEnvironment; }
    QString formatAmount(const QString &mask, Money amount) const;
    QString formatDate(TDate date) const;
    /// The widest text a cell of the column can hold, when the column holds texts of a fixed
    /// form; a column is never set narrower than its sample. Empty for free texts.
    virtual QString widestCellSample(const TColumnMetadata &column) const;
    /// The width that the column's caption and widest sample need.
    int fittingWidth(const QHeaderView &header, const TColumnMetadata &column) const;
    QColor fontColor() const { return fFontColor; }
    const void *takeDefaultItemData();

    TDateRange fDateRange = TDateRange::wholeHistory();

    /// Sets this list as the model of its view, the list shown there before reading its layout
    /// back first.
    void takeOverListView();

private:

    bool fEnabled = false;
    std::vector<TColumnMetadata> fList;
    std::vector<QString> fTitles; // by table index
    const void *fDefaultItemData = nullptr;
    int fDefaultItemIndex = -1;
    bool fDoubleClicked = false;
    QColor fFontColor;
    TListIndex fListIndex;
    TListView *fListView;
    const TListEnvironment &fEnvironment;
    TApplicationData &fPreferences;
    QItemSelectionModel *fSelectionModel;
};

} // namespace orvella
