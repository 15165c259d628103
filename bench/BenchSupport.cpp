#include "BenchSupport.h"

#include "app/MainController.h"
#include "datafile/FileCipher.h"
#include "datafile/OrvellaDataSet.h"
#include "model/Account.h"
#include "model/Books.h"
#include "model/Category.h"
#include "model/Payee.h"
#include "model/PendingTransaction.h"
#include "model/Schedule.h"
#include "model/TransItem.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdlib>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace orvella::bench {
namespace {

template <typename Owner> Owner *addOwner(TTransItemOwners &list, std::unique_ptr<Owner> owner, const QString &name)
{
    owner->setName(name);
    Owner *raw = owner.get();
    list.addItem(std::move(owner));
    return raw;
}

void addItem(TTransaction &transaction, TTransItemOwner &owner, Money amount)
{
    auto item = newTransItemFor(owner);
    item->setAmount(amount);
    if (!transaction.addTransItem(std::move(item)))
        std::abort(); // a few items always fit
}

} // namespace

QString benchPassword() { return QStringLiteral("harbour7"); }

QString BenchHost::currencyNameForCode(const QString &code) const
{
    return code == QStringLiteral("USD") ? QStringLiteral("US Dollar") : code;
}

QString BenchHost::requestFilePassword(const TDigest &digest, const QString &)
{
    return passwordDigest(benchPassword()) == digest ? benchPassword() : QString();
}

int PrintedQuestions::showMessage(const QString &text, TMsgDlgType, TMsgDlgButtons, int)
{
    std::fprintf(stderr, "message: %s\n", qPrintable(text));
    return ModalResult::mrNo;
}

void generateBooks(Books &books, int transactionCount, int busiestShare)
{
    TCurrency *usd = books.currencies().setLocalCurrency(TCurrency::createWithName(QStringLiteral("US Dollar (USD)")));
    std::vector<TAccount *> accounts;
    for (int i = 0; i < 8; ++i) {
        auto account = std::make_unique<TAccount>(books);
        account->setAccountType(books.accountTypes().getAccountTypeWithName(QStringLiteral("Checking"), true),
                                books.accountTypes());
        account->setCcy(usd);
        account->setOpeningBalanceDate(TDate::fromYmd(2015, 1, 1));
        accounts.push_back(addOwner(books.accounts(), std::move(account), QStringLiteral("Account %1").arg(i)));
    }
    std::vector<TCategory *> categories;
    for (int i = 0; i < 60; ++i) {
        auto category = std::make_unique<TCategory>(books);
        category->setCategoryType(i < 10 ? TCategoryType::ctIncome : TCategoryType::ctExpense);
        categories.push_back(
            addOwner(books.categories(), std::move(category), QStringLiteral("Category %1").arg(i, 2, 10, QChar(u'0'))));
    }
    std::vector<TPayee *> payees;
    for (int i = 0; i < 400; ++i)
        payees.push_back(
            addOwner(books.payees(), std::make_unique<TPayee>(books), QStringLiteral("Payee %1").arg(i, 3, 10, QChar(u'0'))));

    const int firstDay = TDate::fromYmd(2015, 1, 1).dayNumber();
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    for (int t = 0; t < transactionCount; ++t) {
        auto transaction = std::make_unique<TTransaction>();
        transaction->setDate(TDate(firstDay + static_cast<double>(t) * 3650.0 / transactionCount));
        transaction->setCcy(usd);
        transaction->setDescription(QStringLiteral("Purchase %1").arg(t));
        const Money amount = Money::fromRaw(static_cast<std::int64_t>(next(50000) + 100) * 100);
        const std::size_t a = static_cast<int>(next(100)) < busiestShare ? 0 : next(8);
        TAccount &account = *accounts[a];
        if (t % 10 == 9) {
            addItem(*transaction, account, -amount);
            addItem(*transaction, *accounts[(a + 1 + next(7)) % 8], amount);
        } else {
            TCategory &category = *categories[next(60)];
            const Money flow = category.isIncome() ? amount : -amount;
            addItem(*transaction, account, flow);
            addItem(*transaction, category, -flow);
            addItem(*transaction, *payees[next(400)], -flow);
            transaction->setPayeeTransItem(transaction->getTransItem(2));
        }
        TTransaction &placed = *transaction;
        books.transactions().placeTransaction(std::move(transaction));
        placed.placeTransItems();
    }
}

