#include "ListViewDelegate.h"

#include "ColumnTables.h"
#include "ListView.h"

#include "app/AppData.h"
#include "ui/kit/FillingColumn.h"
#include "model/CommonUnit.h"
#include "model/DisplayMask.h"

#include <QFont>
#include <QHeaderView>
#include <QStyle>
#include <QItemSelectionModel>

#include <algorithm>
#include <optional>

namespace orvella {

namespace {

/// The entries of a comma-terminated list; the comma after the last entry may be missing.
QStringList listEntries(const QString &text)
{
    QStringList entries = text.split(u',');
    if (!entries.isEmpty() && entries.last().isEmpty())
        entries.removeLast();
    return entries;
}

Qt::Alignment alignmentOfDigit(QChar digit)
{
    switch (digit.unicode()) {
    case u'1':
        return Qt::AlignRight;
    case u'2':
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

/// The layout that the stored strings give, or nothing when they break its rules.
std::optional<std::vector<TColumnMetadata>> storedLayout(std::vector<TColumnMetadata> columns,
                                                         const QString &storedOrder, const QString &storedWidths)
{
    const int count = static_cast<int>(columns.size());
    const QStringList order = listEntries(storedOrder);
    const QStringList widths = listEntries(storedWidths);
    if (order.size() > count || widths.size() < order.size())
        return std::nullopt;
    std::vector<bool> taken(static_cast<std::size_t>(count), false);
    std::vector<TColumnMetadata> shown;
    shown.reserve(columns.size());
    for (int p = 0; p < order.size(); ++p) {
        bool orderOk = false;
        bool widthOk = false;
        const int tableIndex = order[p].trimmed().toInt(&orderOk);
        const uint width = widths[p].trimmed().toUInt(&widthOk);
        if (!orderOk || !widthOk || tableIndex < 0 || tableIndex >= count || width > 0xFFFF
            || taken[static_cast<std::size_t>(tableIndex)])
            return std::nullopt;
        taken[static_cast<std::size_t>(tableIndex)] = true;
        TColumnMetadata column = columns[static_cast<std::size_t>(tableIndex)];
        column.fColumnWidth = static_cast<std::uint16_t>(width);
        shown.push_back(column);
    }
    // A layout stored before the table grew: the other columns follow in table order.
    for (int i = 0; i < count; ++i)
        if (!taken[static_cast<std::size_t>(i)]) {
            TColumnMetadata column = columns[static_cast<std::size_t>(i)];
            column.fColumnWidth = 80;
            shown.push_back(column);
        }
    return shown;
}

} // namespace

QColor colorFromBGR(std::uint32_t bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

std::vector<TColumnMetadata> readColumnsMetadata(TListIndex listIndex, const QString &storedOrder,
                                                 const QString &storedWidths)
{
    const TListColumnTable &table = listColumnTable(listIndex);
    const QStringList titles = listEntries(table.titles);
    std::vector<TColumnMetadata> columns;
    for (int i = 0; i < table.columnCount(); ++i) {
        TColumnMetadata column;
        column.fColumnIndex = static_cast<std::uint16_t>(i);
        column.fColumnAlignment = alignmentOfDigit(table.alignments[i]);
        column.fColumnTitle = titles.value(i);
        columns.push_back(column);
    }
    if (auto shown = storedLayout(columns, storedOrder, storedWidths))
        return *shown;
    auto shown = storedLayout(columns, table.defaultOrder(), table.defaultWidths);
    return *shown;
}

QString columnOrderText(const std::vector<TColumnMetadata> &columns)
{
    QString text;
    for (const TColumnMetadata &column : columns)
        text += QString::number(column.fColumnIndex) + u',';
    return text;
}

QString columnWidthsText(const std::vector<TColumnMetadata> &columns)
{
    QString text;
    for (const TColumnMetadata &column : columns)
        text += QString::number(column.fColumnWidth) + u',';
    return text;
}

TCustomListViewDelegate::TCustomListViewDelegate(TListIndex listIndex, const TListEnvironment &environment,
                                                 TApplicationData &preferences, TListView *listView, QObject *parent)
    : QAbstractTableModel(parent),
      fFontColor(colorFromBGR(listFontColor)),
      fListIndex(listIndex),
      fListView(listView),
      fEnvironment(environment),
      fPreferences(preferences),
      fSelectionModel(new QItemSelectionModel(this, this))
{
    const TListColumnTable &table = listColumnTable(listIndex);
    fList = readColumnsMetadata(listIndex, preferences.getListColumnIndexes(listIndex, table.columnCount()),
                                preferences.getListColumnWidths(listIndex, table.defaultWidths));
    fTitles.resize(fList.size());
    for (const TColumnMetadata &column : fList)
        fTitles[column.fColumnIndex] = column.fColumnTitle;
}

TCustomListViewDelegate::~TCustomListViewDelegate()
{
    saveColumnsMetadata();
}

void TCustomListViewDelegate::setEnabled(bool enabled)
{
    fEnabled = enabled;
}

const TColumnMetadata &TCustomListViewDelegate::columnMetadata(int displayPosition) const
{
    return fList[static_cast<std::size_t>(displayPosition)];
}

void TCustomListViewDelegate::getColumnsMetadata(const QHeaderView &header)
{
    if (header.count() != layoutColumnCount())
        return;
    for (int p = 0; p < layoutColumnCount(); ++p) {
        const int logical = header.logicalIndex(p);
        const auto found = std::find_if(fList.begin() + p, fList.end(), [logical](const TColumnMetadata &column) {
            return column.fColumnIndex == logical;
        });
        if (found == fList.end())
            continue;
        std::rotate(fList.begin() + p, found, found + 1);
        // The filling column keeps its own width, not the room it was given.
        const auto *view = qobject_cast<const TListView *>(header.parentWidget());
        const int width = view && view->fillingColumn().column() == logical ? view->fillingColumn().minimum()
                                                                            : header.sectionSize(logical);
        fList[static_cast<std::size_t>(p)].fColumnWidth = static_cast<std::uint16_t>(std::clamp(width, 0, 0xFFFF));
    }
}

void TCustomListViewDelegate::setColumnsMetadata(QHeaderView &header) const
{
    if (header.count() != layoutColumnCount())
        return;
    for (int p = 0; p < layoutColumnCount(); ++p) {
        const TColumnMetadata &column = fList[static_cast<std::size_t>(p)];
        header.moveSection(header.visualIndex(column.fColumnIndex), p);
        header.resizeSection(column.fColumnIndex, std::max<int>(column.fColumnWidth, fittingWidth(header, column)));
    }
}

int TCustomListViewDelegate::fittingWidth(const QHeaderView &header, const TColumnMetadata &column) const
{
    // The table's widths are minimums: a caption wider than its column widens it, and so does a
    // date, whose digits must never be cut, or a list's widest figure.
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    const int captionWidth = header.fontMetrics().horizontalAdvance(column.fColumnTitle) + 4 * margin;
    const QWidget *view = header.parentWidget() ? header.parentWidget() : &header;
    const QString sample = widestCellSample(column);
    const int sampleWidth = sample.isEmpty() ? 0 : view->fontMetrics().horizontalAdvance(sample) + 4 * margin;
    return std::max(captionWidth, sampleWidth);
}

void TCustomListViewDelegate::widenColumnsForSamples(QHeaderView &header) const
{
    if (header.count() != layoutColumnCount())
        return;
    for (const TColumnMetadata &column : fList) {
        const int fitting = fittingWidth(header, column);
        if (header.sectionSize(column.fColumnIndex) < fitting)
            header.resizeSection(column.fColumnIndex, fitting);
    }
}

void TCustomListViewDelegate::saveColumnsMetadata()
{
    fPreferences.setListColumnIndexes(fListIndex, columnOrderText(fList));
    fPreferences.setListColumnWidths(fListIndex, columnWidthsText(fList));
}

bool TCustomListViewDelegate::canDropOn(int) const
{
    return false;
}

void TCustomListViewDelegate::dropOn(int) {}

void TCustomListViewDelegate::initialSelection()
{
    clearSelection();
    if (const void *data = takeDefaultItemData()) {
        fDefaultItemIndex = rowCount();
        for (int row = 0; row < rowCount(); ++row)
            if (rowData(row) == data) {
                fDefaultItemIndex = row;
                break;
            }
    }
    if (fDefaultItemIndex >= rowCount())
        fDefaultItemIndex = rowCount() - 1;
    if (fDefaultItemIndex < 0)
        return;
    selectAndShowItem(fDefaultItemIndex);
    fDefaultItemIndex = -1;
}

void TCustomListViewDelegate::updateList(int, int) {}

std::vector<int> TCustomListViewDelegate::selectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex &index : fSelectionModel->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

int TCustomListViewDelegate::selectedRow() const
{
    const QModelIndex current = fSelectionModel->currentIndex();
    if (current.isValid() && fSelectionModel->isRowSelected(current.row(), QModelIndex()))
        return current.row();
    const std::vector<int> rows = selectedRows();
    return rows.empty() ? -1 : rows.front();
}

int TCustomListViewDelegate::selectedCount() const
{
    return static_cast<int>(fSelectionModel->selectedRows().size());
}

void TCustomListViewDelegate::clearSelection()
{
    fSelectionModel->clearSelection();
}

void TCustomListViewDelegate::selectAndShowItem(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    const QModelIndex index = this->index(row, 0);
    fSelectionModel->setCurrentIndex(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    emit showRow(row);
}

void TCustomListViewDelegate::selectAll()
{
    if (rowCount() == 0 || columnCount() == 0)
        return;
    fSelectionModel->select(QItemSelection(index(0, 0), index(rowCount() - 1, columnCount() - 1)),
                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TCustomListViewDelegate::selectRow(int row)
{
    if (row >= 0 && row < rowCount())
        fSelectionModel->select(index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TCustomListViewDelegate::rowsDeleted(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows)
        if (row >= 0 && row < rowCount())
            forgetRowData(row);
    for (int row : rows)
        if (row >= 0 && row < rowCount())
            removeRow(row);
}

void TCustomListViewDelegate::releaseBooks()
{
    beginResetModel();
    clearRows();
    forgetBooks();
    endResetModel();
}

int TCustomListViewDelegate::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : layoutColumnCount();
}

QVariant TCustomListViewDelegate::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= layoutColumnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        const auto column = std::find_if(fList.begin(), fList.end(), [&index](const TColumnMetadata &c) {
            return c.fColumnIndex == index.column();
        });
        return QVariant::fromValue(column->fColumnAlignment | Qt::AlignVCenter);
    }
    case Qt::FontRole:
        if (rowBold(index.row())) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::ForegroundRole: {
        const QColor color = rowTextColor(index.row());
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::BackgroundRole: {
        const QColor background = rowBackground(index.row());
        return background.isValid() ? QVariant(background) : QVariant();
    }
    default:
        return {};
    }
}

QVariant TCustomListViewDelegate::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= layoutColumnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return fTitles[static_cast<std::size_t>(section)];
    if (role == Qt::TextAlignmentRole)
        for (const TColumnMetadata &column : fList)
            if (column.fColumnIndex == section)
                return QVariant::fromValue(column.fColumnAlignment | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags TCustomListViewDelegate::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

void TCustomListViewDelegate::preLoadList(const TDateRange &dateRange)
{
    fDateRange = dateRange;
    preLoadList();
}

void TCustomListViewDelegate::preLoadList()
{
    setEnabled(true);
    beginResetModel();
    clearRows();
    endResetModel();
    takeOverListView();
    emit statusText(QStringLiteral("Loading list items..."));
    beginResetModel();
}

void TCustomListViewDelegate::postLoadList()
{
    endResetModel();
    emit statusText(QString());
}

bool TCustomListViewDelegate::rowBold(int row) const
{
    return !rowHasData(row);
}

QColor TCustomListViewDelegate::rowTextColor(int) const
{
    return fFontColor;
}

bool TCustomListViewDelegate::isRowSelected(int row) const
{
    return fSelectionModel->isRowSelected(row, QModelIndex());
}

QColor TCustomListViewDelegate::rowBackground(int row) const
{
    return row % 6 >= 3 ? colorFromBGR(bandColor) : QColor();
}

void TCustomListViewDelegate::setColumnTitle(int column, const QString &title)
{
    if (column < 0 || column >= layoutColumnCount() || fTitles[static_cast<std::size_t>(column)] == title)
        return;
    fTitles[static_cast<std::size_t>(column)] = title;
    for (TColumnMetadata &metadata : fList)
        if (metadata.fColumnIndex == column)
            metadata.fColumnTitle = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void TCustomListViewDelegate::refreshRows(int fromIndex, int toIndex)
{
    fromIndex = std::max(fromIndex, 0);
    if (toIndex < 0 || toIndex >= rowCount())
        toIndex = rowCount() - 1;
    if (fromIndex <= toIndex)
        emit dataChanged(index(fromIndex, 0), index(toIndex, layoutColumnCount() - 1));
}

QString TCustomListViewDelegate::formatAmount(const QString &mask, Money amount) const
{
    return orvella::formatAmount(mask, amount, fEnvironment.formatSettings());
}

QString TCustomListViewDelegate::formatDate(TDate date) const
{
    return formatDateTime(fEnvironment.shortDateFormat(), date, fEnvironment.formatSettings());
}

QString TCustomListViewDelegate::widestCellSample(const TColumnMetadata &column) const
{
    // The date columns of every list end in "Date" ("Date", "Next Date", "Stop Date", ...), and
    // "Created" holds a date and a time; a late date with two-digit days and months is the
    // widest in any format.
    const TDate wide(TDate::fromYmd(2088, 12, 28).value() + 0.99);
    if (column.fColumnTitle.endsWith(QStringLiteral("Date")))
        return formatDate(wide);
    if (column.fColumnTitle == QStringLiteral("Created"))
        return formatDate(wide) + u' '
               + formatDateTime(fEnvironment.shortTimeFormat(), wide, fEnvironment.formatSettings());
    return {};
}

const void *TCustomListViewDelegate::takeDefaultItemData()
{
    return std::exchange(fDefaultItemData, nullptr);
}

void TCustomListViewDelegate::takeOverListView()
{
    if (!fListView || fListView->model() == this)
        return;
    if (auto *previous = fListView->delegate())
        previous->getColumnsMetadata(*fListView->horizontalHeader());
    fListView->fillingColumn().setColumn(-1, 0);
    fListView->setModel(this);
    QItemSelectionModel *made = fListView->selectionModel();
    fListView->setSelectionModel(fSelectionModel);
    if (made && made != fSelectionModel)
        made->deleteLater();
    QHeaderView &header = *fListView->horizontalHeader();
    setColumnsMetadata(header);
    // The description takes the width that the other columns leave.
    const auto description = std::find(fTitles.begin(), fTitles.end(), QStringLiteral("Description"));
    const int fill = description == fTitles.end() ? -1 : static_cast<int>(description - fTitles.begin());
    fListView->fillingColumn().setColumn(fill, fill < 0 ? 0 : header.sectionSize(fill));
}

} // namespace orvella
