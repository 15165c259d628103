#include "ReferenceCodesForm.h"

#include "app/FileController.h"
#include "model/NameCompare.h"
#include "model/Questions.h"
#include "ui/dialogs/OwnerDialogs.h"
#include "ui/kit/DialogFields.h"
#include "ui/kit/Edits.h"
#include "ui/kit/MessageForm.h"
#include "ui/kit/Theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace orvella {

namespace {

constexpr int helpContextReferenceCodes = 2310;

QPushButton *codeButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(Theme::dialogFont());
    button->setAutoDefault(false);
    button->setMinimumWidth(80);
    button->setEnabled(false);
    return button;
}

} // namespace

TfmReferenceCodes::TfmReferenceCodes(QWidget *owner) : TBaseDialog(owner)
{
    setObjectName(u"fmReferenceCodes"_qs);
    setTitle(u"Transaction Codes"_qs);
    setWindowTitle(u"Reference Codes"_qs);
    setHelpContext(helpContextReferenceCodes);
    addStandardButtons();

    edReferenceCode = lineEdit(content(), "edReferenceCode", 10);
    edReferenceCode->setMinimumWidth(140);
    lvReferenceCodes = new QListWidget(content());
    lvReferenceCodes->setObjectName(u"lvReferenceCodes"_qs);
    lvReferenceCodes->setFont(Theme::dialogFont());
    lvReferenceCodes->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvReferenceCodes->setMinimumSize(140, 200);
    buAddReferenceCode = codeButton(content(), "buAddReferenceCode", u"Add"_qs);
    buReplaceReferenceCode = codeButton(content(), "buReplaceReferenceCode", u"Replace"_qs);
    buRemoveReferenceCode = codeButton(content(), "buRemoveReferenceCode", u"Remove"_qs);

    auto *left = new QVBoxLayout;
    left->addWidget(fieldLabel(content(), "laReferenceCode", u"Code"_qs, edReferenceCode));
    left->addWidget(edReferenceCode);
    left->addWidget(lvReferenceCodes, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addSpacing(edReferenceCode->sizeHint().height() + 4);
    buttons->addWidget(buAddReferenceCode);
    buttons->addWidget(buReplaceReferenceCode);
    buttons->addWidget(buRemoveReferenceCode);
    buttons->addStretch(1);
    auto *row = new QHBoxLayout(content());
    row->setContentsMargins(12, 10, 12, 10);
    row->addLayout(left, 1);
    row->addLayout(buttons);

    connect(edReferenceCode, &QLineEdit::textChanged, this, &TfmReferenceCodes::updateButtons);
    connect(lvReferenceCodes, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> selected = lvReferenceCodes->selectedItems();
        if (selected.size() == 1)
            edReferenceCode->setText(selected.front()->text());
        updateButtons();
    });
    connect(buAddReferenceCode, &QPushButton::clicked, this, &TfmReferenceCodes::addClick);
    connect(buReplaceReferenceCode, &QPushButton::clicked, this, &TfmReferenceCodes::replaceClick);
    connect(buRemoveReferenceCode, &QPushButton::clicked, this, &TfmReferenceCodes::removeClick);
    // OK counts as OK only when a row changed.
    disconnect(okButton(), &QPushButton::clicked, nullptr, nullptr);
    connect(okButton(), &QPushButton::clicked, this, [this] { done(fChanged ? ModalResult::mrOk : ModalResult::mrCancel); });
    edReferenceCode->setFocus(Qt::OtherFocusReason);
}

void TfmReferenceCodes::setReferenceCodes(const QStringList &codes)
{
    lvReferenceCodes->clear();
    lvReferenceCodes->addItems(codes);
    if (lvReferenceCodes->count() > 0)
        lvReferenceCodes->item(0)->setSelected(true);
    fChanged = false;
    edReferenceCode->setFocus(Qt::OtherFocusReason);
}

QStringList TfmReferenceCodes::referenceCodes() const
{
    QStringList codes;
    for (int i = 0; i < lvReferenceCodes->count(); ++i)
        codes.append(lvReferenceCodes->item(i)->text());
    return codes;
}

int TfmReferenceCodes::insertIndexFor(const QString &code) const
{
    for (int i = 0; i < lvReferenceCodes->count(); ++i)
        if (compareText(lvReferenceCodes->item(i)->text(), code) >= 0)
            return i;
    return lvReferenceCodes->count();
}

bool TfmReferenceCodes::isDuplicateAt(int index, const QString &code)
{
    if (index >= lvReferenceCodes->count() || compareText(lvReferenceCodes->item(index)->text(), code) != 0)
        return false;
    showMessageForm(u"Transaction code '"_qs + lvReferenceCodes->item(index)->text() + u"' already exists."_qs,
                    TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0, this);
    return true;
}

void TfmReferenceCodes::insertRow(int index, const QString &code)
{
    lvReferenceCodes->insertItem(index, code);
    lvReferenceCodes->clearSelection();
    QListWidgetItem *item = lvReferenceCodes->item(index);
    lvReferenceCodes->setCurrentItem(item);
    item->setSelected(true);
    lvReferenceCodes->scrollToItem(item);
    fChanged = true;
}

void TfmReferenceCodes::addClick()
{
    const QString code = edReferenceCode->text().trimmed();
    if (!code.isEmpty()) {
        const int index = insertIndexFor(code);
        if (!isDuplicateAt(index, code))
            insertRow(index, code);
    }
    edReferenceCode->setFocus(Qt::OtherFocusReason);
}

void TfmReferenceCodes::replaceClick()
{
    const QString code = edReferenceCode->text().trimmed();
    const QList<QListWidgetItem *> selected = lvReferenceCodes->selectedItems();
    if (code.isEmpty() || selected.size() != 1)
        return;
    QListWidgetItem *old = selected.front();
    const int oldIndex = lvReferenceCodes->row(old);
    const int index = insertIndexFor(code);
    if (index == oldIndex) {
        if (old->text() != code) {
            old->setText(code);
            fChanged = true;
        }
    } else if (!isDuplicateAt(index, code)) {
        insertRow(index, code);
        delete lvReferenceCodes->takeItem(lvReferenceCodes->row(old));
    }
    edReferenceCode->setFocus(Qt::OtherFocusReason);
}

void TfmReferenceCodes::removeClick()
{
    for (QListWidgetItem *item : lvReferenceCodes->selectedItems()) {
        delete lvReferenceCodes->takeItem(lvReferenceCodes->row(item));
        fChanged = true;
    }
    edReferenceCode->setFocus(Qt::OtherFocusReason);
}

void TfmReferenceCodes::updateButtons()
{
    const int selected = static_cast<int>(lvReferenceCodes->selectedItems().size());
    const bool typed = !edReferenceCode->text().trimmed().isEmpty();
    buAddReferenceCode->setEnabled(typed);
    buReplaceReferenceCode->setEnabled(typed && selected == 1);
    buRemoveReferenceCode->setEnabled(selected >= 1);
}

void showReferenceCodesForm(TOwnerDialogContext &context, QWidget *owner)
{
    TfmReferenceCodes dialog(owner);
    dialog.setReferenceCodes(context.file.referenceCodes());
    if (dialog.exec() == ModalResult::mrOk && dialog.changed())
        context.file.updateReferenceCodes(dialog.referenceCodes());
}

} // namespace orvella