namespace {

/// A fixed sequence of numbers for a fixed seed.
class Dice
{
public:
    explicit Dice(std::uint32_t seed) : fSeed(seed) {}
    std::uint32_t below(std::uint32_t bound)
    {
        fSeed = fSeed * 1664525u + 1013904223u;
        return (fSeed >> 8) % bound;
    }
    bool perMille(int share) { return static_cast<int>(below(1000)) < share; }
    /// A position below `count`, the first ones far more often: the few shops, texts and
    /// categories a household uses all the time before the many it uses now and then.
    int favourite(int count)
    {
        const double u = static_cast<double>(below(1u << 20)) / static_cast<double>(1u << 20);
        return std::min(count - 1, static_cast<int>(count * u * u * u));
    }
    /// The position of the weight that a draw falls on.
    int weighted(std::initializer_list<int> weights)
    {
        int total = 0;
        for (const int weight : weights)
            total += weight;
        int draw = static_cast<int>(below(static_cast<std::uint32_t>(total)));
        int index = 0;
        for (const int weight : weights) {
            if (draw < weight)
                return index;
            draw -= weight;
            ++index;
        }
        return index - 1;
    }
    /// An amount in cents from `low` to below `high`, as money.
    Money cents(int low, int high) { return Money::fromRaw((low + static_cast<int>(below(static_cast<std::uint32_t>(high - low)))) * 100LL); }

private:
    std::uint32_t fSeed;
};

const QString householdChecking = QStringLiteral("Everyday Checking");

struct Household
{
    TCurrency *usd = nullptr;
    TCurrency *eur = nullptr;
    TCurrency *cad = nullptr;
    TAccount *everyday = nullptr;
    TAccount *rewardsCard = nullptr;
    TAccount *wallet = nullptr;
    TAccount *storeCard = nullptr;
    TAccount *savings = nullptr;
    TAccount *mortgage = nullptr;
    TAccount *brokerage = nullptr;
    TAccount *business = nullptr;
    TAccount *euroChecking = nullptr;
    TAccount *euroCash = nullptr;
    TAccount *canadaChecking = nullptr;
    TSubAccount *bills = nullptr;
    TSubAccount *treats = nullptr;
    TSubAccount *cardAlex = nullptr;
    TSubAccount *cardSam = nullptr;
    TSubAccount *emergency = nullptr;
    TSubAccount *holiday = nullptr;
    TSubAccount *euroHoliday = nullptr;
    std::vector<TCategory *> expenses; // the leaves of the expense tree
    std::vector<TCategory *> incomes;
    std::vector<TPayee *> payees;
    QStringList descriptions;
};

const TDate householdStart = TDate::fromYmd(2005, 1, 1);
const TDate householdEnd = TDate::fromYmd(2024, 12, 31);

TAccount *addAccount(Books &books, const QString &name, const QString &type, TCurrency *ccy, Money opening)
{
    auto account = std::make_unique<TAccount>(books);
    account->setName(name);
    account->setAccountType(books.accountTypes().getAccountTypeWithName(type, true), books.accountTypes());
    account->setCcy(ccy);
    account->setOpeningBalance(opening);
    account->setOpeningBalanceDate(householdStart);
    TAccount *raw = account.get();
    books.accounts().placeitem(std::move(account));
    return raw;
}

TSubAccount *addSubAccount(Books &books, TAccount &account, const QString &name)
{
    auto subAccount = std::make_unique<TSubAccount>(books);
    subAccount->setName(name);
    subAccount->setOpeningBalanceDate(householdStart);
    TSubAccount *raw = subAccount.get();
    account.placeSubAccount(std::move(subAccount));
    return raw;
}

TCategory *addCategory(Books &books, TCategory *parent, const QString &name, TCategoryType type)
{
    auto category = std::make_unique<TCategory>(books);
    category->setName(name);
    category->setCategoryType(type);
    category->setGroupType(type);
    return &books.placeCategory(std::move(category), parent);
}

struct CategoryBranch
{
    const char *name;
    std::initializer_list<const char *> children;
};

/// 17 top-level categories (2 income), 54 below them and 8 a level deeper.
void addHouseholdCategories(Books &books, Household &household)
{
    const CategoryBranch incomes[] = {
        {"Salary", {"Main job", "Second job", "Bonus", "Overtime"}},
        {"Other Income", {"Interest", "Dividends", "Gifts received", "Refunds"}},
    };
    const CategoryBranch expenses[] = {
        {"Housing", {"Mortgage interest", "Repairs", "Furniture", "Garden"}},
        {"Utilities", {"Energy", "Phone", "Internet"}},
        {"Groceries", {"Supermarket", "Bakery", "Market"}},
        {"Dining", {"Restaurants", "Takeaway", "Coffee"}},
        {"Transport", {"Car", "Bus and train", "Taxi"}},
        {"Health", {"Doctor", "Pharmacy", "Dentist"}},
        {"Children", {"School", "Pocket money", "Activities"}},
        {"Clothing", {"Adults", "Kids", "Shoes"}},
        {"Leisure", {"Books", "Cinema", "Sport", "Music"}},
        {"Holidays", {"Travel", "Lodging", "Excursions"}},
        {"Gifts", {"Birthdays", "Holidays gifts", "Charity"}},
        {"Insurance", {"Home insurance", "Car insurance", "Life insurance"}},
        {"Education", {"Courses", "Supplies", "Tuition"}},
        {"Pets", {"Food", "Vet"}},
        {"Taxes and Fees", {"Bank fees", "Income tax", "Property tax"}},
    };
    const CategoryBranch grandChildren[] = {
        {"Car", {"Fuel", "Servicing", "Parking", "Tolls"}},
        {"Energy", {"Electricity", "Gas", "Water", "Heating oil"}},
    };
    for (const CategoryBranch &branch : incomes) {
        TCategory *top = addCategory(books, nullptr, QString::fromUtf8(branch.name), TCategoryType::ctIncome);
        for (const char *child : branch.children)
            household.incomes.push_back(addCategory(books, top, QString::fromUtf8(child), TCategoryType::ctIncome));
    }
    for (const CategoryBranch &branch : expenses) {
        TCategory *top = addCategory(books, nullptr, QString::fromUtf8(branch.name), TCategoryType::ctExpense);
        for (const char *child : branch.children) {
            TCategory *middle = addCategory(books, top, QString::fromUtf8(child), TCategoryType::ctExpense);
            bool parent = false;
            for (const CategoryBranch &deeper : grandChildren) {
                if (qstrcmp(deeper.name, child) != 0)
                    continue;
                parent = true;
                for (const char *leaf : deeper.children)
                    household.expenses.push_back(addCategory(books, middle, QString::fromUtf8(leaf), TCategoryType::ctExpense));
            }
            if (!parent)
                household.expenses.push_back(middle);
        }
    }
    // A monthly budget a year for six of the everyday expenses, the amounts rising year by year.
    for (int year = householdStart.year(); year <= householdEnd.year(); ++year)
        for (int i = 0; i < 6; ++i)
            household.expenses[static_cast<std::size_t>(i)]->addBudgetEntry(
                TBudgetEntry::createWith(Money::fromUnits(100 + 40 * i + 5 * (year - householdStart.year())),
                                         TBudgetFrequency::bfMonthly, TDate::fromYmd(year, 1, 1), TDate::fromYmd(year, 12, 31)));
}

/// One payee for every 200 transactions, no fewer than 60 and no more than 5,000.
void addHouseholdPayees(Books &books, Household &household, int transactionCount)
{
    const char *brands[] = {"Acorn", "Bluebell", "Cedar", "Dover", "Elm", "Fairway", "Granite", "Harbour",
                            "Ivy", "Juniper", "Kestrel", "Larch", "Maple", "Northgate", "Oakridge", "Pine",
                            "Quarry", "Riverside", "Summit", "Thistle", "Union", "Valley", "Willow", "Yew"};
    const char *trades[] = {"Market", "Bakery", "Pharmacy", "Garage", "Cafe", "Books", "Hardware", "Dental",
                            "Cinema", "Pet Shop", "Grocers", "Outfitters", "Electric", "Water Co", "Telecom",
                            "Insurance", "School", "Clinic", "Diner", "Bank", "Transit", "Hotel", "Gym", "Florist",
                            "Toys"};
    const int brandCount = static_cast<int>(std::size(brands));
    const int tradeCount = static_cast<int>(std::size(trades));
    const int count = std::clamp(transactionCount / 200, 60, 5000);
    for (int i = 0; i < count; ++i) {
        QString name = QStringLiteral("%1 %2").arg(QString::fromUtf8(brands[i % brandCount]),
                                                   QString::fromUtf8(trades[(i / brandCount) % tradeCount]));
        if (const int round = i / (brandCount * tradeCount); round > 0)
            name += QStringLiteral(" %1").arg(round + 1);
        auto payee = std::make_unique<TPayee>(books);
        payee->setName(name);
        household.payees.push_back(payee.get());
        books.payees().placeitem(std::move(payee));
    }
    // The favourites first, whatever their names.
    Dice dice(977);
    for (std::size_t i = household.payees.size() - 1; i > 0; --i)
        std::swap(household.payees[i], household.payees[dice.below(static_cast<std::uint32_t>(i + 1))]);
}

/// One text for every 50 transactions, no fewer than 100 and no more than 20,000: the everyday
/// ones, then the same with a detail, then numbered.
void addHouseholdDescriptions(Household &household, int transactionCount)
{
    const char *everyday[] = {"Weekly shop", "Fill-up", "Coffee", "Lunch", "Bread and milk", "Dinner out",
                              "Takeaway", "Pharmacy", "Bus fare", "Train ticket", "Parking", "Phone bill",
                              "Internet", "Electricity", "Gas bill", "Water bill", "Mortgage", "Insurance",
                              "Pocket money", "School trip", "Swimming", "Haircut", "Books", "Cinema",
                              "Birthday present", "Card payment", "Refund", "Salary", "Transfer", "Savings",
                              "Top-up", "Cash", "Fruit and veg", "Hardware", "Garden centre", "Vet",
                              "Dentist", "Clothes", "Shoes", "Toys", "Flowers", "Market", "Bakery", "Deli",
                              "Pet food", "Car wash", "Service", "Stationery"};
    const char *details[] = {"for Sam", "for Alex", "extra", "weekend", "holiday", "cash", "online", "in town",
                             "monthly", "annual", "deposit", "balance", "repair", "gift", "spring", "summer",
                             "autumn", "winter", "school", "office", "family", "party", "guests", "return"};
    const int phraseCount = static_cast<int>(std::size(everyday));
    const int detailCount = static_cast<int>(std::size(details));
    const int count = std::clamp(transactionCount / 50, 100, 20000);
    for (int i = 0; i < count; ++i) {
        QString text = QString::fromUtf8(everyday[i % phraseCount]);
        if (const int detail = i / phraseCount; detail > 0)
            text += QLatin1Char(' ') + QString::fromUtf8(details[(detail - 1) % detailCount]);
        if (const int round = i / (phraseCount * (detailCount + 1)); round > 0)
            text += QStringLiteral(" %1").arg(round + 1);
        household.descriptions.push_back(text);
    }
}

/// Builds one transaction item after another in the transaction's currency: an owner in another
/// currency gets an exchange token at the books' rate.
class ItemMaker
{
public:
    ItemMaker(Books &books, TTransaction &transaction) : fBooks(books), fTransaction(transaction) {}

