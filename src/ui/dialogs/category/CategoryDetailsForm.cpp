#include "CategoryDialogs.h"

#include "app/CategoryController.h"
#include "app/FileController.h"
#include "model/Books.h"
#include "model/Questions.h"
#include "ui/dialogs/OwnerDialogs.h"
#include "ui/dialogs/TabPages.h"
#include "ui/kit/DialogFields.h"
#include "ui/kit/Edits.h"
#include "ui/kit/Theme.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace orvella {

namespace {

constexpr int helpContextMerge = 2050;

QRadioButton *radio(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(Theme::dialogFont());
    return button;
}

/// The Delete key picks the top-level item of the parent combo.
class TTopLevelOnDelete : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
            static_cast<QComboBox *>(watched)->setCurrentIndex(0);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

/// Visits every category below `category`, depth first, while `visit` answers true.
bool forEachBelow(const TCategory &category, const std::function<bool(const TCategory &)> &visit)
{
    for (int i = 0; i < category.categories().count(); ++i) {
        const TCategory &child = *category.categories().getCategoryAtIndex(i);
        if (!visit(child) || !forEachBelow(child, visit))
            return false;
    }
    return true;
}

void addMergeCandidates(QComboBox &combo, const TCategories &list)
{
    for (int i = 0; i < list.count(); ++i) {
        TCategory *category = list.getCategoryAtIndex(i);
        if (!category->isGroup()) {
            QString text = category->fullName();
            if (!category->isBudgeting())
                text += u" (T)"_qs;
            else if (!category->isTracking())
                text += u" (B)"_qs;
            combo.addItem(text, QVariant::fromValue(static_cast<void *>(category)));
        }
        addMergeCandidates(combo, category->categories());
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Details

TfmCategoryDetails::TfmCategoryDetails(QWidget *owner, Books &books) : TBaseDialog(owner), fBooks(books)
{
    setObjectName(u"fmCategoryDetails"_qs);
    setWindowTitle(u"Category Properties - "_qs);
    addStandardButtons();
    pcCategory = detailsTabs(content(), "pcCategory");

    auto *tsGeneral = new QWidget(pcCategory);
    QFormLayout *general = formTab(pcCategory, tsGeneral, "tsGeneral", u"General"_qs);
    cbCategoryGroup = new TFixedListCombo(tsGeneral, "cbCategoryGroup");
    cbCategoryGroup->setMinimumWidth(300);
    cbCategoryGroup->installEventFilter(new TTopLevelOnDelete(cbCategoryGroup));
    edName = lineEdit(tsGeneral, "edName", 30);
    rbExpense = radio(tsGeneral, "rbExpense", u"Expense / Payment"_qs);
    rbIncome = radio(tsGeneral, "rbIncome", u"Active income"_qs);
    rbPassiveIncome = radio(tsGeneral, "rbPassiveIncome", u"Passive income"_qs);
    neBizRatio = wholeNumberEdit(tsGeneral, "neBizRatio", 0, 100);
    laParent = fieldLabel(tsGeneral, "laParent", u"Category group"_qs, cbCategoryGroup);
    laName = fieldLabel(tsGeneral, "laName", u"Category name"_qs, edName);
    laType = fieldLabel(tsGeneral, "laType", u"Category type"_qs, rbExpense);
    general->addRow(laParent, cbCategoryGroup);
    general->addRow(laName, edName);
    auto *types = new QVBoxLayout;
    types->addWidget(rbExpense);
    types->addWidget(rbIncome);
    types->addWidget(rbPassiveIncome);
    general->addRow(laType, types);
    general->addRow(fieldLabel(tsGeneral, "laBizRatio", u"Business ratio (%)"_qs, neBizRatio), neBizRatio);

    tsPurpose = new QWidget(pcCategory);
    tsPurpose->setObjectName(u"tsPurpose"_qs);
    rbBudgetingOnly = radio(tsPurpose, "rbBudgetingOnly", u"Budgeting only"_qs);
    rbTrackingOnly = radio(tsPurpose, "rbTrackingOnly", u"Tracking only"_qs);
    rbBoth = radio(tsPurpose, "rbBoth", u"Both (i.e. budgeting and tracking)"_qs);
    {
        auto *layout = new QVBoxLayout(tsPurpose);
        layout->setContentsMargins(12, 12, 12, 12);
        layout->addWidget(rbBudgetingOnly);
        layout->addWidget(rbTrackingOnly);
        layout->addWidget(rbBoth);
        layout->addStretch(1);
    }
    pcCategory->addTab(tsPurpose, u"Purpose"_qs);

    auto *tsNotes = new QWidget(pcCategory);
    QFormLayout *notes = formTab(pcCategory, tsNotes, "tsNotes", u"Notes"_qs);
    moNotes = memoEdit(tsNotes, "moNotes");
    laNotes = fieldLabel(tsNotes, "laNotes", u"Category notes"_qs, moNotes);
    notes->addRow(laNotes);
    notes->addRow(moNotes);

    connect(pcCategory, &QTabWidget::currentChanged, this, [this](int) {
        QWidget *page = pcCategory->currentWidget();
        if (page == tsPurpose)
            (rbBoth->isChecked() ? rbBoth : rbTrackingOnly->isChecked() ? rbTrackingOnly : rbBudgetingOnly)
                ->setFocus(Qt::TabFocusReason);
        else if (page->objectName() == u"tsNotes"_qs)
            moNotes->setFocus(Qt::TabFocusReason);
        else
            edName->setFocus(Qt::TabFocusReason);
    });
}

int TfmCategoryDetails::helpContext() const
{
    const QWidget *page = pcCategory->currentWidget();
    if (fCategory && fCategory->isGroup())
        return 2048;
    if (page == tsPurpose)
        return 2042;
    return page && page->objectName() == u"tsNotes"_qs ? 2044 : 2040;
}

void TfmCategoryDetails::setCategory(TCategory &category)
{
    fCategory = &category;
    QString title = u"Category Details - "_qs;
    if (category.isGroup()) {
        title = u"Category Group Details - "_qs;
        laName->setText(u"Group name"_qs);
        laParent->setText(u"Group parent"_qs);
        laType->setText(u"Group type"_qs);
        laNotes->setText(u"Category group notes"_qs);
        pcCategory->removeTab(pcCategory->indexOf(tsPurpose));
        tsPurpose->hide();
    }
    setTitle(title + category.displayName());
    edName->setText(category.name());
    if (!category.isBudgeting())
        rbTrackingOnly->setChecked(true);
    else if (category.isTracking())
        rbBoth->setChecked(true);
    else
        rbBudgetingOnly->setChecked(true);
    enablePurposeChoices();
    fillParentGroupCombo(*cbCategoryGroup, fBooks.categories(), category.isGroup(), &category);
    const int parent = indexOfCategory(*cbCategoryGroup, category.parentCategory());
    cbCategoryGroup->setCurrentIndex(parent >= 0 ? parent : 0);
    if (category.isIncome())
        (category.isPassiveIncome() ? rbPassiveIncome : rbIncome)->setChecked(true);
    else
        rbExpense->setChecked(true);
    neBizRatio->setValue(category.bizRatio());
    moNotes->setPlainText(category.notes());
    edName->setFocus(Qt::OtherFocusReason);
}

void TfmCategoryDetails::enablePurposeChoices()
{
    const TCategory &category = *fCategory;
    const TCategory *parent = category.parentCategory();
    if (parent && (!parent->isBudgeting() || !parent->isTracking())) {
        // A single-purpose group passes its purpose on.
        rbBudgetingOnly->setEnabled(parent->isBudgeting());
        rbTrackingOnly->setEnabled(parent->isTracking());
        rbBoth->setEnabled(false);
        return;
    }
    rbBudgetingOnly->setEnabled(true);
    rbTrackingOnly->setEnabled(true);
    rbBoth->setEnabled(true);
    if (category.isMaster()) {
        forEachBelow(category, [this](const TCategory &child) {
            if (child.isBudgeting() && !child.isTracking())
                rbTrackingOnly->setEnabled(false);
            if (child.isTracking() && !child.isBudgeting())
                rbBudgetingOnly->setEnabled(false);
            return rbBudgetingOnly->isEnabled() || rbTrackingOnly->isEnabled();
        });
        return;
    }
    const bool hasItems = category.transItemCount() > 0;
    rbTrackingOnly->setEnabled(category.budgetEntries().count() == 0);
    if (category.isTracking())
        rbBudgetingOnly->setEnabled(!hasItems);
    if (category.isBudgeting() && !category.isTracking()) {
        rbBoth->setEnabled(!hasItems);
        rbTrackingOnly->setEnabled(rbTrackingOnly->isEnabled() && rbBoth->isEnabled());
    }
}

TCategory *TfmCategoryDetails::parentCategory() const
{
    return categoryOfItem(*cbCategoryGroup, cbCategoryGroup->currentIndex());
}

bool TfmCategoryDetails::checkOnOK()
{
    const QString name = edName->text().trimmed();
    edName->setText(name);
    if (name.isEmpty())
        return refuseOK(edName, u"Category name required."_qs);
    fChangeRec.nameChanged = name != fCategory->name();
    fChangeRec.parentChanged = parentCategory() != fCategory->parentCategory();
    // A backslash would split the name wherever owner paths are joined ("Car\Fuel").
    if (fChangeRec.nameChanged && name.contains(u'\\'))
        return refuseOK(edName, u"The following characters are not allowed in the category "_qs
                                    + (fCategory->isGroup() ? u"group "_qs : QString()) + u"name:\r\n[ ] : \\"_qs);
    if (fChangeRec.nameChanged || fChangeRec.parentChanged) {
        TCategory *parent = parentCategory();
        const TCategories &list = parent ? parent->categories() : fBooks.categories();
        auto *hit = static_cast<TCategory *>(list.itemByName(name));
        if (hit && hit != fCategory)
            return refuseOK(edName, u"A category "_qs + (hit->isGroup() ? u"group "_qs : QString()) + u"named '"_qs
                                        + hit->fullDisplayName() + u"' already exists."_qs);
    }
    saveCategory();
    return true;
}

void TfmCategoryDetails::saveCategory()
{
    TCategory &category = *fCategory;
    if (fChangeRec.nameChanged)
        category.setName(edName->text());
    const TCategoryType type = rbExpense->isChecked() ? TCategoryType::ctExpense : TCategoryType::ctIncome;
    const bool budgeting = fCategory->isGroup() ? category.isBudgeting() : (rbBoth->isChecked() || rbBudgetingOnly->isChecked());
    const bool tracking = fCategory->isGroup() ? category.isTracking() : (rbBoth->isChecked() || rbTrackingOnly->isChecked());
    const bool passive = rbPassiveIncome->isChecked();
    fChangeRec.typeChanged = type != category.categoryType();
    fChangeRec.isBudgetingChanged = budgeting != category.isBudgeting();
    fChangeRec.isTrackingChanged = tracking != category.isTracking();
    fChangeRec.isPassiveIncomeChanged = passive != category.isPassiveIncome();
    category.setCategoryType(type);
    category.setIsBudgeting(budgeting);
    category.setIsTracking(tracking);
    category.setIsPassiveIncome(passive);
    category.setBizRatio(neBizRatio->value());
    category.setNotes(moNotes->toPlainText());
}

void showCategoryDetailsForm(TOwnerDialogContext &context, TCategory &category, QWidget *owner)
{
    TfmCategoryDetails dialog(owner, context.file.books());
    dialog.setCategory(category);
    if (dialog.exec() != ModalResult::mrOk)
        return;
    context.categories.categoryDetailsDone(category, dialog.changeRec(), dialog.parentCategory());
}

// ---------------------------------------------------------------------------------------------
// Merge

TfmCategoryMerge::TfmCategoryMerge(QWidget *owner, Books &books) : TBaseDialog(owner)
{
    setObjectName(u"fmCategoryMerge"_qs);
    setTitle(u"Merge Categories"_qs);
    setHelpContext(helpContextMerge);
    addStandardButtons();
    cbSourceCatg = new TFixedListCombo(content(), "cbSourceCatg");
    cbTargetCatg = new TFixedListCombo(content(), "cbTargetCatg");
    auto *fields = new QFormLayout(content());
    fields->setContentsMargins(12, 12, 12, 12);
    fields->addRow(fieldLabel(content(), "laSourceCatg", u"Merge category"_qs, cbSourceCatg), cbSourceCatg);
    fields->addRow(fieldLabel(content(), "laTargetCatg", u"With category"_qs, cbTargetCatg), cbTargetCatg);
    for (QComboBox *combo : {cbSourceCatg, cbTargetCatg}) {
        addMergeCandidates(*combo, books.categories());
        combo->setMinimumWidth(300);
        combo->setCurrentIndex(combo->count() >= 2 ? 0 : -1);
        // OK only while both sides are chosen.
        connect(combo, &QComboBox::currentIndexChanged, this,
                [this] { okButton()->setEnabled(sourceCategory() && targetCategory()); });
    }
    okButton()->setEnabled(sourceCategory() && targetCategory());
}

void TfmCategoryMerge::setSourceCategory(TCategory *category)
{
    cbSourceCatg->setCurrentIndex(category ? indexOfCategory(*cbSourceCatg, category) : cbSourceCatg->currentIndex());
    if (category && indexOfCategory(*cbSourceCatg, category) < 0)
        cbSourceCatg->setCurrentIndex(-1);
}

TCategory *TfmCategoryMerge::sourceCategory() const { return categoryOfItem(*cbSourceCatg, cbSourceCatg->currentIndex()); }

TCategory *TfmCategoryMerge::targetCategory() const { return categoryOfItem(*cbTargetCatg, cbTargetCatg->currentIndex()); }

bool TfmCategoryMerge::checkOnOK()
{
    TCategory *source = sourceCategory();
    TCategory *target = targetCategory();
    if (!source || !target)
        return false;
    if (source == target || target->hasAsParent(source))
        return refuseOK(cbSourceCatg, u"A category can not be merged with itself or any of its descendants."_qs);
    if (source->isBudgeting() != target->isBudgeting() || source->isTracking() != target->isTracking())
        return refuseOK(cbSourceCatg, u"Categories with different purposes can not be merged."_qs);
    return true;
}

void TfmCategoryMerge::mousePressEvent(QMouseEvent *event)
{
    // A click on the footer outside its buttons closes the dialog like "X".
    if (footer()->geometry().contains(event->position().toPoint()) && !footer()->childAt(footer()->mapFrom(this, event->position().toPoint())))
        reject();
    TBaseDialog::mousePressEvent(event);
}

TCategory *showCategoriesMergeForm(TOwnerDialogContext &context, TCategory *&source, QWidget *owner)
{
    TfmCategoryMerge dialog(owner, context.file.books());
    if (source)
        dialog.setSourceCategory(source);
    if (dialog.exec() != ModalResult::mrOk || !dialog.sourceCategory() || !dialog.targetCategory())
        return nullptr;
    source = dialog.sourceCategory();
    TCategory *target = dialog.targetCategory();
    context.categories.mergeCategoriesFromDialog(*source, *target);
    return target;
}

} // namespace orvella
