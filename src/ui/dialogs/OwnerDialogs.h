#pragma once

#include "app/OwnerWizards.h"
#include "model/CommonTypes.h"

#include <QString>

class QComboBox;
class QWidget;

namespace orvella {

class TAccount;
class TAccountController;
class TApplicationDataController;
class TBudgetEntry;
class TCategory;
class TCategoryController;
class TCustomAccount;
class TFileController;
class TPayee;
class TPayeeController;
class TSubAccount;
class TTransItemOwner;
struct TFormatSettings;

/// What the dialogs of accounts, categories, payees, currencies and reference codes are run
/// with: the controllers they report to and the settings that format their fields.
struct TOwnerDialogContext
{
    TFileController &file;
    TApplicationDataController &settings;
    TAccountController &accounts;
    TCategoryController &categories;
    TPayeeController &payees;
};

// Each of these runs its dialog modally over `owner` and, on OK, hands the result to its
// controller, which changes the books and announces it.

/// The new account (`mainSelected`) or sub-account; nullptr when cancelled.
TCustomAccount *showNewAccountWizard(TOwnerDialogContext &context, bool mainSelected, TAccount *mainAccount,
                                     const QString &accountName, QWidget *owner);
void showAccountDetailsForm(TOwnerDialogContext &context, TAccount &account, QWidget *owner);
void showSubAccountDetailsForm(TOwnerDialogContext &context, TSubAccount &subAccount, QWidget *owner);

TCategory *showNewCategoryWizard(TOwnerDialogContext &context, bool isGroup, TCategory *parent, const QString &name,
                                 QWidget *owner);
void showCategoryDetailsForm(TOwnerDialogContext &context, TCategory &category, QWidget *owner);
/// The merge target, or nullptr when nothing was merged; `source` preselects the category to
/// merge and becomes the one merged (freed).
TCategory *showCategoriesMergeForm(TOwnerDialogContext &context, TCategory *&source, QWidget *owner);
void showBudgetEntryForm(TOwnerDialogContext &context, TBudgetEntry *budgetEntry, bool isNew, bool isRigid,
                         TCategory *defaultCategory, QWidget *owner);

TPayee *showNewPayeeWizard(TOwnerDialogContext &context, const QString &name, QWidget *owner);
void showPayeeDetailsForm(TOwnerDialogContext &context, TPayee &payee, QWidget *owner);
/// As for categories.
TPayee *showPayeesMergeForm(TOwnerDialogContext &context, TPayee *&source, QWidget *owner);

/// True when OK changed exchange rates.
bool showCurrenciesForm(TOwnerDialogContext &context, QWidget *owner);
void showReferenceCodesForm(TOwnerDialogContext &context, QWidget *owner);

// The owner combos of other dialogs, which take a typed path ("Bank\Visa", "Car\Fuel") as well
// as a chosen item. The text is cleaned and written back; a path that names nothing yet is
// offered for creation through the wizards. False leaves the combo focused. The combos carry
// their owner as item data (the owner's address as `void *`). A created account or payee is
// added as an item and selected; a created category is selected when the combo (which hears of
// new categories itself) offers it.

bool validAccountSelection(TOwnerDialogContext &context, QComboBox &combo, bool required, QWidget *owner);
bool validCategorySelection(TOwnerDialogContext &context, QComboBox &combo, bool required, QWidget *owner);
bool validPayeeSelection(TOwnerDialogContext &context, QComboBox &combo, bool required, QWidget *owner);

/// Makes the owner a path typed in another dialog's combo names, through the controllers and
/// their wizards, as the combos above do: "Bank\Visa" an account or sub-account, "Car\Fuel" a
/// category, a name a payee. Null when the user cancels or the path is refused.
TTransItemOwner *createOwnerFromPath(TOwnerDialogContext &context, TItemOwnerType kind, const QString &path,
                                     QWidget *owner);

/// The wizards of these dialogs, handed to the controllers for the paths they are asked to
/// create while it exists. They run over the open dialog, else over the active window.
class TDialogOwnerWizards : public TOwnerWizards
{
public:
    explicit TDialogOwnerWizards(TOwnerDialogContext &context);
    ~TDialogOwnerWizards() override;
    TDialogOwnerWizards(const TDialogOwnerWizards &) = delete;
    TDialogOwnerWizards &operator=(const TDialogOwnerWizards &) = delete;

    TCustomAccount *newAccount(bool mainSelected, TAccount *mainAccount, const QString &name) override;
    TCategory *newCategory(bool isGroup, TCategory *parent, const QString &name) override;
    TPayee *newPayee(const QString &name) override;

private:
    static QWidget *owner();

    TOwnerDialogContext &fContext;
};

} // namespace orvella
