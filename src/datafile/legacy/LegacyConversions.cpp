#include "LegacyConversions.h"

#include "model/Cp1252.h"
#include "datafile/DataFileHost.h"
#include "datafile/ReadChecks.h"
#include "datafile/FileStream.h"

#include "model/Account.h"
#include "model/BudgetEntry.h"
#include "model/Books.h"
#include "model/Category.h"
#include "model/Currency.h"
#include "model/NameCompare.h"
#include "model/Payee.h"
#include "model/Questions.h"
#include "model/Schedule.h"
#include "model/TransItem.h"
#include "model/Transaction.h"

#include <algorithm>
#include <utility>

namespace orvella {
namespace {

[[noreturn]] void damage(const char *what) { dataFileDamage(what); }

TDate firstOfMonth(TDate date) { return TDate::fromYmd(date.year(), date.month(), 1); }

const TDate noDate(-1.0);

void finishCategories(TCategories &categories)
{
    sortOwnersByName(categories);
    for (int i = 0; i < categories.count(); ++i) {
        TCategory &category = *categories.getCategoryAtIndex(i);
        category.setRecalcIndex(0);
        finishCategories(category.categories());
    }
}

template <typename Visit> void forEachScheduleAndTemplate(Books &books, Visit visit)
{
    for (int i = 0; i < books.schedules().count(); ++i)
        visit(*books.schedules().getItem(i), TTransGroup::tgSchedule);
    for (int i = 0; i < books.templates().count(); ++i)
        visit(*books.templates().getItem(i), TTransGroup::tgTemplate);
}

/// A sub-category name under `parent` that no sub-category has yet: the name itself, else its
/// first 27 characters with "_1" to "_100".
QString freeSubCategoryName(const TCategory &parent, const QString &name)
{
    if (!parent.categories().itemByName(name))
        return name;
    const QString stem = name.left(27);
    for (int n = 1; n < 100; ++n) {
        const QString candidate = stem + u'_' + QString::number(n);
        if (!parent.categories().itemByName(candidate))
            return candidate;
    }
    return stem + QStringLiteral("_100");
}

void convertParentCategory(Books &books, TCategory &parent)
{
    if (parent.categories().count() == 0)
        return;
    parent.setIsGroup(true);
    // Names are looked up by binary search, so the sub-categories stand in name order first.
    sortOwnersByName(parent.categories());
    const bool ownData = parent.transItemCount() > 0 || parent.scheduleCount() > 0 || parent.templateCount() > 0
        || parent.budgetEntries().count() > 0;
    if (!ownData)
        return;
    auto owned = std::make_unique<TCategory>(books);
    TCategory &heir = *owned;
    heir.setName(freeSubCategoryName(parent, parent.name()));
    heir.setCategoryType(parent.categoryType());
    heir.setIsPassiveIncome(parent.isPassiveIncome());
    heir.setIsBudgeting(true);
    heir.setIsTracking(true);
    heir.setParentCategory(&parent);
    parent.categories().placeitem(std::move(owned));

    for (int i = 0; i < parent.transItemCount(); ++i) {
        TTransItem *item = parent.getTransItem(i);
        item->setOwner(&heir);
        heir.add(item);
    }
    parent.clear();
    parent.setRecalcIndex(0);
    heir.setRecalcIndex(0);
    while (parent.budgetEntries().count() > 0)
        heir.addBudgetEntry(parent.budgetEntries().deleteAtIndex(0));
    forEachScheduleAndTemplate(books, [&](TTransaction &transaction, TTransGroup) {
        for (int i = 0; i < transaction.transItemCount(); ++i)
            if (TTransItem *item = transaction.getTransItem(i); item->owner() == &parent)
                item->setOwner(&heir);
    });
    while (parent.scheduleCount() > 0) {
        parent.decreaseScheduleCount();
        heir.increaseScheduleCount();
    }
    while (parent.templateCount() > 0) {
        parent.decreaseTemplateCount();
        heir.increaseTemplateCount();
    }
}

void convertCategoryTree(Books &books, TCategories &categories)
{
    // The walk goes by position: a parent's new sub-category joins the list being walked below.
    for (int i = 0; i < categories.count(); ++i) {
        TCategory &category = *categories.getCategoryAtIndex(i);
        convertParentCategory(books, category);
        convertCategoryTree(books, category.categories());
    }
}

Money categorySum(const TTransaction &transaction)
{
    Money sum;
    for (int i = 0; i < transaction.transItemCount(); ++i)
        if (const TTransItem *item = transaction.getTransItem(i); item->itemType() == TTransItemType::itCategory)
            sum += item->amount();
    return sum;
}

void appendAtPayee(TTransaction &transaction, const TPayee &payee)
{
    transaction.setDescription(transaction.description() + QStringLiteral(" at ") + payee.name());
}

} // namespace

QString legacyText(QByteArrayView bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    return fromCp1252(end < 0 ? bytes : bytes.first(end));
}

TBudgetFrequency budgetFrequencyVer3(int code)
{
    switch (code) {
    case 0: return TBudgetFrequency::bfDaily;
    case 1: return TBudgetFrequency::bfWeekly;
    case 3: return TBudgetFrequency::bfAnnually;
    default: return TBudgetFrequency::bfMonthly;
    }
}

TBudgetFrequency budgetFrequencyVer1n2(int code)
{
    switch (code) {
    case 0: return TBudgetFrequency::bfWeekly;
    case 1: return TBudgetFrequency::bfBiWeekly;
    case 3: return TBudgetFrequency::bfQuarterly;
    case 4: return TBudgetFrequency::bfSemiAnnually;
    case 5: return TBudgetFrequency::bfAnnually;
    default: return TBudgetFrequency::bfMonthly;
    }
}

Money budgetAmountOf(Money amount, Extended rate, int divisor, int decimals)
{
    const Extended value = roundTo(decimals, rate * amount.toExtended() / (divisor == 0 ? 1 : divisor));
    if (!Money::fitsMoney(value))
        damage("budget amount beyond what the books hold");
    return Money::fromExtended(value).abs();
}

QString convertDescriptionTags(QString description)
{
    static const std::pair<const char16_t *, const char16_t *> tags[] = {
        {u"&Date;", u"[Date]"}, {u"&D;", u"[D]"},     {u"&DD;", u"[DD]"},   {u"&DDD;", u"[DDD]"},
        {u"&DDDD;", u"[DDDD]"}, {u"&M;", u"[M]"},     {u"&MM;", u"[MM]"},   {u"&MMM;", u"[MMM]"},
        {u"&MMMM;", u"[MMMM]"}, {u"&YY;", u"[YY]"},   {u"&YYYY;", u"[YYYY]"}, {u"&Occ#;", u"[NextOcc#]"},
        {u"&#ofOcc;", u"[MaxOcc#]"},
    };
    for (const auto &[old, current] : tags)
        description.replace(QString::fromUtf16(old), QString::fromUtf16(current), Qt::CaseSensitive);
    return description;
}

int monthEndOffsetForDate(TDate date)
{
    const int day = date.day();
    if (day >= 28 && day == date.daysInMonth())
        return 1;
    if (day == 30)
        return 6;
    if (day == 29)
        return 7;
    return 0;
}

std::unique_ptr<TBudgetEntry> projectionBudgetEntry(const TTransactionSchedule &schedule, Money amount, int decimals)
{
    int divisor = schedule.repeatCount() & 0xFF;
    if (divisor == 0)
        divisor = 1;
    TBudgetFrequency frequency = TBudgetFrequency::bfMonthly;
    switch (schedule.repeatFrequency()) {
    case TFrequency::frDaily: frequency = TBudgetFrequency::bfDaily; break;
    case TFrequency::frWeekly:
        if (divisor % 2 == 0) {
            frequency = TBudgetFrequency::bfBiWeekly;
            divisor /= 2;
        } else {
            frequency = TBudgetFrequency::bfWeekly;
        }
        break;
    case TFrequency::frMonthly:
        for (const auto &[months, kind] : {std::pair{12, TBudgetFrequency::bfAnnually},
                                           std::pair{6, TBudgetFrequency::bfSemiAnnually},
                                           std::pair{3, TBudgetFrequency::bfQuarterly}}) {
            if (divisor % months == 0) {
                frequency = kind;
                divisor /= months;
                break;
            }
        }
        break;
    case TFrequency::frYearly: frequency = TBudgetFrequency::bfAnnually; break;
    }
    TDate start = schedule.date();
    TDate end = schedule.isUntil() ? schedule.stopDate() : noDate;
    if (frequency != TBudgetFrequency::bfDaily && frequency != TBudgetFrequency::bfWeekly
        && frequency != TBudgetFrequency::bfBiWeekly) {
        start = firstOfMonth(start);
        if (end.value() >= 0)
            end = firstOfMonth(end);
    }
    const Extended rate = schedule.ccy() ? schedule.ccy()->exchangeRate() : 1.0L;
    return TBudgetEntry::createWith(budgetAmountOf(amount, rate, divisor, decimals), frequency, start, end);
}

void mergeSubAccountItems(TTransaction &transaction)
{
    for (int a = 0; a < transaction.transItemCount(); ++a) {
        TTransItem *accountItem = transaction.getTransItem(a);
        if (accountItem->itemType() != TTransItemType::itAccount)
            continue;
        bool merged = false;
        for (int s = 0; s < transaction.transItemCount(); ++s) {
            auto *subItem = asSubAccountItem(transaction.getTransItem(s));
            if (!subItem || !subItem->owner()
                || static_cast<TSubAccount *>(subItem->owner())->account() != accountItem->owner())
                continue;
            accountItem->setAmountInTransCcy(accountItem->amountInTransCcy() - subItem->amountInTransCcy());
            subItem->setReference(accountItem->reference());
            subItem->setMainTransItem(nullptr);
            merged = true;
        }
        if (merged && accountItem->amountInTransCcy().isZero()) {
            transaction.deleteTransItem(*accountItem); // freed here
            --a;
        }
    }
}

bool askDeleteProjections(Questions &questions, int count)
{
    const QString text = QString::number(count) + QStringLiteral(" budget projections found in this file.") + QStringLiteral("\r\n\n")
        + QStringLiteral("Budget projections are no longer supported in Orvella version 4. ")
        + QStringLiteral("Existing budget projections can be either deleted or converted to ")
        + QStringLiteral("their equivalent single occurrence budget setup entries.") + QStringLiteral("\r\n\n")
        + QStringLiteral("Delete existing budget projections (recommended)?");
    return questions.showMessage(text, TMsgDlgType::mtInformation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo})
        == ModalResult::mrYes;
}

