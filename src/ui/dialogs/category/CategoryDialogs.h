#pragma once

#include "model/BudgetEntry.h"
#include "model/Observers.h"
#include "ui/kit/BaseDialog.h"

#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;

namespace orvella {

class Books;
class TAmountEdit;
class TBudgetEntry;
class TCategories;
class TCategory;
class TCategoryController;
struct TOwnerDialogContext;

/// Fills a combo with "N / A -- (i.e. top level category[ group])" for the top level, then every
/// category group at any depth as its path, depth first; `excluded` and what lies below it are
/// left out. Items carry their group.
void fillParentGroupCombo(QComboBox &combo, const TCategories &categories, bool forGroup, const TCategory *excluded);
TCategory *categoryOfItem(const QComboBox &combo, int index);
int indexOfCategory(const QComboBox &combo, const TCategory *category);

/// "Category Creation Wizard": parent group, name, type and, for an expense category, purpose.
/// OK places the new category or group in the file.
class TfmNewCategoryWizard : public TBaseDialog
{
    Q_OBJECT

public:
    enum class TPage { paCategoryParent, paCatgName, paCatgType, paPurpose, paConfirmation };

    TfmNewCategoryWizard(QWidget *owner, Books &books);

    void setIsGroup(bool isGroup);
    void setCategoryParent(TCategory *parent);
    TCategory *categoryParent() const;
    void setCategoryName(const QString &name);
    TCategory *newCategory() const { return fNewCategory; }
    TPage page() const { return fPage; }

protected:
    void showEvent(QShowEvent *event) override;
    void nextClick() override;
    void backClick() override;
    bool checkOnOK() override;

private:
    void showPage(TPage page);
    void presetTypeFromParent();
    void refreshFullName();
    QString typeCaption() const;
    QString purposeCaption() const;

    Books &fBooks;
    bool fIsGroup = false;
    bool fCategoryTypeModified = false;
    bool fShown = false;
    TPage fPage = TPage::paCategoryParent;
    TCategory *fNewCategory = nullptr;

    QStackedWidget *fPages;
    QComboBox *cbCategoryGroup;
    QLabel *laParentText;
    QLabel *laNameText;
    QLabel *laTypeText;
    QLineEdit *edCatgName;
    QLineEdit *edFullCatgName;
    QLabel *laFullCatgName;
    QRadioButton *rbExpense;
    QRadioButton *rbActiveIncome;
    QRadioButton *rbPassiveIncome;
    QRadioButton *rbBudgetingOnly;
    QRadioButton *rbTrackingOnly;
    QRadioButton *rbBoth;
    QGridLayout *fSummary;
};

/// "Category Properties": parent, name, type and business share; purpose; notes. The change
/// flags go to the controller, which moves and re-sorts the category.
class TfmCategoryDetails : public TBaseDialog
{
    Q_OBJECT

public:
    TfmCategoryDetails(QWidget *owner, Books &books);

    void setCategory(TCategory &category);
    const TCategoryChangeRec &changeRec() const { return fChangeRec; }
    TCategory *parentCategory() const;
    int helpContext() const override;

protected:
    bool checkOnOK() override;

private:
    void enablePurposeChoices();
    void saveCategory();

    Books &fBooks;
    TCategory *fCategory = nullptr;
    TCategoryChangeRec fChangeRec;

    QTabWidget *pcCategory;
    QWidget *tsPurpose;
    QComboBox *cbCategoryGroup;
    QLineEdit *edName;
    QLabel *laName;
    QLabel *laParent;
    QLabel *laType;
    QLabel *laNotes;
    QRadioButton *rbExpense;
    QRadioButton *rbIncome;
    QRadioButton *rbPassiveIncome;
    QSpinBox *neBizRatio;
    QRadioButton *rbBudgetingOnly;
    QRadioButton *rbTrackingOnly;
    QRadioButton *rbBoth;
    QPlainTextEdit *moNotes;
};

/// "Merge Categories": which category joins which; groups are not offered.
class TfmCategoryMerge : public TBaseDialog
{
    Q_OBJECT

public:
    TfmCategoryMerge(QWidget *owner, Books &books);

    void setSourceCategory(TCategory *category);
    TCategory *sourceCategory() const;
    TCategory *targetCategory() const;

protected:
    bool checkOnOK() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QComboBox *cbSourceCatg;
    QComboBox *cbTargetCatg;
};

/// "Budget Setup Entry": category, amount, frequency and an optional start and end.
class TfmBudgetEntry : public TBaseDialog
{
    Q_OBJECT

public:
    TfmBudgetEntry(QWidget *owner, TOwnerDialogContext &context);
    ~TfmBudgetEntry() override;

    void setBudgetEntry(TBudgetEntry *entry);
    void setIsNew(bool isNew);
    void setIsRigid(bool isRigid);
    void setCategory(TCategory *category);
    /// After OK: the new entry (new, replicated or re-categorised), or nullptr when the loaded
    /// entry was changed in place.
    std::unique_ptr<TBudgetEntry> takeNewBudgetEntry() { return std::move(fNewBudgetEntry); }

protected:
    bool checkOnOK() override;

private:
    void fillCategories();
    void categoryCreated(TCategory *category);
    void showCategoryType();
    TCategory *selectedCategory() const;
    void applyFrequencyLayout();

    TOwnerDialogContext &fContext;
    TBudgetEntry *fBudgetEntry = nullptr;
    std::unique_ptr<TBudgetEntry> fNewBudgetEntry;
    std::unique_ptr<TCategoryObserver> fCategoryObserver;
    bool fIsNew = false;

    QComboBox *cbCategory;
    QLabel *laCategoryType;
    TAmountEdit *neBudAmt;
    QComboBox *cbBudFreq;
    QLabel *laDate;
    QCheckBox *ckStartDate;
    QCheckBox *ckEndDate;
    QDateEdit *dpStartDate;
    QDateEdit *dpEndDate;
    QComboBox *cbStartMonth;
    QComboBox *cbEndMonth;
    QSpinBox *seStartYear;
    QSpinBox *seEndYear;
};

} // namespace orvella
