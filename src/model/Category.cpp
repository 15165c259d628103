#include "Category.h"

#include "BooksContext.h"
#include "RangeFlows.h"
#include "Transaction.h"
#include "TransItem.h"

namespace orvella {

// ---------------------------------------------------------------------------------------------
// TCategories

TCategory *TCategories::getCategoryAtIndex(int index) const
{
    return static_cast<TCategory *>(getItemAtIndex(index));
}

int TCategories::fullCount() const
{
    int total = 0;
    for (int i = 0; i < count(); ++i)
        total += 1 + getCategoryAtIndex(i)->categories().fullCount();
    return total;
}

int TCategories::freeCategory(TCategory *category)
{
    const int index = indexOf(category);
    if (index < 0)
        return 0;
    int freed = 0;
    TCategories &children = category->categories();
    while (children.count() > 0)
        freed += children.freeCategory(children.getCategoryAtIndex(children.lastIndex()));
    deleteitemAtIndex(index);
    return freed + 1;
}

// ---------------------------------------------------------------------------------------------
// TCategory

TCategory::TCategory(TBooksContext &context) : TTransItemOwner(context) {}

TCategory::~TCategory()
{
    context().ownerDestroyed(*this);
}

int TCategory::level() const
{
    int result = 0;
    for (const TCategory *parent = fParentCategory; parent; parent = parent->fParentCategory)
        ++result;
    return result;
}

QString TCategory::categoryTypeAsText() const
{
    return isIncome() ? QStringLiteral("Income") : QStringLiteral("Expense");
}

QString TCategory::budgetTypeAsText() const
{
    if (isExpense())
        return QStringLiteral("Payment");
    return fIsPassiveIncome && !fIsGroup ? QStringLiteral("Passive Income") : QStringLiteral("Income");
}

int TCategory::totalBudgetEntryCount() const
{
    int total = fBudgetEntries.count();
    for (int i = 0; i < fCategories.count(); ++i)
        total += fCategories.getCategoryAtIndex(i)->totalBudgetEntryCount();
    return total;
}

Money TCategory::variance() const
{
    return fGroupType == TCategoryType::ctExpense ? fTotalBudget - fTotalAmount : fTotalAmount - fTotalBudget;
}

int TCategory::addSubCategory(std::unique_ptr<TCategory> subCategory)
{
    subCategory->setParentCategory(this);
    return fCategories.addItem(std::move(subCategory));
}

void TCategory::addBudgetEntry(std::unique_ptr<TBudgetEntry> budgetEntry)
{
    budgetEntry->setCategory(this);
    fBudgetEntries.add(std::move(budgetEntry));
}

void TCategory::freeBudgetEntry(TBudgetEntry *budgetEntry)
{
    fBudgetEntries.freeEntry(budgetEntry);
}

TCategoryTransItem *TCategory::getTransItem(int index) const
{
    return static_cast<TCategoryTransItem *>(TTransItemOwner::getTransItem(index));
}

bool TCategory::hasAsParent(const TCategory *category) const
{
    for (const TCategory *parent = fParentCategory; parent; parent = parent->fParentCategory)
        if (parent == category)
            return true;
    return false;
}

bool TCategory::canBeDeleted(TCategory *&culpritCategory)
{
    if (!fIsGroup && isInUse()) {
        culpritCategory = this;
        return false;
    }
    for (int i = 0; i < fCategories.count(); ++i)
        if (!fCategories.getCategoryAtIndex(i)->canBeDeleted(culpritCategory))
            return false;
    return true;
}

bool TCategory::usedByCutoffDate(TDate cutoffDate) const
{
    if (transItemCount() > 0 && TTransItemOwner::getTransItem(0)->transaction()->date() <= cutoffDate)
        return true;
    for (int i = 0; i < fCategories.count(); ++i)
        if (fCategories.getCategoryAtIndex(i)->usedByCutoffDate(cutoffDate))
            return true;
    return false;
}

Money TCategory::totalForPeriod(const TDateRange &dateRange)
{
    recalc();
    const std::optional<RangeFlows> flows = RangeFlows::of(*this, dateRange);
    if (!flows)
        return Money();
    // Money flows into an expense category and out of an income one: both come out positive.
    const Money net = flows->inflow - flows->outflow;
    return isExpense() ? net : -net;
}

Money TCategory::budgetForPeriod(const TDateRange &dateRange) const
{
    if (dateRange.isWholeHistory())
        return Money();
    Money total;
    for (int i = 0; i < fBudgetEntries.count(); ++i)
        total += fBudgetEntries.getItem(i)->getBudgetForPeriod(dateRange);
    return total;
}

void TCategory::calcTrackingTotal(const TDateRange &dateRange)
{
    fTotalAmount = fIsTracking ? totalForPeriod(dateRange) : Money();
}

void TCategory::calcTrackingGrandTotal(const TDateRange &dateRange)
{
    calcTrackingTotal(dateRange);
    for (int i = 0; i < fCategories.count(); ++i) {
        TCategory *sub = fCategories.getCategoryAtIndex(i);
        sub->calcTrackingGrandTotal(dateRange);
        if (sub->categoryType() == fCategoryType)
            fTotalAmount += sub->fTotalAmount;
        else
            fTotalAmount -= sub->fTotalAmount;
    }
}

void TCategory::calcBVASummary(const TDateRange &dateRange)
{
    fTotalAmount = Money();
    fTotalBudget = Money();
    fTotalPassiveIncome = Money();
    if (!fIsBudgeting)
        return;
    fTotalBudget = budgetForPeriod(dateRange);
    fTotalAmount = totalForPeriod(dateRange);
    if (fIsPassiveIncome)
        fTotalPassiveIncome = fTotalAmount;
}

void TCategory::calcBVAGrandSummary(const TDateRange &dateRange)
{
    calcBVASummary(dateRange);
    for (int i = 0; i < fCategories.count(); ++i) {
        TCategory *sub = fCategories.getCategoryAtIndex(i);
        sub->calcBVAGrandSummary(dateRange);
        if (sub->categoryType() == fCategoryType) {
            fTotalAmount += sub->fTotalAmount;
            fTotalBudget += sub->fTotalBudget;
            fTotalPassiveIncome += sub->fTotalPassiveIncome;
        } else {
            fTotalAmount -= sub->fTotalAmount;
            fTotalBudget -= sub->fTotalBudget;
            fTotalPassiveIncome -= sub->fTotalPassiveIncome;
        }
    }
}

Money TCategory::grandTotalPayments(const TDateRange &dateRange)
{
    Money payments;
    if (fIsBudgeting) {
        recalc();
        if (const std::optional<RangeFlows> flows = RangeFlows::of(*this, dateRange)) {
            // The net inflow of the period; a period of net refunds pays nothing.
            payments = flows->inflow - flows->outflow;
            if (payments.isNegative())
                payments = Money();
        }
    }
    for (int i = 0; i < fCategories.count(); ++i)
        payments += fCategories.getCategoryAtIndex(i)->grandTotalPayments(dateRange);
    return payments;
}

QString TCategory::fullName() const
{
    return fParentCategory ? fParentCategory->fullName() + QLatin1Char('\\') + name() : name();
}

bool TCategory::isNotInUse() const
{
    return TTransItemOwner::isNotInUse() && fBudgetEntries.count() == 0;
}

} // namespace orvella
