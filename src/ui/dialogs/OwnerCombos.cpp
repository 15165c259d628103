#include "OwnerDialogs.h"

#include "app/AccountController.h"
#include "app/CategoryController.h"
#include "app/OwnerWizards.h"
#include "app/PayeeController.h"
#include "model/Account.h"
#include "model/Category.h"
#include "model/CommonUnit.h"
#include "model/Payee.h"
#include "model/Questions.h"
#include "ui/kit/MessageForm.h"
#include "ui/kit/WidgetUtils.h"

#include <QApplication>
#include <QComboBox>

#include <functional>

namespace orvella {

namespace {

/// The steps all three combos share; `create` answers the owner a new text names, or nullptr.
bool validSelection(QComboBox &combo, bool required, QWidget *owner, const QString &missingText,
                    const std::function<TTransItemOwner *(const QString &)> &create, bool addCreated)
{
    const QString text = cleanPath(combo.currentText());
    combo.setEditText(text);
    bool valid = true;
    if (text.isEmpty()) {
        if (required) {
            showMessageForm(missingText, TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0, owner);
            valid = false;
        }
    } else if (!selectComboItemByText(combo)) {
        TTransItemOwner *made = create(text);
        valid = made != nullptr;
        if (made) {
            int index = combo.findData(QVariant::fromValue(static_cast<void *>(made)));
            if (index < 0 && addCreated) {
                combo.addItem(made->fullName(), QVariant::fromValue(static_cast<void *>(made)));
                index = combo.count() - 1;
            }
            if (index >= 0)
                combo.setCurrentIndex(index);
            else
                combo.setEditText(made->fullName());
        }
    }
    if (!valid)
        combo.setFocus(Qt::OtherFocusReason);
    return valid;
}

} // namespace

TTransItemOwner *createOwnerFromPath(TOwnerDialogContext &context, TItemOwnerType kind, const QString &path,
                                     QWidget *owner)
{
    switch (kind) {
    case TItemOwnerType::otAccount:
    case TItemOwnerType::otSubAccount:
        return context.accounts.validAccountPath(path) ? context.accounts.createAccountFromPath(path) : nullptr;
    case TItemOwnerType::otCategory:
        return context.categories.validCategoryPath(path) ? context.categories.createCategoryFromPath(path) : nullptr;
    case TItemOwnerType::otPayee:
        if (path.contains(u'\\')) {
            showMessageForm(u"Backslash delimiter '\\' not allowed in payee name."_qs, TMsgDlgType::mtInformation,
                            {TMsgDlgBtn::mbOK}, 0, owner);
            return nullptr;
        }
        return context.payees.createPayeeFromText(path);
    case TItemOwnerType::otUnknown:
        break;
    }
    return nullptr;
}

bool validAccountSelection(TOwnerDialogContext &context, QComboBox &combo, bool required, QWidget *owner)
{
    return validSelection(combo, required, owner, u"Missing account selection."_qs, [&](const QString &path) {
        return createOwnerFromPath(context, TItemOwnerType::otAccount, path, owner);
    }, true);
}

bool validCategorySelection(TOwnerDialogContext &context, QComboBox &combo, bool required, QWidget *owner)
{
    return validSelection(combo, required, owner, u"Missing category selection."_qs, [&](const QString &path) {
        return createOwnerFromPath(context, TItemOwnerType::otCategory, path, owner);
    }, false);
}

bool validPayeeSelection(TOwnerDialogContext &context, QComboBox &combo, bool required, QWidget *owner)
{
    return validSelection(combo, required, owner, u"Missing payee selection."_qs, [&](const QString &name) {
        return createOwnerFromPath(context, TItemOwnerType::otPayee, name, owner);
    }, true);
}

TDialogOwnerWizards::TDialogOwnerWizards(TOwnerDialogContext &context) : fContext(context)
{
    context.accounts.setOwnerWizards(this);
    context.categories.setOwnerWizards(this);
    context.payees.setOwnerWizards(this);
}

TDialogOwnerWizards::~TDialogOwnerWizards()
{
    fContext.accounts.setOwnerWizards(nullptr);
    fContext.categories.setOwnerWizards(nullptr);
    fContext.payees.setOwnerWizards(nullptr);
}

QWidget *TDialogOwnerWizards::owner()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

TCustomAccount *TDialogOwnerWizards::newAccount(bool mainSelected, TAccount *mainAccount, const QString &name)
{
    return showNewAccountWizard(fContext, mainSelected, mainAccount, name, owner());
}

TCategory *TDialogOwnerWizards::newCategory(bool isGroup, TCategory *parent, const QString &name)
{
    return showNewCategoryWizard(fContext, isGroup, parent, name, owner());
}

TPayee *TDialogOwnerWizards::newPayee(const QString &name) { return showNewPayeeWizard(fContext, name, owner()); }

} // namespace orvella
