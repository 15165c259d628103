#include "CategoryDialogs.h"

#include "app/CategoryController.h"
#include "app/FileController.h"
#include "model/Books.h"
#include "model/Questions.h"
#include "ui/dialogs/OwnerDialogs.h"
#include "ui/kit/DialogFields.h"
#include "ui/kit/Edits.h"
#include "ui/kit/Theme.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace orvella {

namespace {

constexpr int helpContextNewCategory = 2190;
constexpr int helpContextNewGroup = 2195;
constexpr int categoryRole = Qt::UserRole;

void addGroups(QComboBox &combo, const TCategories &list, const TCategory *excluded)
{
    for (int i = 0; i < list.count(); ++i) {
        TCategory *category = list.getCategoryAtIndex(i);
        if (category == excluded || !category->isGroup())
            continue;
        combo.addItem(category->fullName(), QVariant::fromValue(static_cast<void *>(category)));
        addGroups(combo, category->categories(), excluded);
    }
}

QRadioButton *radio(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(Theme::dialogFont());
    return button;
}

QWidget *addPage(QStackedWidget *pages, const char *name)
{
    auto *widget = new QWidget(pages);
    widget->setObjectName(QLatin1String(name));
    pages->addWidget(widget);
    return widget;
}

} // namespace

void fillParentGroupCombo(QComboBox &combo, const TCategories &categories, bool forGroup, const TCategory *excluded)
{
    combo.clear();
    combo.addItem(forGroup ? u"N / A -- (i.e. top level category group)"_qs : u"N / A -- (i.e. top level category)"_qs,
                  QVariant::fromValue(static_cast<void *>(nullptr)));
    addGroups(combo, categories, excluded);
}

TCategory *categoryOfItem(const QComboBox &combo, int index)
{
    return index < 0 ? nullptr : static_cast<TCategory *>(combo.itemData(index, categoryRole).value<void *>());
}

int indexOfCategory(const QComboBox &combo, const TCategory *category)
{
    for (int i = 0; i < combo.count(); ++i)
        if (categoryOfItem(combo, i) == category)
            return i;
    return -1;
}