    TTransItem *add(TTransItemOwner &owner, Money amountInTransCcy, const QString &reference = {})
    {
        auto item = newTransItemFor(owner);
        if (owner.ccy() != fTransaction.ccy()) {
            const Extended rate = fBooks.currencies().getExchangeRate(fTransaction.ccy(), owner.ccy());
            item->setExchangeToken(TExchangeToken::createWith(rate, amountInTransCcy));
            item->setAmount(convertAmount(amountInTransCcy, rate, fBooks.currencyDecimals()));
        } else {
            item->setAmount(amountInTransCcy);
        }
        item->setReference(reference);
        TTransItem *raw = item.get();
        if (!fTransaction.addTransItem(std::move(item)))
            std::abort(); // a few items always fit
        return raw;
    }
    void addPayee(TPayee &payee, Money amountInTransCcy)
    {
        TTransItem *item = add(payee, amountInTransCcy);
        if (!fTransaction.payeeTransItem())
            fTransaction.setPayeeTransItem(item);
    }

private:
    Books &fBooks;
    TTransaction &fTransaction;
};

/// Who pays for what in the household, drawn one transaction at a time.
class HouseholdDraws
{
public:
    HouseholdDraws(Household &household, Dice &dice) : fHousehold(household), fDice(dice) {}

