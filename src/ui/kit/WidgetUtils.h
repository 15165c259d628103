#pragma once

#include <QModelIndex>
#include <QString>
#include <Qt>

class QAbstractItemModel;
class QAbstractItemView;
class QComboBox;

namespace orvella {

/// Data roles through which list models tell the list routines more than the cell texts.
namespace ListRole {

/// On `headerData(column, Qt::Horizontal, ...)`: an int, the column's tag. A tag n > 0 takes the
/// text of model column n (the row's sub-item n - 1); a tag of 0 takes the row's caption, the
/// text of model column 0, indented by the row's indent level. Without the role a column's tag
/// is its own model column, so column 0 is the caption column.
constexpr int ColumnTag = Qt::UserRole + 200;

/// On `data(index of column 0, ...)`: an int, the indent level of the row in a flat list. Without
/// the role the level is the row's depth in the model's tree (0 for top-level rows).
constexpr int Indent = Qt::UserRole + 201;

} // namespace ListRole

/// Copies the selected rows of a list to the clipboard as text: a line of column captions, then
/// one line a selected row in the order the list shows them, fields separated by TAB and lines
/// ended by CR LF. Columns follow the header's visual order; hidden columns are left out. A
/// caption column gives three blanks an indent level before the caption. With no row selected
/// the clipboard is left as it is.
void copyListViewSelectionToClipboard(const QAbstractItemView &view);

/// The first child of `parent` whose display text does not sort before `name` under the
/// program's name comparison, or an invalid index when every child sorts before it (the new
/// node is then appended). Keeps tree nodes in name order.
QModelIndex childNodeInsertPoint(const QAbstractItemModel &model, const QModelIndex &parent, const QString &name);

/// Selects the item whose text matches the combo box's edit text (letter case ignored) and
/// answers true; answers false and changes nothing when no item matches.
bool selectComboItemByText(QComboBox &combo);

/// A stored key combination (the virtual-key code in the low byte, Shift, Ctrl and Alt in the
/// bits 0x2000, 0x4000 and 0x8000) as the desktop names it, its modifiers in the desktop's
/// order ("Ctrl+Shift+G"). Empty for 0 and for a key without a name.
QString shortCutDisplayText(int shortCut);

/// A caption as a label shows it: "&&" stands for "&", and a single "&" marks the access key
/// and is not shown.
QString accelDisplayText(const QString &caption);

} // namespace orvella