TfmNewCategoryWizard::TfmNewCategoryWizard(QWidget *owner, Books &books) : TBaseDialog(owner), fBooks(books)
{
    setObjectName(u"fmNewCategoryWizard"_qs);
    setWindowTitle(u"Category Creation Wizard"_qs);
    setHelpContext(helpContextNewCategory);
    addWizardButtons();
    fPages = new QStackedWidget(content());
    fPages->setMinimumSize(440, 200);
    auto *body = new QVBoxLayout(content());
    body->setContentsMargins(12, 10, 12, 10);
    body->addWidget(fPages);

    QWidget *parentPage = addPage(fPages, "paCategoryParent");
    cbCategoryGroup = new TFixedListCombo(parentPage, "cbCategoryGroup");
    cbCategoryGroup->setMinimumWidth(300);
    laParentText = pageText(parentPage, "laParentText", u"Select a parent group for the new category (if applicable)."_qs);
    {
        auto *layout = new QVBoxLayout(parentPage);
        layout->addWidget(laParentText);
        auto *fields = new QFormLayout;
        fields->addRow(fieldLabel(parentPage, "laCategoryGroup", u"Category group"_qs, cbCategoryGroup), cbCategoryGroup);
        layout->addLayout(fields);
        layout->addStretch(1);
    }

    QWidget *namePage = addPage(fPages, "paCatgName");
    edCatgName = lineEdit(namePage, "edCatgName", 30);
    edFullCatgName = lineEdit(namePage, "edFullCatgName", 0);
    edFullCatgName->setReadOnly(true);
    edFullCatgName->setMinimumWidth(300);
    laNameText = pageText(namePage, "laNameText", u"Enter the name of the new category."_qs);
    laFullCatgName = fieldLabel(namePage, "laFullCatgName", u"Full category name"_qs, edFullCatgName);
    {
        auto *layout = new QVBoxLayout(namePage);
        layout->addWidget(laNameText);
        auto *fields = new QFormLayout;
        fields->addRow(fieldLabel(namePage, "laCatgName", u"Category name"_qs, edCatgName), edCatgName);
        fields->addRow(laFullCatgName, edFullCatgName);
        layout->addLayout(fields);
        layout->addStretch(1);
    }

    QWidget *typePage = addPage(fPages, "paCatgType");
    laTypeText = pageText(typePage, "laTypeText", u"Select a type for the new category."_qs);
    rbExpense = radio(typePage, "rbExpense", u"Expense / Payment"_qs);
    rbActiveIncome = radio(typePage, "rbActiveIncome", u"Active income"_qs);
    rbPassiveIncome = radio(typePage, "rbPassiveIncome", u"Passive income"_qs);
    rbExpense->setChecked(true);
    {
        auto *layout = new QVBoxLayout(typePage);
        layout->addWidget(laTypeText);
        layout->addWidget(rbExpense);
        layout->addWidget(rbActiveIncome);
        layout->addWidget(rbPassiveIncome);
        layout->addStretch(1);
    }

    QWidget *purposePage = addPage(fPages, "paPurpose");
    rbBudgetingOnly = radio(purposePage, "rbBudgetingOnly", u"Budgeting only"_qs);
    rbTrackingOnly = radio(purposePage, "rbTrackingOnly", u"Tracking only"_qs);
    rbBoth = radio(purposePage, "rbBoth", u"Both (i.e. budgeting and tracking)"_qs);
    rbBoth->setChecked(true);
    {
        auto *layout = new QVBoxLayout(purposePage);
        layout->addWidget(pageText(purposePage, "laPurposeText",
                                   u"Select the purpose of the new category: budgeting, tracking or both."_qs));
        layout->addWidget(rbBudgetingOnly);
        layout->addWidget(rbTrackingOnly);
        layout->addWidget(rbBoth);
        layout->addStretch(1);
    }

    QWidget *confirmationPage = addPage(fPages, "paConfirmation");
    fSummary = new QGridLayout;
    {
        auto *layout = new QVBoxLayout(confirmationPage);
        layout->addWidget(pageText(confirmationPage, "laConfirmationText",
                                   u"Please confirm the details below and press OK to create it."_qs));
        layout->addLayout(fSummary);
        layout->addStretch(1);
    }

    connect(edCatgName, &QLineEdit::textChanged, this, [this] {
        nextButton()->setEnabled(!edCatgName->text().trimmed().isEmpty());
        refreshFullName();
    });
    for (QRadioButton *button : {rbExpense, rbActiveIncome, rbPassiveIncome})
        connect(button, &QRadioButton::clicked, this, [this] { fCategoryTypeModified = true; });
    fillParentGroupCombo(*cbCategoryGroup, fBooks.categories(), false, nullptr);
    showPage(TPage::paCategoryParent);
}

void TfmNewCategoryWizard::setIsGroup(bool isGroup)
{
    fIsGroup = isGroup;
    setHelpContext(isGroup ? helpContextNewGroup : helpContextNewCategory);
    TCategory *parent = categoryParent();
    fillParentGroupCombo(*cbCategoryGroup, fBooks.categories(), isGroup, nullptr);
    setCategoryParent(parent);
    if (isGroup) {
        laParentText->setText(u"Select a parent for the new category group (if applicable)."_qs);
        laNameText->setText(u"Enter the name of the new category group."_qs);
        laFullCatgName->setText(u"Full category group name"_qs);
        laTypeText->setText(u"Select a type for the new category group. Categories and / or sub-groups of the new "
                            u"category group will be of that type by default."_qs);
    }
    showPage(fPage);
}

void TfmNewCategoryWizard::setCategoryParent(TCategory *parent)
{
    const int index = indexOfCategory(*cbCategoryGroup, parent);
    cbCategoryGroup->setCurrentIndex(index >= 0 ? index : 0);
}

