#include "WidgetUtils.h"

#include "model/NameCompare.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QSet>
#include <QTableView>
#include <QTreeView>

#include <algorithm>
#include <vector>
#include <utility>

namespace orvella {
namespace {

QHeaderView *horizontalHeaderOf(const QAbstractItemView &view)
{
    if (const auto *tree = qobject_cast<const QTreeView *>(&view))
        return tree->header();
    if (const auto *table = qobject_cast<const QTableView *>(&view))
        return table->horizontalHeader();
    return nullptr;
}

// The model columns in the order the user sees them.
std::vector<int> shownColumns(const QAbstractItemView &view, const QAbstractItemModel &model)
{
    std::vector<int> columns;
    const int count = model.columnCount();
    const QHeaderView *header = horizontalHeaderOf(view);
    for (int visual = 0; visual < count; ++visual) {
        const int logical = header ? header->logicalIndex(visual) : visual;
        if (logical < 0 || (header && header->isSectionHidden(logical)))
            continue;
        columns.push_back(logical);
    }
    return columns;
}

// The row numbers from the root down to the index: sorting by them gives the order in which
// a tree or list shows its rows.
std::vector<int> pathOf(QModelIndex index)
{
    std::vector<int> path;
    for (; index.isValid(); index = index.parent())
        path.push_back(index.row());
    std::reverse(path.begin(), path.end());
    return path;
}

int indentOf(const QModelIndex &row)
{
    const QVariant indent = row.data(ListRole::Indent);
    if (indent.isValid())
        return std::max(0, indent.toInt());
    int depth = 0;
    for (QModelIndex p = row.parent(); p.isValid(); p = p.parent())
        ++depth;
    return depth;
}

} // namespace

void copyListViewSelectionToClipboard(const QAbstractItemView &view)
{
    const QAbstractItemModel *model = view.model();
    const QItemSelectionModel *selection = view.selectionModel();
    if (!model || !selection)
        return;

    struct Row
    {
        std::vector<int> path;
        QModelIndex index;
    };
    std::vector<Row> rows;
    QSet<QModelIndex> seen;
    for (const QModelIndex &cell : selection->selectedIndexes()) {
        const QModelIndex first = cell.siblingAtColumn(0);
        if (!seen.contains(first)) {
            seen.insert(first);
            rows.push_back({pathOf(first), first});
        }
    }
    if (rows.empty())
        return;
    std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.path < b.path; });

    const std::vector<int> columns = shownColumns(view, *model);
    std::vector<int> tags;
    QStringList captions;
    for (int column : columns) {
        const QVariant tag = model->headerData(column, Qt::Horizontal, ListRole::ColumnTag);
        tags.push_back(tag.isValid() ? tag.toInt() : column);
        captions << model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }

    const QString lineEnd = QStringLiteral("\r\n");
    QString text = captions.join(QLatin1Char('\t')) + lineEnd;
    for (const Row &row : rows) {
        QStringList fields;
        for (int tag : tags) {
            if (tag > 0)
                fields << row.index.siblingAtColumn(tag).data(Qt::DisplayRole).toString();
            else
                fields << QString(3 * indentOf(row.index), QLatin1Char(' ')) + row.index.data(Qt::DisplayRole).toString();
        }
        text += fields.join(QLatin1Char('\t')) + lineEnd;
    }
    QGuiApplication::clipboard()->setText(text);
}

QModelIndex childNodeInsertPoint(const QAbstractItemModel &model, const QModelIndex &parent, const QString &name)
{
    const int count = model.rowCount(parent);
    for (int row = 0; row < count; ++row) {
        const QModelIndex child = model.index(row, 0, parent);
        if (compareText(child.data(Qt::DisplayRole).toString(), name) >= 0)
            return child;
    }
    return {};
}

bool selectComboItemByText(QComboBox &combo)
{
    const QString text = combo.currentText();
    for (int i = 0; i < combo.count(); ++i) {
        if (sameText(combo.itemText(i), text)) {
            combo.setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

QString accelDisplayText(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i; // "&&" shows one "&"; "&x" shows "x"
        shown += caption[i];
    }
    return shown;
}

QString shortCutDisplayText(int shortCut)
{
    const int code = shortCut & 0xFF;
    int key = 0;
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        key = code; // Qt's letters and digits are their ASCII codes, as the virtual keys
    else if (code >= 0x70 && code <= 0x87)
        key = Qt::Key_F1 + (code - 0x70);
    else {
        static const std::pair<int, Qt::Key> named[] = {
            {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},    {0x0D, Qt::Key_Return}, {0x1B, Qt::Key_Escape},
            {0x20, Qt::Key_Space},     {0x21, Qt::Key_PageUp}, {0x22, Qt::Key_PageDown}, {0x23, Qt::Key_End},
            {0x24, Qt::Key_Home},      {0x25, Qt::Key_Left},   {0x26, Qt::Key_Up},     {0x27, Qt::Key_Right},
            {0x28, Qt::Key_Down},      {0x2D, Qt::Key_Insert}, {0x2E, Qt::Key_Delete},
        };
        for (const auto &[virtualKey, qtKey] : named)
            if (virtualKey == code)
                key = qtKey;
    }
    if (key == 0)
        return {};
    Qt::KeyboardModifiers modifiers;
    if (shortCut & 0x2000)
        modifiers |= Qt::ShiftModifier;
    if (shortCut & 0x4000)
        modifiers |= Qt::ControlModifier;
    if (shortCut & 0x8000)
        modifiers |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key))).toString(QKeySequence::NativeText);
}

} // namespace orvella
