#include "CategoryDialogs.h"

#include "app/ApplicationDataController.h"
#include "app/CategoryController.h"
#include "app/FileController.h"
#include "model/Books.h"
#include "model/CommonUnit.h"
#include "model/NameCompare.h"
#include "model/Questions.h"
#include "ui/dialogs/OwnerDialogs.h"
#include "ui/kit/DialogFields.h"
#include "ui/kit/Edits.h"
#include "ui/kit/Theme.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace orvella {

namespace {

constexpr int helpContextBudgetEntry = 2030;

const QStringList monthNames = {u"Jan"_qs, u"Feb"_qs, u"Mar"_qs, u"Apr"_qs, u"May"_qs, u"Jun"_qs,
                                u"Jul"_qs, u"Aug"_qs, u"Sep"_qs, u"Oct"_qs, u"Nov"_qs, u"Dec"_qs};
const QStringList frequencyNames = {u"Once"_qs,         u"Daily"_qs,   u"Weekly"_qs,
                                    u"Bi-Weekly"_qs,    u"Semi-Monthly"_qs, u"Monthly"_qs,
                                    u"Quarterly"_qs,    u"Semi-Annually"_qs, u"Annually"_qs};

/// The categories a budget line can belong to: budgeting categories without sub-categories.
/// Groups never carry budget entries, even while they are empty.
bool offered(const TCategory &category)
{
    return !category.isGroup() && !category.isMaster() && category.isBudgeting();
}

void addOffered(QComboBox &combo, const TCategories &list)
{
    for (int i = 0; i < list.count(); ++i) {
        TCategory *category = list.getCategoryAtIndex(i);
        if (category->isMaster())
            addOffered(combo, category->categories());
        else if (offered(*category))
            combo.addItem(category->fullName(), QVariant::fromValue(static_cast<void *>(category)));
    }
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setFont(Theme::dialogFont());
    return box;
}

bool monthly(int frequency) { return frequency >= static_cast<int>(TBudgetFrequency::bfSemiMonthly); }

} // namespace