bool askFoldOccasionalPayees(Questions &questions, int count)
{
    const QString text = QString::number(count) + QStringLiteral(" occasional payees found in this file.")
        + QStringLiteral("\r\n\n") + QStringLiteral("Orvella version 4 does not keep track of occasional ")
        + QStringLiteral("payees separately from the regular ones as it did in version 3. Starting with version 4, it ")
        + QStringLiteral("is recommended to add occasional payee names directly to their respective transactions description ")
        + QStringLiteral("(e.g. ") + QStringLiteral("Groceries at Corner Shop")
        + QStringLiteral(") instead of keeping track of them individually to avoid ")
        + QStringLiteral("cluttering your list of payees with occasional ones.") + QStringLiteral("\r\n\n")
        + QStringLiteral("Do you want ")
        + QStringLiteral("your current occasional payee names added to their respective transactions description ")
        + QStringLiteral("(recommended) instead of adding them to your list of regular payees?");
    return questions.confirm(text);
}

void convertCurrencyCodes(TCurrencies &currencies, const TDataFileHost &host)
{
    static const std::pair<const char *, const char *> replaced[] = {
        {"AFA", "AFN"}, {"GHC", "GHS"}, {"MGF", "MGA"}, {"MZM", "MZN"}, {"ROL", "RON"}, {"SDD", "SDG"},
        {"SRG", "SRD"}, {"TRL", "TRY"}, {"VEB", "VEF"}, {"YUM", "RSD"}, {"ZWD", "ZWL"}, {"CYP", "EUR"},
        {"EEK", "EUR"}, {"XAU", "EUR"}, {"MTL", "EUR"}, {"XPD", "EUR"}, {"XPT", "EUR"}, {"XAG", "EUR"},
        {"SIT", "EUR"},
    };
    for (int i = 0; i < currencies.count(); ++i) {
        TCurrency &currency = *currencies.getItem(i);
        for (const auto &[old, current] : replaced) {
            if (currency.code() == QLatin1String(old)) {
                currency.setCode(QLatin1String(current));
                break;
            }
        }
        currency.setName(host.currencyNameForCode(currency.code()));
    }
    currencies.sortByName();
}