    TCategory &expense() { return *fHousehold.expenses[static_cast<std::size_t>(fDice.favourite(static_cast<int>(fHousehold.expenses.size())))]; }
    TCategory &income() { return *fHousehold.incomes[static_cast<std::size_t>(fDice.favourite(static_cast<int>(fHousehold.incomes.size())))]; }
    TPayee &payee() { return *fHousehold.payees[static_cast<std::size_t>(fDice.favourite(static_cast<int>(fHousehold.payees.size())))]; }
    QString description()
    {
        if (fDice.perMille(54))
            return {};
        return fHousehold.descriptions[fDice.favourite(static_cast<int>(fHousehold.descriptions.size()))];
    }
    /// Direct debits, card payments and the odd cheque of an expense; nothing on two thirds.
    QString expenseReference(const TTransItemOwner &account)
    {
        switch (fDice.weighted({180, 100, 20, 700})) {
        case 0: return QStringLiteral("DD");
        case 1: return QStringLiteral("POS");
        case 2: {
            TAccount &chequeBook = *fHousehold.everyday;
            const int number = chequeBook.nextChequeNumber();
            if (&account != &chequeBook || number + 1 >= TAccount::maxNextChequeNumber)
                return {};
            chequeBook.setNextChequeNumber(number + 1);
            return QString::number(number);
        }
        default: return {};
        }
    }
    QString transferReference() { return fDice.perMille(600) ? QStringLiteral("XFER") : QString(); }
    QString depositReference() { return fDice.perMille(350) ? QStringLiteral("DEP") : QString(); }

private:
    Household &fHousehold;
    Dice &fDice;
};

void fillHouseholdTransaction(Books &books, Household &h, TTransaction &t, Dice &dice, HouseholdDraws &draw)
{
    ItemMaker items(books, t);
    t.setCcy(h.usd);
    const Money small = dice.cents(150, 12000);
    const int kind = dice.weighted({310, 367, 69, 30, 17, 34, 28, 40, 40, 30, 15, 10, 10});
    switch (kind) {
    case 0: { // an expense paid from an account
        TAccount *accounts[] = {h.everyday, h.wallet, h.storeCard, h.rewardsCard, h.business, h.brokerage};
        TAccount &account = *accounts[dice.weighted({50, 15, 15, 12, 5, 3})];
        items.add(account, -small, draw.expenseReference(account));
        items.add(draw.expense(), small);
        items.addPayee(draw.payee(), small);
        break;
    }
    case 1: { // an expense paid from a sub-account
        TSubAccount *subAccounts[] = {h.bills, h.treats, h.cardAlex, h.cardSam, h.emergency, h.holiday};
        TSubAccount &subAccount = *subAccounts[dice.weighted({30, 12, 28, 28, 1, 1})];
        items.add(subAccount, -small, draw.expenseReference(*subAccount.account()));
        items.add(draw.expense(), small);
        items.addPayee(draw.payee(), small);
        break;
    }
    case 2:
    case 3: { // income, from a payer or not
        const bool fromPayee = kind == 2;
        TAccount *accounts[] = {h.everyday, h.business, h.savings, h.brokerage};
        TAccount &account = *accounts[dice.weighted({80, 8, 6, 6})];
        const Money amount = dice.cents(5000, 450000);
        items.add(draw.income(), -amount);
        items.add(account, amount, draw.depositReference());
        if (fromPayee)
            items.addPayee(draw.payee(), -amount);
        break;
    }
    case 4: { // between two accounts
        TAccount *accounts[] = {h.savings, h.mortgage, h.storeCard, h.wallet};
        TAccount &to = *accounts[dice.weighted({30, 30, 20, 20})];
        const Money amount = dice.cents(2000, 200000);
        items.add(*h.everyday, -amount, &to == h.wallet ? QStringLiteral("ATM") : draw.transferReference());
        items.add(to, amount);
        break;
    }
    case 5: { // into another account's sub-account
        TSubAccount *subAccounts[] = {h.emergency, h.holiday, h.cardAlex, h.cardSam};
        const Money amount = dice.cents(2000, 100000);
        items.add(*h.everyday, -amount, draw.transferReference());
        items.add(*subAccounts[dice.below(4)], amount);
        break;
    }
    case 6: { // set aside within the account
        const Money amount = dice.cents(1000, 50000);
        items.add(*h.everyday, -amount, draw.transferReference());
        items.add(dice.perMille(700) ? *h.bills : *h.treats, amount);
        break;
    }
    case 7: { // a split with cash back
        const Money first = small;
        const Money second = dice.cents(100, 6000);
        const Money cash = Money::fromUnits(10 * (1 + dice.below(6)));
        items.add(*h.everyday, -(first + second + cash), draw.expenseReference(*h.everyday));
        items.add(*h.wallet, cash);
        items.add(draw.expense(), first);
        items.add(draw.expense(), second);
        items.addPayee(draw.payee(), first + second);
        break;
    }
    case 8: { // one card bill split between its two holders and three categories
        const Money first = small;
        const Money second = dice.cents(100, 8000);
        const Money third = dice.cents(100, 4000);
        items.add(*h.cardAlex, -first, QStringLiteral("POS"));
        items.add(*h.cardSam, -(second + third));
        items.add(draw.expense(), first);
        items.add(draw.expense(), second);
        items.add(draw.expense(), third);
        items.addPayee(draw.payee(), first);
        items.addPayee(draw.payee(), second + third);
        break;
    }
    case 9: { // spent abroad from a foreign account
        TAccount *accounts[] = {h.euroChecking, h.euroCash, h.canadaChecking};
        TAccount &account = *accounts[dice.weighted({50, 20, 30})];
        t.setCcy(account.ccy());
        items.add(account, -small, draw.expenseReference(account));
        items.add(draw.expense(), small);
        items.addPayee(draw.payee(), small);
        break;
    }
    case 10: { // spent abroad from a foreign sub-account
        t.setCcy(h.eur);
        items.add(*h.euroHoliday, -small);
        items.add(draw.expense(), small);
        items.addPayee(draw.payee(), small);
        break;
    }
    case 11: { // sent abroad
        const Money amount = dice.cents(5000, 150000);
        items.add(*h.everyday, -amount, draw.transferReference());
        items.add(dice.perMille(700) ? *h.euroChecking : *h.canadaChecking, amount);
        break;
    }
    default: { // earned abroad
        TAccount &account = dice.perMille(700) ? *h.euroChecking : *h.canadaChecking;
        t.setCcy(account.ccy());
        const Money amount = dice.cents(5000, 200000);
        items.add(draw.income(), -amount);
        items.add(account, amount, draw.depositReference());
        items.addPayee(draw.payee(), -amount);
        break;
    }
    }
    if (!t.createImplicitAccountTransItems())
        std::abort(); // a few items always fit
    for (int i = 0; i < t.transItemCount(); ++i)
        if (t.getTransItem(i)->itemType() == TTransItemType::itAccount)
            static_cast<TAccountTransItem *>(t.getTransItem(i))->setCleared(dice.perMille(860));
    t.clearInternalTransfers();
}

/// An expense of the everyday account in one of the pending, scheduled or template lists.
void fillTypedTransaction(Books &books, Household &h, TTransaction &t, Dice &dice, HouseholdDraws &draw)
{
    ItemMaker items(books, t);
    t.setCcy(h.usd);
    t.setDescription(draw.description());
    const Money amount = dice.cents(500, 30000);
    items.add(*h.everyday, -amount);
    items.add(draw.expense(), amount);
    items.addPayee(draw.payee(), amount);
}

} // namespace