TfmBudgetEntry::TfmBudgetEntry(QWidget *owner, TOwnerDialogContext &context) : TBaseDialog(owner), fContext(context)
{
    setObjectName(u"fmBudgetEntry"_qs);
    setTitle(u"Budget Entry"_qs);
    setWindowTitle(u"Budget Setup Entry"_qs);
    setHelpContext(helpContextBudgetEntry);
    addStandardButtons();
    const QString dateFormat = context.settings.shortDateFormat();

    QWidget *c = content();
    cbCategory = editableCombo(c, "cbCategory", 200);
    cbCategory->setMinimumWidth(280);
    laCategoryType = new QLabel(c);
    laCategoryType->setObjectName(u"laCategoryType"_qs);
    laCategoryType->setFont(Theme::dialogFont());
    laCategoryType->setMinimumWidth(laCategoryType->fontMetrics().horizontalAdvance(u"(Payment)"_qs) + 8);
    neBudAmt = new TAmountEdit(c, "neBudAmt", context.settings.locale());
    neBudAmt->setDisplayMask(context.settings.currencyMask());
    cbBudFreq = new TFixedListCombo(c, "cbBudFreq");
    cbBudFreq->addItems(frequencyNames);
    cbBudFreq->setCurrentIndex(static_cast<int>(TBudgetFrequency::bfMonthly));
    laDate = new QLabel(u"Date"_qs, c);
    laDate->setObjectName(u"laDate"_qs);
    laDate->setFont(Theme::dialogFont());
    ckStartDate = checkBox(c, "ckStartDate", u"Starting in"_qs);
    ckEndDate = checkBox(c, "ckEndDate", u"Ending in"_qs);
    dpStartDate = dateEdit(c, "dpStartDate", dateFormat);
    dpEndDate = dateEdit(c, "dpEndDate", dateFormat);
    cbStartMonth = new TFixedListCombo(c, "cbStartMonth");
    cbEndMonth = new TFixedListCombo(c, "cbEndMonth");
    cbStartMonth->addItems(monthNames);
    cbEndMonth->addItems(monthNames);
    seStartYear = wholeNumberEdit(c, "seStartYear", 1, 9999);
    seEndYear = wholeNumberEdit(c, "seEndYear", 1, 9999);
    for (QSpinBox *year : {seStartYear, seEndYear}) {
        year->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        year->setMinimumWidth(80);
    }

    auto *grid = new QGridLayout(c);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    grid->addWidget(fieldLabel(c, "laCategory", u"Category"_qs, cbCategory), 0, 0);
    grid->addWidget(cbCategory, 0, 1, 1, 3);
    grid->addWidget(laCategoryType, 0, 4);
    grid->addWidget(fieldLabel(c, "laBudAmt", u"Amount"_qs, neBudAmt), 1, 0);
    grid->addWidget(neBudAmt, 1, 1);
    grid->addWidget(fieldLabel(c, "laBudFreq", u"Frequency"_qs, cbBudFreq), 2, 0);
    grid->addWidget(cbBudFreq, 2, 1);
    grid->addWidget(laDate, 3, 0);
    grid->addWidget(ckStartDate, 3, 0);
    grid->addWidget(dpStartDate, 3, 1);
    grid->addWidget(cbStartMonth, 3, 1);
    grid->addWidget(seStartYear, 3, 2);
    grid->addWidget(ckEndDate, 4, 0);
    grid->addWidget(dpEndDate, 4, 1);
    grid->addWidget(cbEndMonth, 4, 1);
    grid->addWidget(seEndYear, 4, 2);
    grid->setColumnStretch(3, 1);

    // A twelve-month range from the current month.
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    dpStartDate->setDate(first);
    dpEndDate->setDate(first.addYears(1).addDays(-1));
    cbStartMonth->setCurrentIndex(today.month() - 1);
    seStartYear->setValue(today.year());
    const QDate endMonth = first.addMonths(11);
    cbEndMonth->setCurrentIndex(endMonth.month() - 1);
    seEndYear->setValue(endMonth.year());

    connect(cbBudFreq, &QComboBox::currentIndexChanged, this, &TfmBudgetEntry::applyFrequencyLayout);
    connect(cbCategory, &QComboBox::currentIndexChanged, this, &TfmBudgetEntry::showCategoryType);
    // Changing a part of the range checks its box.
    connect(seStartYear, &QSpinBox::valueChanged, ckStartDate, [this] { ckStartDate->setChecked(true); });
    connect(cbStartMonth, &QComboBox::activated, ckStartDate, [this] { ckStartDate->setChecked(true); });
    connect(dpStartDate, &QDateEdit::dateChanged, ckStartDate, [this] {
        if (cbBudFreq->currentIndex() != 0)
            ckStartDate->setChecked(true);
    });
    connect(seEndYear, &QSpinBox::valueChanged, ckEndDate, [this] { ckEndDate->setChecked(true); });
    connect(cbEndMonth, &QComboBox::activated, ckEndDate, [this] { ckEndDate->setChecked(true); });
    connect(dpEndDate, &QDateEdit::dateChanged, ckEndDate, [this] { ckEndDate->setChecked(true); });
    ckStartDate->setChecked(false);
    ckEndDate->setChecked(false);

    fillCategories();
    applyFrequencyLayout();
    showCategoryType();
}

TfmBudgetEntry::~TfmBudgetEntry()
{
    if (fCategoryObserver)
        fContext.categories.unregisterObserver(fCategoryObserver.get());
}

void TfmBudgetEntry::fillCategories()
{
    cbCategory->clear();
    addOffered(*cbCategory, fContext.file.books().categories());
    cbCategory->setCurrentIndex(-1);
}

TCategory *TfmBudgetEntry::selectedCategory() const
{
    const int index = cbCategory->currentIndex();
    if (index < 0 || cbCategory->itemText(index) != cbCategory->currentText())
        return nullptr;
    return static_cast<TCategory *>(cbCategory->itemData(index).value<void *>());
}