void convertOpeningBalances(Books &books, TDate fileDay)
{
    TTransactions &transactions = books.transactions();
    // The first item of `owner` whose transaction has `size` items: its amount becomes the
    // opening balance and its transaction leaves the books.
    auto takeOpeningBalance = [&transactions](TCustomAccount &owner, int size) {
        for (int i = 0; i < owner.transItemCount(); ++i) {
            TTransaction *transaction = owner.getTransItem(i)->transaction();
            if (!transaction || transaction->transItemCount() != size)
                continue;
            owner.setOpeningBalance(owner.getTransItem(i)->amount());
            transactions.deleteTransaction(*transaction);
            owner.setRecalcIndex(0);
            return;
        }
    };
    auto firstItemDate = [](const TCustomAccount &owner) {
        const TTransaction *transaction = owner.getTransItem(0)->transaction();
        if (!transaction)
            damage("an account item outside every transaction");
        return transaction->date().dateOnly();
    };
    for (int a = 0; a < books.accounts().count(); ++a) {
        TAccount &account = *books.accounts().getAccountAtIndex(a);
        account.setOpeningBalanceDate(account.transItemCount() > 0 ? firstItemDate(account) : fileDay);
        for (int s = 0; s < account.subAccounts().count(); ++s) {
            TSubAccount &subAccount = *account.getSubAccountAtIndex(s);
            if (subAccount.transItemCount() > 0) {
                const TDate first = firstItemDate(subAccount);
                subAccount.setOpeningBalanceDate(first);
                if (first < account.openingBalanceDate())
                    account.setOpeningBalanceDate(first);
            } else {
                subAccount.setOpeningBalanceDate(account.openingBalanceDate());
            }
            takeOpeningBalance(subAccount, 2);
        }
        takeOpeningBalance(account, 1);
    }
}