QString householdBusiestAccount() { return householdChecking; }

void generateHouseholdBook(TOrvellaDataSet &dataSet, int transactionCount)
{
    Books &books = dataSet.books();
    Household h;
    h.usd = books.currencies().setLocalCurrency(TCurrency::createWithName(QStringLiteral("US Dollar (USD)")));
    for (const auto &[name, rate] : {std::pair{"Euro (EUR)", 1.1L}, std::pair{"Canadian Dollar (CAD)", 0.74L}}) {
        auto ccy = TCurrency::createWithName(QString::fromUtf8(name));
        ccy->setExchangeRate(rate);
        (rate > 1 ? h.eur : h.cad) = ccy.get();
        books.currencies().place(std::move(ccy));
    }
    h.everyday = addAccount(books, householdChecking, QStringLiteral("Checking"), h.usd, Money::fromUnits(3600));
    h.everyday->setNextChequeNumber(101);
    h.rewardsCard = addAccount(books, QStringLiteral("Rewards Card"), QStringLiteral("Credit Card"), h.usd, Money());
    h.wallet = addAccount(books, QStringLiteral("Wallet"), QStringLiteral("Cash"), h.usd, Money::fromUnits(80));
    h.storeCard = addAccount(books, QStringLiteral("Store Card"), QStringLiteral("Credit Card"), h.usd, -Money::fromUnits(300));
    h.savings = addAccount(books, QStringLiteral("Joint Savings"), QStringLiteral("Savings"), h.usd, Money::fromUnits(12000));
    h.mortgage = addAccount(books, QStringLiteral("Mortgage"), QStringLiteral("Loan"), h.usd, -Money::fromUnits(180000));
    h.brokerage = addAccount(books, QStringLiteral("Brokerage"), QStringLiteral("Investment"), h.usd, Money::fromUnits(24000));
    h.business = addAccount(books, QStringLiteral("Studio Business"), QStringLiteral("Checking"), h.usd, Money::fromUnits(500));
    h.euroChecking = addAccount(books, QStringLiteral("Euro Checking"), QStringLiteral("Checking"), h.eur, Money::fromUnits(2000));
    h.euroCash = addAccount(books, QStringLiteral("Euro Purse"), QStringLiteral("Cash"), h.eur, Money::fromUnits(50));
    h.canadaChecking = addAccount(books, QStringLiteral("Canada Checking"), QStringLiteral("Checking"), h.cad, Money::fromUnits(900));
    addAccount(books, QStringLiteral("Old Passbook"), QStringLiteral("Savings"), h.usd, Money::fromUnits(250));
    h.bills = addSubAccount(books, *h.everyday, QStringLiteral("Bills"));
    h.treats = addSubAccount(books, *h.everyday, QStringLiteral("Treats"));
    h.cardAlex = addSubAccount(books, *h.rewardsCard, QStringLiteral("Alex"));
    h.cardSam = addSubAccount(books, *h.rewardsCard, QStringLiteral("Sam"));
    h.emergency = addSubAccount(books, *h.savings, QStringLiteral("Emergency"));
    h.holiday = addSubAccount(books, *h.savings, QStringLiteral("Holiday"));
    h.euroHoliday = addSubAccount(books, *h.euroChecking, QStringLiteral("Summer"));
    addHouseholdCategories(books, h);
    addHouseholdPayees(books, h, transactionCount);
    addHouseholdDescriptions(h, transactionCount);
    dataSet.referenceCodes() = QStringList{QStringLiteral("ATM"), QStringLiteral("DD"), QStringLiteral("DEP"),
                                           QStringLiteral("POS"), QStringLiteral("XFER")};

    Dice dice(4242);
    HouseholdDraws draw(h, dice);
    const int firstDay = householdStart.dayNumber();
    const double span = householdEnd.dayNumber() - firstDay + 1;
    for (int t = 0; t < transactionCount; ++t) {
        auto transaction = std::make_unique<TTransaction>();
        transaction->setDate(TDate(firstDay + std::floor(static_cast<double>(t) * span / transactionCount)));
        transaction->setDescription(draw.description());
        fillHouseholdTransaction(books, h, *transaction, dice, draw);
        TTransaction &placed = *transaction;
        books.transactions().placeTransaction(std::move(transaction));
        placed.placeTransItems();
    }

    // What a household keeps besides: imported transactions waiting at the end of the history,
    // the bills that come back, and the patterns of the usual purchases.
    for (int i = 0; i < std::clamp(transactionCount / 5000, 5, 200); ++i) {
        auto pending = std::make_unique<TPendingTransaction>();
        pending->setDate(householdEnd.addDays(-static_cast<int>(dice.below(30))));
        pending->setCreationTime(householdEnd);
        pending->setSource(TTransSource::tsImported);
        fillTypedTransaction(books, h, *pending, dice, draw);
        books.pendingTransactions().placeTransaction(std::move(pending));
    }
    for (int i = 0; i < std::clamp(transactionCount / 10000, 5, 100); ++i) {
        auto schedule = std::make_unique<TTransactionSchedule>();
        fillTypedTransaction(books, h, *schedule, dice, draw);
        schedule->setDescription(schedule->description() + QStringLiteral(" [MMMM] [YYYY]"));
        schedule->setDate(TDate::fromYmd(2026, 1, 1).addDays(static_cast<int>(dice.below(28))));
        schedule->setDescriptionDate(schedule->date());
        schedule->setRepeatFrequency(i % 4 == 3 ? TFrequency::frWeekly : TFrequency::frMonthly);
        books.schedules().placeSchedule(std::move(schedule));
    }
    for (int i = 0; i < std::clamp(transactionCount / 20000, 3, 50); ++i) {
        auto transTemplate = std::make_unique<TTransactionTemplate>();
        fillTypedTransaction(books, h, *transTemplate, dice, draw);
        transTemplate->setName(QStringLiteral("Usual %1").arg(i + 1));
        books.templates().add(std::move(transTemplate));
    }
}

TPasswordRequest BenchFileChoices::requestFilePassword(const TPasswordCheck &check, const QString &)
{
    if (!check(benchPassword()))
        return {};
    return {TPasswordRequestResult::accepted, benchPassword()};
}

TStartupContext startupContext(const QString &file, const QString &folder, Questions &questions, FileChoices &choices)
{
    TStartupContext context;
    context.arguments = {file};
    context.applicationPath = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    context.applicationDataPath = folder + QStringLiteral("/prefs");
    context.instanceFolder = folder;
    context.workArea = QRect(0, 0, 1440, 870);
    context.territory = QLocale::UnitedStates;
    context.now = [] { return TDate::fromYmd(2025, 1, 15); };
    context.questions = &questions;
    context.fileChoices = &choices;
    return context;
}

long peakMemoryMiB()
{
    // The high-water mark of this program's own memory. The system's usage figure would also
    // count the parent's memory that a started process shares until it loads its program.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLong() / 1024; // in kB
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024; // kilobytes on this platform
}

double seconds(const QElapsedTimer &timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e9; }

} // namespace orvella::bench
