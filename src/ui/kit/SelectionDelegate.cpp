#include "SelectionDelegate.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QIcon>

namespace orvella {

QColor TSelectionDelegate::focusedSelection()
{
    return {148, 196, 250};
}

QColor TSelectionDelegate::unfocusedSelection()
{
    return {200, 218, 240};
}

namespace {

/// The view's own selection colour (which the style also uses beside the cells, on a tree's
/// branches) follows its focus.
void setSelectionColour(QAbstractItemView &view, bool focused)
{
    QPalette colours = view.palette();
    const QColor colour = focused ? TSelectionDelegate::focusedSelection() : TSelectionDelegate::unfocusedSelection();
    colours.setColor(QPalette::Active, QPalette::Highlight, colour);
    colours.setColor(QPalette::Inactive, QPalette::Highlight, colour);
    view.setPalette(colours);
}

/// Repaints a view in the selection colour of its focus whenever it gains or loses the focus.
class TFocusRepaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            if (auto *view = qobject_cast<QAbstractItemView *>(watched)) {
                setSelectionColour(*view, event->type() == QEvent::FocusIn);
                view->viewport()->update();
            }
        return false;
    }
};

} // namespace

void TSelectionDelegate::install(QAbstractItemView &view, TSelectionDelegate *delegate)
{
    view.setItemDelegate(delegate ? delegate : new TSelectionDelegate(&view));
    setSelectionColour(view, view.hasFocus());
    view.installEventFilter(new TFocusRepaint(&view));
}

TSelectionDelegate::TSelectionDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void TSelectionDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!(option->state & QStyle::State_Selected))
        return;
    const QVariant foreground = index.data(Qt::ForegroundRole);
    option->palette.setColor(QPalette::HighlightedText,
                             foreground.isValid() ? foreground.value<QColor>() : option->palette.color(QPalette::Text));
    if (!option->icon.isNull()) {
        // The selected state would tint the icon with the selection's colour, and a blue icon
        // would vanish on it.
        QIcon icon;
        const QPixmap normal = option->icon.pixmap(option->decorationSize, QIcon::Normal);
        icon.addPixmap(normal, QIcon::Normal);
        icon.addPixmap(normal, QIcon::Selected);
        option->icon = icon;
    }
}

} // namespace orvella