void TfmBudgetEntry::showCategoryType()
{
    const TCategory *category = selectedCategory();
    laCategoryType->setText(!category ? QString() : category->isIncome() ? u"(Income)"_qs : u"(Payment)"_qs);
}

void TfmBudgetEntry::applyFrequencyLayout()
{
    const int frequency = cbBudFreq->currentIndex();
    const bool once = frequency == static_cast<int>(TBudgetFrequency::bfOnce);
    const bool byMonth = monthly(frequency);
    laDate->setVisible(once);
    ckStartDate->setVisible(!once);
    ckEndDate->setVisible(!once);
    ckStartDate->setText(byMonth ? u"Starting in"_qs : u"Start date"_qs);
    ckEndDate->setText(byMonth ? u"Ending in"_qs : u"End date"_qs);
    dpStartDate->setVisible(once || !byMonth);
    dpEndDate->setVisible(!once && !byMonth);
    cbStartMonth->setVisible(!once && byMonth);
    seStartYear->setVisible(!once && byMonth);
    cbEndMonth->setVisible(!once && byMonth);
    seEndYear->setVisible(!once && byMonth);
}

void TfmBudgetEntry::setBudgetEntry(TBudgetEntry *entry)
{
    fBudgetEntry = entry;
    if (!entry)
        return;
    const int index = cbCategory->findData(QVariant::fromValue(static_cast<void *>(entry->category())));
    cbCategory->setCurrentIndex(index);
    neBudAmt->setAmount(entry->amount());
    cbBudFreq->setCurrentIndex(static_cast<int>(entry->frequency()));
    if (entry->hasStartDate()) {
        setDateOf(*dpStartDate, entry->startDate());
        cbStartMonth->setCurrentIndex(entry->startDate().month() - 1);
        seStartYear->setValue(entry->startDate().year());
    }
    ckStartDate->setChecked(entry->hasStartDate());
    if (entry->hasEndDate()) {
        setDateOf(*dpEndDate, entry->endDate());
        cbEndMonth->setCurrentIndex(entry->endDate().month() - 1);
        seEndYear->setValue(entry->endDate().year());
    }
    ckEndDate->setChecked(entry->hasEndDate());
    applyFrequencyLayout();
    showCategoryType();
}

void TfmBudgetEntry::setIsNew(bool isNew)
{
    fIsNew = isNew;
    if (isNew)
        setTitle(u"New Budget Entry"_qs);
}

void TfmBudgetEntry::setIsRigid(bool isRigid)
{
    if (isRigid) {
        cbCategory->setEnabled(false);
        cbCategory->setFocusPolicy(Qt::NoFocus);
        neBudAmt->setFocus(Qt::OtherFocusReason);
        return;
    }
    fCategoryObserver = std::make_unique<TCategoryObserver>();
    fCategoryObserver->onNewCategory = [this](TCategory *category) { categoryCreated(category); };
    fCategoryObserver->enabled = true;
    fContext.categories.registerObserver(fCategoryObserver.get());
}

void TfmBudgetEntry::categoryCreated(TCategory *category)
{
    if (TCategory *parent = category->parentCategory()) {
        const int parentIndex = cbCategory->findData(QVariant::fromValue(static_cast<void *>(parent)));
        if (parentIndex >= 0) {
            const QString typed = cbCategory->currentText();
            cbCategory->removeItem(parentIndex);
            cbCategory->setEditText(typed);
        }
    }
    if (!offered(*category))
        return;
    const QString typed = cbCategory->currentText();
    const QString name = category->fullName();
    int at = 0;
    while (at < cbCategory->count() && compareText(cbCategory->itemText(at), name) < 0)
        ++at;
    cbCategory->insertItem(at, name, QVariant::fromValue(static_cast<void *>(category)));
    if (sameText(name, typed))
        cbCategory->setCurrentIndex(at);
    else
        cbCategory->setEditText(typed);
    showCategoryType();
}