TCategory *TfmNewCategoryWizard::categoryParent() const
{
    return categoryOfItem(*cbCategoryGroup, cbCategoryGroup->currentIndex());
}

void TfmNewCategoryWizard::setCategoryName(const QString &name) { edCatgName->setText(name); }

void TfmNewCategoryWizard::showEvent(QShowEvent *event)
{
    if (!fShown) {
        fShown = true;
        if (cbCategoryGroup->count() <= 1)
            showPage(TPage::paCatgName);
        else
            showPage(TPage::paCategoryParent);
    }
    TBaseDialog::showEvent(event);
}

void TfmNewCategoryWizard::showPage(TPage page)
{
    static const char *const hints[] = {"Group", "Name", "Type", "Purpose", "Details Confirmation"};
    fPage = page;
    fPages->setCurrentIndex(static_cast<int>(page));
    QString hint = QString::fromLatin1(hints[static_cast<int>(page)]);
    if (page == TPage::paCategoryParent && fIsGroup)
        hint = u"Parent"_qs;
    setTitle(u"New Category "_qs + (fIsGroup ? u"Group "_qs : QString()) + hint);
    setWindowTitle(u"Category Creation Wizard"_qs);
    switch (page) {
    case TPage::paCategoryParent:
        showWizardButtons(false, false);
        nextButton()->setEnabled(true);
        cbCategoryGroup->setFocus(Qt::OtherFocusReason);
        break;
    case TPage::paCatgName:
        showWizardButtons(cbCategoryGroup->count() > 1, false);
        refreshFullName();
        nextButton()->setEnabled(!edCatgName->text().trimmed().isEmpty());
        edCatgName->setFocus(Qt::OtherFocusReason);
        break;
    case TPage::paCatgType:
        showWizardButtons(true, false);
        nextButton()->setEnabled(true);
        (rbExpense->isChecked() ? rbExpense : rbActiveIncome->isChecked() ? rbActiveIncome : rbPassiveIncome)
            ->setFocus(Qt::OtherFocusReason);
        break;
    case TPage::paPurpose:
        showWizardButtons(true, false);
        nextButton()->setEnabled(true);
        rbBoth->setFocus(Qt::OtherFocusReason);
        break;
    case TPage::paConfirmation: {
        std::vector<std::pair<QString, QString>> rows = {
            {fIsGroup ? u"Group name:"_qs : u"Category name:"_qs, edCatgName->text().trimmed()},
            {fIsGroup ? u"Parent group:"_qs : u"Category group:"_qs, cbCategoryGroup->currentText()},
            {fIsGroup ? u"Group type:"_qs : u"Category type:"_qs, typeCaption()}};
        if (!fIsGroup)
            rows.emplace_back(u"Purpose:"_qs, purposeCaption());
        fillSummaryGrid(fSummary, rows);
        showWizardButtons(true, true);
        break;
    }
    }
}

void TfmNewCategoryWizard::presetTypeFromParent()
{
    if (TCategory *parent = categoryParent()) {
        if (parent->isExpense())
            rbExpense->setChecked(true);
        else
            (parent->isPassiveIncome() ? rbPassiveIncome : rbActiveIncome)->setChecked(true);
    }
}

void TfmNewCategoryWizard::refreshFullName()
{
    TCategory *parent = categoryParent();
    laFullCatgName->setVisible(parent != nullptr);
    edFullCatgName->setVisible(parent != nullptr);
    if (parent)
        edFullCatgName->setText(parent->fullName() + u"\\"_qs + edCatgName->text().trimmed());
}

QString TfmNewCategoryWizard::typeCaption() const
{
    return rbExpense->isChecked() ? rbExpense->text() : rbActiveIncome->isChecked() ? rbActiveIncome->text()
                                                                                    : rbPassiveIncome->text();
}

