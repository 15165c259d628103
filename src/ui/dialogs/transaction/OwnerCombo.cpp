#include "OwnerCombo.h"

#include "ui/dialogs/OwnerDialogs.h"

#include "model/CommonUnit.h"
#include "model/NameCompare.h"
#include "model/TransItemOwner.h"
#include "model/Questions.h"
#include "ui/kit/WidgetUtils.h"

#include <QCompleter>
#include <QLineEdit>

namespace orvella {

namespace {

QString kindName(TItemOwnerType kind)
{
    switch (kind) {
    case TItemOwnerType::otAccount: return QStringLiteral("account");
    case TItemOwnerType::otSubAccount: return QStringLiteral("sub-account");
    case TItemOwnerType::otCategory: return QStringLiteral("category");
    case TItemOwnerType::otPayee: return QStringLiteral("payee");
    case TItemOwnerType::otUnknown: break;
    }
    return QStringLiteral("owner");
}

} // namespace

TTransItemOwner *TNoOwnerCreation::createOwner(TItemOwnerType kind, const QString &path, QWidget *)
{
    const bool sub = kind == TItemOwnerType::otAccount && path.contains(u'\\');
    fQuestions.inform(u'\'' + escapeAmpersands(path) + QStringLiteral("' ")
                      + kindName(sub ? TItemOwnerType::otSubAccount : kind)
                      + QStringLiteral(" not found in the current file."));
    return nullptr;
}

TTransItemOwner *TDialogOwnerCreation::createOwner(TItemOwnerType kind, const QString &path, QWidget *dialog)
{
    return createOwnerFromPath(fContext, kind, path, dialog);
}

TOwnerCombo::TOwnerCombo(const char *name, QWidget *parent) : QComboBox(parent)
{
    setObjectName(QString::fromLatin1(name));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    lineEdit()->setMaxLength(61);
    completer()->setCaseSensitivity(Qt::CaseInsensitive);
    completer()->setCompletionMode(QCompleter::InlineCompletion);
}

void TOwnerCombo::addOwner(const QString &text, TTransItemOwner *owner)
{
    addItem(text, QVariant::fromValue(static_cast<void *>(owner)));
}

void TOwnerCombo::insertOwner(int index, const QString &text, TTransItemOwner *owner)
{
    insertItem(index, text, QVariant::fromValue(static_cast<void *>(owner)));
}

TTransItemOwner *TOwnerCombo::ownerAt(int index) const
{
    return index >= 0 && index < count() ? static_cast<TTransItemOwner *>(itemData(index).value<void *>()) : nullptr;
}

int TOwnerCombo::indexOfOwner(const TTransItemOwner *owner) const
{
    for (int i = 0; i < count(); ++i)
        if (ownerAt(i) == owner)
            return i;
    return -1;
}

TTransItemOwner *TOwnerCombo::selectedOwner() const
{
    // The entry the text names, typed or chosen: the text counts before the entry is selected.
    int index = currentIndex();
    if (index < 0 || itemText(index).compare(currentText(), Qt::CaseInsensitive) != 0)
        index = findText(currentText(), Qt::MatchFixedString);
    return ownerAt(index);
}

void TOwnerCombo::selectOwner(const TTransItemOwner *owner)
{
    const int index = owner ? indexOfOwner(owner) : -1;
    if (index < 0) {
        clearSelection();
        return;
    }
    setCurrentIndex(index);
}

void TOwnerCombo::clearSelection()
{
    setCurrentIndex(-1);
    setEditText(QString());
}

int TOwnerCombo::sortedIndex(const QString &text, int from) const
{
    int index = from;
    while (index < count() && compareText(itemText(index), text) < 0)
        ++index;
    return index;
}

bool validOwnerSelection(TOwnerCombo &combo, TItemOwnerType kind, bool required, Questions &questions,
                         TOwnerCreation &creation, QWidget *dialog)
{
    const QString text = cleanPath(combo.currentText());
    combo.setEditText(text);
    bool ok = false;
    if (text.isEmpty()) {
        if (required)
            questions.inform(QStringLiteral("Missing ") + kindName(kind) + QStringLiteral(" selection."));
        ok = !required;
        combo.setCurrentIndex(-1);
    } else if (selectComboItemByText(combo)) {
        ok = true;
    } else if (TTransItemOwner *made = creation.createOwner(kind, text, dialog)) {
        // The combo takes the new owner at its place unless it heard of it already.
        if (combo.indexOfOwner(made) < 0)
            combo.insertOwner(combo.sortedIndex(made->fullName()), made->fullName(), made);
        combo.selectOwner(made);
        ok = combo.currentIndex() >= 0;
    }
    if (!ok)
        combo.setFocus();
    return ok;
}

} // namespace orvella