void TfmBudgetEntry::setCategory(TCategory *category)
{
    if (category) {
        const int index = cbCategory->findData(QVariant::fromValue(static_cast<void *>(category)));
        if (index >= 0)
            cbCategory->setCurrentIndex(index);
    } else if (cbCategory->currentIndex() < 0 && cbCategory->count() > 0) {
        cbCategory->setCurrentIndex(0);
    }
    showCategoryType();
}

bool TfmBudgetEntry::checkOnOK()
{
    if (cbCategory->isEnabled()) {
        if (!validCategorySelection(fContext, *cbCategory, true, this))
            return false;
        if (!selectedCategory())
            return refuseOK(cbCategory, u"Group categories and tracking-only categories can not have budget entries."_qs);
    }
    TCategory *category = selectedCategory();
    if (!category)
        return refuseOK(cbCategory, u"Group categories and tracking-only categories can not have budget entries."_qs);
    if (neBudAmt->amount().isZero())
        return refuseOK(neBudAmt, u"Budget amount cannot be zero."_qs);
    const int frequency = cbBudFreq->currentIndex();
    const bool once = frequency == static_cast<int>(TBudgetFrequency::bfOnce);
    if (!once && ckStartDate->isChecked() && ckEndDate->isChecked()) {
        const QString word = monthly(frequency) ? u"month"_qs : u"date"_qs;
        const bool backwards = monthly(frequency)
                                   ? (seEndYear->value() < seStartYear->value()
                                      || (seEndYear->value() == seStartYear->value()
                                          && cbEndMonth->currentIndex() < cbStartMonth->currentIndex()))
                                   : dpEndDate->date() < dpStartDate->date();
        if (backwards)
            return refuseOK(monthly(frequency) ? static_cast<QWidget *>(cbStartMonth) : dpStartDate,
                            u"Invalid "_qs + word + u" range selected.\r\nEnd "_qs + word + u" can not precede start "_qs
                                + word + u"."_qs);
    }

    TBudgetEntry *entry = fBudgetEntry;
    if (fIsNew || !fBudgetEntry || category != fBudgetEntry->category()) {
        fNewBudgetEntry = std::make_unique<TBudgetEntry>();
        fNewBudgetEntry->setCategory(category);
        entry = fNewBudgetEntry.get();
    }
    entry->setAmount(neBudAmt->amount());
    entry->setFrequency(static_cast<TBudgetFrequency>(frequency));
    TDate start(-1.0);
    TDate end(-1.0);
    if (once) {
        start = end = dateOf(*dpStartDate);
    } else if (!monthly(frequency)) {
        if (ckStartDate->isChecked())
            start = dateOf(*dpStartDate);
        if (ckEndDate->isChecked())
            end = dateOf(*dpEndDate);
    } else {
        if (ckStartDate->isChecked())
            start = TDate::fromYmd(seStartYear->value(), cbStartMonth->currentIndex() + 1, 1);
        if (ckEndDate->isChecked()) {
            const int month = cbEndMonth->currentIndex() + 1;
            end = TDate::fromYmd(seEndYear->value(), month, daysInMonth(seEndYear->value(), month));
        }
    }
    entry->setStartDate(start);
    entry->setEndDate(end);
    return true;
}

void showBudgetEntryForm(TOwnerDialogContext &context, TBudgetEntry *budgetEntry, bool isNew, bool isRigid,
                         TCategory *defaultCategory, QWidget *owner)
{
    TfmBudgetEntry dialog(owner, context);
    dialog.setBudgetEntry(budgetEntry);
    dialog.setIsNew(isNew);
    dialog.setIsRigid(isRigid);
    dialog.setCategory(defaultCategory);
    if (dialog.exec() != ModalResult::mrOk)
        return;
    context.categories.budgetEntryDone(isNew, budgetEntry, dialog.takeNewBudgetEntry());
}

} // namespace orvella