QString TfmNewCategoryWizard::purposeCaption() const
{
    if (!rbExpense->isChecked() || rbBoth->isChecked())
        return u"Budgeting and Tracking"_qs;
    return rbBudgetingOnly->isChecked() ? u"Budgeting only"_qs : u"Tracking only"_qs;
}

void TfmNewCategoryWizard::nextClick()
{
    switch (fPage) {
    case TPage::paCategoryParent:
        if (categoryParent())
            presetTypeFromParent();
        else
            rbBoth->setChecked(true);
        showPage(TPage::paCatgName);
        break;
    case TPage::paCatgName: {
        const QString name = edCatgName->text().trimmed();
        if (!TTransItemOwner::isValidName(name)) {
            refuseOK(edCatgName, u"The following characters are not allowed in the category "_qs
                                     + (fIsGroup ? u"group "_qs : QString()) + u"name:\r\n[ ] : \\"_qs);
            return;
        }
        TCategory *parent = categoryParent();
        const TCategories &list = parent ? parent->categories() : fBooks.categories();
        if (auto *existing = static_cast<TCategory *>(list.itemByName(name))) {
            refuseOK(edCatgName, u"A category"_qs + (existing->isGroup() ? u" group"_qs : QString()) + u" named '"_qs
                                     + existing->fullDisplayName() + u"' already exists."_qs);
            return;
        }
        if (!fCategoryTypeModified) {
            if (parent)
                presetTypeFromParent();
            else
                rbExpense->setChecked(true);
        }
        showPage(TPage::paCatgType);
        break;
    }
    case TPage::paCatgType:
        showPage(!fIsGroup && rbExpense->isChecked() ? TPage::paPurpose : TPage::paConfirmation);
        break;
    case TPage::paPurpose:
        showPage(TPage::paConfirmation);
        break;
    case TPage::paConfirmation:
        break;
    }
}

void TfmNewCategoryWizard::backClick()
{
    switch (fPage) {
    case TPage::paCatgName:
        showPage(TPage::paCategoryParent);
        break;
    case TPage::paCatgType:
        showPage(TPage::paCatgName);
        break;
    case TPage::paPurpose:
        showPage(TPage::paCatgType);
        break;
    case TPage::paConfirmation:
        showPage(!fIsGroup && rbExpense->isChecked() ? TPage::paPurpose : TPage::paCatgType);
        break;
    case TPage::paCategoryParent:
        break;
    }
}

bool TfmNewCategoryWizard::checkOnOK()
{
    if (fPage != TPage::paConfirmation)
        return false;
    auto category = std::make_unique<TCategory>(fBooks);
    category->setName(edCatgName->text().trimmed());
    category->setCategoryType(rbExpense->isChecked() ? TCategoryType::ctExpense : TCategoryType::ctIncome);
    category->setIsPassiveIncome(rbPassiveIncome->isChecked());
    if (fIsGroup) {
        category->setIsGroup(true);
    } else if (rbExpense->isChecked()) {
        if (rbBudgetingOnly->isChecked())
            category->setIsTracking(false);
        else if (rbTrackingOnly->isChecked())
            category->setIsBudgeting(false);
    }
    TCategory *parent = categoryParent();
    if (parent)
        category->setBizRatio(parent->bizRatio());
    fNewCategory = &fBooks.placeCategory(std::move(category), parent);
    return true;
}

TCategory *showNewCategoryWizard(TOwnerDialogContext &context, bool isGroup, TCategory *parent, const QString &name,
                                 QWidget *owner)
{
    TfmNewCategoryWizard wizard(owner, context.file.books());
    wizard.setIsGroup(isGroup);
    wizard.setCategoryParent(parent);
    wizard.setCategoryName(name);
    if (wizard.exec() != ModalResult::mrOk || !wizard.newCategory())
        return nullptr;
    context.categories.categoryCreatedByWizard(*wizard.newCategory());
    return wizard.newCategory();
}

} // namespace orvella
