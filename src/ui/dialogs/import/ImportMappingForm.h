#pragma once

#include "ui/kit/BaseDialog.h"

#include "model/ImportMapping.h"
#include "model/Observers.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace orvella {

class TAccount;
class TCategory;
class TImportMapping;
class TPayee;
struct TImportDialogContext;

/// "Import Mapping Details": a key and where the records whose payee name begins with it go (an
/// account, or a category with an optional payee) with an optional description. OK builds a new
/// mapping object; the mapping being edited is never changed in place.
class TfmImportMapping : public TBaseDialog
{
    Q_OBJECT

public:
    TfmImportMapping(QWidget *owner, TImportDialogContext &context);
    ~TfmImportMapping() override;

    /// nullptr for a new mapping; otherwise the dialog shows the mapping.
    void setImportMapping(TImportMapping *mapping);
    /// The mapping built by OK; the caller takes it.
    std::unique_ptr<TImportMapping> takeNewImportMapping() { return std::move(fNewImportMapping); }

    /// Owners that the new-owner wizards created while the dialog is open.
    void setAccount(TAccount *account);
    void setPayee(TPayee *payee);
    void categoryCreated(TCategory *category);

protected:
    bool checkOnOK() override;

private:
    void fillAccounts(const TAccount *selected);
    void fillCategories(const TCategory *selected);
    void fillPayees(const TPayee *selected);
    bool keyExists(const QString &key) const;
    /// A "<New ...>" entry chosen: runs its wizard; true when an owner was created and selected.
    bool createChosenOwner(QComboBox &combo, const std::function<void()> &runWizard);
    void accountChecked(bool checked);

    TImportDialogContext &fContext;
    TImportMapping *fImportMapping = nullptr;
    std::unique_ptr<TImportMapping> fNewImportMapping;
    TCategoryObserver fCategoryObserver;

    QLineEdit *edMappingKey;
    QRadioButton *rbAccount;
    QRadioButton *rbCategory;
    QComboBox *cbAccount;
    QComboBox *cbCategory;
    QCheckBox *ckPayee;
    QComboBox *cbPayee;
    QCheckBox *ckDescription;
    QLineEdit *edDescription;
};

} // namespace orvella
