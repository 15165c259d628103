#pragma once

#include "BudgetEntry.h"
#include "CommonTypes.h"
#include "DateRange.h"
#include "Money.h"
#include "TransItemOwner.h"

#include <QString>

#include <memory>

namespace orvella {

class TCategory;
class TCategoryTransItem;

/// A list of categories in case-insensitive name order: the top level of the books, or the
/// sub-categories of one category.
class TCategories : public TTransItemOwners
{
public:
    TCategory *getCategoryAtIndex(int index) const;
    /// Categories at every level below the list.
    int fullCount() const;
    /// Frees the category with all its descendants, depth first; returns how many were freed.
    int freeCategory(TCategory *category);
};

/// An income or expense category of the category tree.
class TCategory : public TTransItemOwner
{
public:
    explicit TCategory(TBooksContext &context);
    /// Frees the sub-categories and budget entries; no import mapping keeps pointing at it.
    ~TCategory() override;

    int bizRatio() const { return fBizRatio; }
    void setBizRatio(int percent) { fBizRatio = percent; }
    TBudgetEntries &budgetEntries() { return fBudgetEntries; }
    const TBudgetEntries &budgetEntries() const { return fBudgetEntries; }
    TCategories &categories() { return fCategories; }
    const TCategories &categories() const { return fCategories; }
    TCategoryType categoryType() const { return fCategoryType; }
    void setCategoryType(TCategoryType type) { fCategoryType = type; }
    bool isBudgeting() const { return fIsBudgeting; }
    void setIsBudgeting(bool value) { fIsBudgeting = value; }
    bool isGroup() const { return fIsGroup; }
    void setIsGroup(bool value) { fIsGroup = value; }
    bool isPassiveIncome() const { return fIsPassiveIncome; }
    void setIsPassiveIncome(bool value) { fIsPassiveIncome = value; }
    bool isTracking() const { return fIsTracking; }
    void setIsTracking(bool value) { fIsTracking = value; }
    TCategory *parentCategory() const { return fParentCategory; }
    void setParentCategory(TCategory *parent) { fParentCategory = parent; }
    bool expanded() const { return fExpanded; }
    void setExpanded(bool value) { fExpanded = value; }
    /// The section in which a list shows the category; decides the sign of `variance`.
    TCategoryType groupType() const { return fGroupType; }
    void setGroupType(TCategoryType type) { fGroupType = type; }

    // Results of the last figure operation.
    Money totalAmount() const { return fTotalAmount; }
    Money totalBudget() const { return fTotalBudget; }
    Money totalPassiveIncome() const { return fTotalPassiveIncome; }

    int level() const;
    bool isIncome() const { return fCategoryType == TCategoryType::ctIncome; }
    bool isExpense() const { return fCategoryType == TCategoryType::ctExpense; }
    QString categoryTypeAsText() const;
    QString budgetTypeAsText() const;
    int totalBudgetEntryCount() const;
    /// Budget against actual, positive when favourable.
    Money variance() const;

    /// Appends (the file reader) and makes this category the parent.
    int addSubCategory(std::unique_ptr<TCategory> subCategory);
    void addBudgetEntry(std::unique_ptr<TBudgetEntry> budgetEntry);
    void freeBudgetEntry(TBudgetEntry *budgetEntry);
    TBudgetEntry *getBudgetEntry(int index) const { return fBudgetEntries.getItem(index); }
    TCategoryTransItem *getTransItem(int index) const;

    bool hasAsParent(const TCategory *category) const;
    bool isMaster() const { return fCategories.count() > 0; }
    /// True when the category is a group or unused and so is every descendant; otherwise
    /// `culpritCategory` is the first category found in use.
    bool canBeDeleted(TCategory *&culpritCategory);
    bool usedByCutoffDate(TDate cutoffDate) const;

    Money totalForPeriod(const TDateRange &dateRange);
    Money budgetForPeriod(const TDateRange &dateRange) const;
    void calcTrackingTotal(const TDateRange &dateRange);
    void calcTrackingGrandTotal(const TDateRange &dateRange);
    void calcBVASummary(const TDateRange &dateRange);
    void calcBVAGrandSummary(const TDateRange &dateRange);
    Money grandTotalPayments(const TDateRange &dateRange);

    QString fullName() const override;
    TItemOwnerType ownerType() const override { return TItemOwnerType::otCategory; }
    bool isNotInUse() const override;

private:
    int fBizRatio = 0;
    TBudgetEntries fBudgetEntries;
    TCategories fCategories;
    TCategoryType fCategoryType = TCategoryType::ctExpense;
    bool fIsBudgeting = true;
    bool fIsGroup = false;
    bool fIsPassiveIncome = false;
    bool fIsTracking = true;
    TCategory *fParentCategory = nullptr;
    bool fExpanded = false;
    TCategoryType fGroupType = TCategoryType::ctExpense;
    Money fTotalAmount;
    Money fTotalBudget;
    Money fTotalPassiveIncome;
};

/// One row of budget against actual.
struct TBVASummaryRec
{
    Money actual;
    Money budget;
    TCategory *category = nullptr;
    TCategoryType groupType = TCategoryType::ctExpense;
    Money passiveIncome;

    void init()
    {
        actual = Money();
        budget = Money();
        passiveIncome = Money();
    }
    Money variance() const { return groupType == TCategoryType::ctExpense ? budget - actual : actual - budget; }
};

/// One month of income and expenses for the reports by month.
struct TMonthData
{
    QString month;
    Money income;
    Money expenses;
    Money netIncome;
};

} // namespace orvella