void convertOccasionalPayees(Books &books, std::vector<std::unique_ptr<TPayee>> &occasional)
{
    for (auto &owned : occasional) {
        TPayee &payee = *owned;
        bool kept = false;
        for (int i = 0; i < payee.transItemCount();) {
            TTransItem *item = payee.getTransItem(i);
            TTransaction *transaction = item->transaction();
            if (!transaction || item->amount() != categorySum(*transaction)) {
                kept = true;
                ++i;
                continue;
            }
            appendAtPayee(*transaction, payee);
            payee.deleteTransItemAtIndex(i);
            if (transaction->payeeTransItem() == item)
                transaction->setPayeeTransItem(nullptr);
            transaction->deleteTransItem(*item); // freed here
        }
        forEachScheduleAndTemplate(books, [&](TTransaction &transaction, TTransGroup group) {
            for (int i = 0; i < transaction.transItemCount(); ++i) {
                TTransItem *item = transaction.getTransItem(i);
                if (item->owner() != &payee)
                    continue;
                if (transaction.payeeTransItem() != item || item->amount() != categorySum(transaction)) {
                    kept = true;
                    continue;
                }
                appendAtPayee(transaction, payee);
                transaction.setPayeeTransItem(nullptr);
                transaction.deleteTransItem(*item); // freed here
                group == TTransGroup::tgSchedule ? payee.decreaseScheduleCount() : payee.decreaseTemplateCount();
                --i;
            }
        });
        if (kept)
            books.payees().placeitem(std::move(owned));
        else
            owned.reset();
    }
    occasional.clear();
}

void convertParentCategories(Books &books) { convertCategoryTree(books, books.categories()); }

void finishLegacyBooks(Books &books)
{
    // The conversions can add amounts up (a sub-account item folded into its account item): the
    // books must still hold no more than a file of the current version may, or the file they
    // are saved to could not be read again.
    std::int64_t sum = 0;
    auto add = [&sum](Money amount) {
        if (__builtin_add_overflow(sum, amount.abs().raw(), &sum))
            damage("amounts beyond what the books can add up");
    };
    auto addItems = [&add](TTransactions &list) {
        for (int i = 0; i < list.count(); ++i) {
            const TTransaction &transaction = *list.getItem(i);
            for (int n = 0; n < transaction.transItemCount(); ++n) {
                const TTransItem &item = *transaction.getTransItem(n);
                add(item.amount());
                if (item.exchangeToken())
                    add(item.exchangeToken()->amountInTransCcy());
            }
        }
    };
    addItems(books.transactions());
    addItems(books.schedules());
    addItems(books.templates());
    for (int i = 0; i < books.accounts().count(); ++i) {
        TAccount &account = *books.accounts().getAccountAtIndex(i);
        add(account.openingBalance());
        for (int s = 0; s < account.subAccounts().count(); ++s)
            add(account.getSubAccountAtIndex(s)->openingBalance());
    }

    sortOwnersByName(books.accounts());
    for (int i = 0; i < books.accounts().count(); ++i) {
        TAccount &account = *books.accounts().getAccountAtIndex(i);
        sortOwnersByName(account.subAccounts());
        account.setRecalcIndex(0);
        for (int s = 0; s < account.subAccounts().count(); ++s)
            account.getSubAccountAtIndex(s)->setRecalcIndex(0);
    }
    finishCategories(books.categories());
    sortOwnersByName(books.payees());
    for (int i = 0; i < books.payees().count(); ++i)
        books.payees().getItemAtIndex(i)->setRecalcIndex(0);
}

} // namespace orvella
