#include "QIFImportFile.h"

#include "model/Books.h"
#include "model/CommonUnit.h"
#include "model/Currency.h"
#include "model/NameCompare.h"
#include "model/Questions.h"
#include "model/TransItem.h"

#include <QDate>

#include <limits>

namespace orvella {

const QString TQIFImportFile::dateFormatYMD = QStringLiteral("Year, Month, Day");
const QString TQIFImportFile::dateFormatMDY = QStringLiteral("Month, Day, Year");
const QString TQIFImportFile::dateFormatDMY = QStringLiteral("Day, Month, Year");

namespace {

/// Blanks and control characters off both ends.
QString trimControls(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start].unicode() <= u' ')
        ++start;
    while (end > start && text[end - 1].unicode() <= u' ')
        --end;
    return text.mid(start, end - start);
}

/// The next run of digits from `pos` on, after whatever is not a digit; `fallback` when no digit
/// is left.
int nextDateNumber(const QString &text, qsizetype &pos, int fallback)
{
    while (pos < text.size() && !(text[pos] >= u'0' && text[pos] <= u'9'))
        ++pos;
    if (pos >= text.size())
        return fallback;
    const qsizetype start = pos;
    long long value = 0;
    while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
        value = value * 10 + (text[pos].unicode() - u'0');
        if (value > std::numeric_limits<int>::max())
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value")
                                    .arg(text.mid(start, 12) + QStringLiteral("..."))
                                    .toStdString());
        ++pos;
    }
    return static_cast<int>(value);
}

/// The books hold dates of the years 1 to 9999.
bool isBooksDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && QDate::isValid(year, month, day);
}

} // namespace

const QString &TQIFImportFile::dateFormatForShortDateFormat(const QString &shortDateFormat)
{
    const QChar first = shortDateFormat.isEmpty() ? QChar() : shortDateFormat[0].toUpper();
    if (first == u'M')
        return dateFormatMDY;
    if (first == u'D')
        return dateFormatDMY;
    return dateFormatYMD;
}

int TQIFImportFile::detectQIFDateFormat(const QStringList &lines, QString &sample)
{
    sample.clear();
    bool found = false;
    bool skip = false; // the next record is a list entry whose "D" line is no date
    for (const QString &line : lines) {
        if (line == QLatin1String("!Account") || line == QLatin1String("!Type:Cat") || line == QLatin1String("!Type:Class")) {
            skip = true;
        } else if (line == QLatin1String("^")) {
            skip = false;
        } else if (line.startsWith(u'D') && !skip) {
            found = true;
            sample = line.mid(1);
            // The runs of digits of the line; a run that is missing counts as 0.
            qsizetype pos = 0;
            auto next = [&]() {
                while (pos < sample.size() && !(sample[pos] >= u'0' && sample[pos] <= u'9'))
                    ++pos;
                long long value = 0;
                for (; pos < sample.size() && sample[pos] >= u'0' && sample[pos] <= u'9'; ++pos)
                    value = std::min(value * 10 + (sample[pos].unicode() - u'0'), 1'000'000'000LL);
                return value;
            };
            const long long a = next();
            const long long b = next();
            if (sample.contains(u'\'')) {
                if (a > 12)
                    return 2;
                if (b > 12)
                    return 1;
                continue;
            }
            const long long c = next();
            if (a > 31)
                return 0;
            if (c > 31) {
                if (a > 12)
                    return 2;
                if (b > 12)
                    return 1;
            }
        }
    }
    return found ? -1 : 0;
}

TQIFImportFile::TQIFImportFile(Books &books, Questions &questions) : TImportFile(books), fQuestions(questions) {}

TQIFImportFile::~TQIFImportFile() = default;

void TQIFImportFile::prepare()
{
    showStatus(QStringLiteral("Verifying import file..."));
    fGoodToGo = true;
    resetRecord();
    try {
        for (const QString &line : std::as_const(fStringList)) {
            if (!fGoodToGo)
                break;
            fImportLine = line;
            processLine();
        }
    } catch (const std::exception &e) {
        fQuestions.inform(QStringLiteral("QIF file error: ") + QString::fromStdString(e.what()));
        fGoodToGo = false;
    }
    showStatus(QString());
}

void TQIFImportFile::resetRecord()
{
    fTransDate = fToday;
    fTransAmount = Money();
    fTransCleared = false;
    fTransReference.clear();
    fAccountTypeName.clear();
    fName.clear();
    fPayeeName.clear();
    fTransDesc.clear();
    fPayee = nullptr;
    fPayeeAmount = Money();
    fUnassignedAmount = Money();
    fLWorkItem = nullptr;
    fWorkItem = nullptr;
    fImportMapping = nullptr;
}

void TQIFImportFile::processLine()
{
    const QString line = trimControls(fImportLine);
    if (line.isEmpty())
        return;
    fCode = line[0];
    const QString value = line.mid(1);
    if (fCode == u'!') {
        fTypeAccount = fTypeCat = fTypeTrans = false;
        if (value.startsWith(QLatin1String("Type:"))) {
            const QString type = value.mid(5);
            if (type == QLatin1String("Cat"))
                fTypeCat = true;
            else if (type == QLatin1String("Bank") || type == QLatin1String("Cash") || type == QLatin1String("CCard")
                     || type == QLatin1String("Oth A") || type == QLatin1String("Oth L"))
                fTypeTrans = true;
        } else if (value == QLatin1String("Account")) {
            fTypeAccount = true;
        }
        return;
    }
    if (fTypeCat)
        processCategoryLine(value);
    else if (fTypeAccount)
        processAccountLine(value);
    else if (fTypeTrans)
        processTransactionLine(value);
}

void TQIFImportFile::processAccountLine(const QString &value)
{
    switch (fCode.unicode()) {
    case u'N':
        fName = value;
        break;
    case u'T':
        fAccountTypeName = value;
        break;
    case u'D':
        fDescription = value;
        break;
    case u'L': {
        Money amount;
        if (qifAmount(value, amount)) {
            const std::int64_t units = amount.raw() / Money::scale;
            fMinBalance = static_cast<int>(std::clamp<std::int64_t>(units, std::numeric_limits<int>::min(),
                                                                    std::numeric_limits<int>::max()));
        }
        break;
    }
    case u'^':
        // A record without a name keeps the account that was in use.
        if (TAccount *account = accountByName(fName))
            fDefaultAccount = account;
        fName.clear();
        fAccountTypeName.clear();
        fDescription.clear();
        fMinBalance = 0;
        break;
    default:
        break;
    }
}

void TQIFImportFile::processCategoryLine(const QString &value)
{
    switch (fCode.unicode()) {
    case u'N':
        fName = value;
        break;
    case u'D':
        fDescription = value;
        break;
    case u'I':
        fCategoryType = TCategoryType::ctIncome;
        break;
    case u'^':
        categoryByPath(fName);
        fCategoryType = TCategoryType::ctExpense;
        fDescription.clear();
        break;
    default:
        break;
    }
}

void TQIFImportFile::processTransactionLine(const QString &value)
{
    switch (fCode.unicode()) {
    case u'D': {
        TDate date;
        if (qifDate(value, date))
            fTransDate = date;
        break;
    }
    case u'T':
    case u'U': {
        Money amount;
        qifAmount(value, amount);
        fTransAmount = amount;
        fPayeeAmount = -fTransAmount;
        fUnassignedAmount = fPayeeAmount;
        break;
    }
    case u'C':
        if (value == QLatin1String("X") || value == QLatin1String("R"))
            fTransCleared = true;
        break;
    case u'N':
        fTransReference = value;
        break;
    case u'P':
        fPayeeName = value;
        break;
    case u'M':
        fTransDesc = cleanText(value);
        break;
    case u'L':
        fLWorkItem = addWorkItem(value);
        break;
    case u'S':
        // The split of the record's "L" line takes the first "S" line, whatever that line names.
        if (fLWorkItem) {
            fWorkItem = fLWorkItem;
            fLWorkItem = nullptr;
        } else {
            fWorkItem = addWorkItem(value);
        }
        break;
    case u'$':
        applySplitAmount(value);
        break;
    case u'^':
        applyPayee();
        addPendingTransaction();
        resetRecord();
        break;
    default:
        break;
    }
}

bool TQIFImportFile::qifDate(const QString &text, TDate &date)
{
    const QDate today = fToday.toQDate();
    const QChar order = fDateFormat.isEmpty() ? QChar() : fDateFormat[0];
    qsizetype pos = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    if (order == u'Y') {
        year = nextDateNumber(text, pos, today.year());
        month = nextDateNumber(text, pos, today.month());
        day = nextDateNumber(text, pos, today.day());
    } else if (order == u'M') {
        month = nextDateNumber(text, pos, today.month());
        day = nextDateNumber(text, pos, today.day());
        year = nextDateNumber(text, pos, today.year());
    } else {
        day = nextDateNumber(text, pos, today.day());
        month = nextDateNumber(text, pos, today.month());
        year = nextDateNumber(text, pos, today.year());
    }
    if (year < 100) {
        year += 2000;
        if (year > today.year())
            year -= 100;
    }
    if (!isBooksDate(year, month, day)) {
        fQuestions.inform(QStringLiteral("Year %1, month %2, day %3 is not a valid date").arg(year).arg(month).arg(day)
                          + QStringLiteral(".\n\nDate '") + text
                          + QStringLiteral("' found in QIF file does not match the date format selected (") + fDateFormat
                          + QStringLiteral(")."));
        fDateFormatError = true;
        fGoodToGo = false;
        return false;
    }
    date = TDate::fromYmd(year, month, day);
    return true;
}

bool TQIFImportFile::qifAmount(const QString &text, Money &amount)
{
    try {
        amount = strToAmount(text, fFormatSettings);
        return true;
    } catch (const EConvertError &e) {
        fQuestions.inform(QString::fromStdString(e.what())
                          + QStringLiteral("\n\nNumbers in QIF file do not match their format as set in the Windows "
                                           "Regional Settings.\n\nImport process aborted."));
        fGoodToGo = false;
        amount = Money();
        return false;
    }
}

bool TQIFImportFile::isNewOwner(const TTransItemOwner *owner) const
{
    return fCreated.count(owner) > 0;
}

TAccount *TQIFImportFile::accountByName(const QString &rawName)
{
    const QString name = importedOwnerName(rawName);
    if (name.isEmpty())
        return nullptr;
    if (auto *account = static_cast<TAccount *>(fBooks.accounts().itemByName(name)))
        return account;
    if (auto *account = static_cast<TAccount *>(fNewAccounts.itemByName(name)))
        return account;

    auto account = std::make_unique<TAccount>(fBooks);
    account->setName(name);
    account->setMinBalance(fMinBalance);
    QString typeName = fAccountTypeName.trimmed();
    if (typeName.isEmpty())
        typeName = fTransAmount > Money() ? QStringLiteral("Other Liability") : QStringLiteral("Other Asset");
    account->setAccountType(accountTypeByName(typeName), fNewAccountTypes);
    account->setCcy(fBooks.localCurrency());
    account->setReconcilable(true);
    account->setNotes(cleanText(fDescription));
    account->setOpeningBalanceDate(fToday);
    TAccount *result = account.get();
    fCreated.insert(result);
    fNewAccounts.placeitem(std::move(account));
    return result;
}

TAccountType *TQIFImportFile::accountTypeByName(const QString &name)
{
    if (TAccountType *type = fBooks.accountTypes().getAccountTypeWithName(name, false))
        return type;
    return fNewAccountTypes.getAccountTypeWithName(name, true);
}

TCategory *TQIFImportFile::categoryByPath(const QString &path)
{
    // The levels of the path; a level with nothing in it names no category.
    std::vector<QString> segments;
    for (const QString &part : path.split(u':')) {
        const QString segment = importedOwnerName(part);
        if (!segment.isEmpty())
            segments.push_back(segment);
    }
    if (segments.empty())
        return nullptr;

    const std::size_t n = segments.size();
    std::size_t k = 0;
    TCategory *existing = nullptr; // the deepest level found among the file's categories
    const TCategories *level = &fBooks.categories();
    for (; k < n; ++k) {
        auto *category = static_cast<TCategory *>(level->itemByName(segments[k]));
        if (!category)
            break;
        existing = category;
        level = &category->categories();
    }
    TCategory *created = nullptr; // the deepest level found among this import's categories
    if (k < n) {
        for (int i = 0; i < fNewCategories.count(); ++i) {
            TCategory *category = fNewCategories.getCategoryAtIndex(i);
            if (category->parentCategory() == existing && sameText(category->name(), segments[k])) {
                created = category;
                break;
            }
        }
        if (created) {
            for (++k; k < n; ++k) {
                auto *category = static_cast<TCategory *>(created->categories().itemByName(segments[k]));
                if (!category)
                    break;
                created = category;
            }
        }
    }

    TCategory *found = created ? created : existing;
    if (k < n) {
        TCategoryType type = fCategoryType;
        if (fTypeTrans) {
            if (found)
                type = found->categoryType();
            else
                type = fTransAmount >= Money() ? TCategoryType::ctIncome : TCategoryType::ctExpense;
        }
        for (; k < n; ++k) {
            auto category = std::make_unique<TCategory>(fBooks);
            category->setName(segments[k]);
            category->setCategoryType(type);
            category->setGroupType(type);
            category->setParentCategory(found);
            const bool last = k + 1 == n;
            category->setIsGroup(!last);
            if (last)
                category->setNotes(cleanText(fDescription));
            TCategory *placed = category.get();
            fCreated.insert(placed);
            if (found && isNewOwner(found))
                found->categories().placeitem(std::move(category));
            else
                fNewCategories.placeitem(std::move(category));
            found = placed;
        }
    }
    if (fTypeTrans && found->isGroup())
        return fDefaultCategory;
    return found;
}

void TQIFImportFile::setCategoryTreeType(TCategory &category, TCategoryType type)
{
    category.setCategoryType(type);
    category.setGroupType(type);
    for (int i = 0; i < category.categories().count(); ++i)
        setCategoryTreeType(*category.categories().getCategoryAtIndex(i), type);
}

TPayee *TQIFImportFile::payeeByName(const QString &rawName)
{
    const QString name = replaceReservedChars(collapseSpaces(decodeEntities(rawName))).left(maxNameLength).trimmed();
    if (name.isEmpty())
        return nullptr;
    if (auto *payee = static_cast<TPayee *>(fBooks.payees().itemByName(name)))
        return payee;
    if (auto *payee = static_cast<TPayee *>(fNewPayees.itemByName(name)))
        return payee;
    auto payee = std::make_unique<TPayee>(fBooks);
    payee->setName(name);
    TPayee *result = payee.get();
    fCreated.insert(result);
    fNewPayees.placeitem(std::move(payee));
    return result;
}

void TQIFImportFile::applyPayee()
{
    if (fPayeeName.isEmpty())
        return;
    if (fItemList.empty()) {
        QString description = cleanText(fPayeeName);
        if (!fTransDesc.isEmpty())
            description += QStringLiteral("; ") + fTransDesc;
        fTransDesc = description;
        selectImportMapping(fPayeeName);
    } else {
        fPayee = payeeByName(fPayeeName);
    }
}

TWorkItem *TQIFImportFile::addWorkItem(const QString &value)
{
    TTransItemOwner *owner = nullptr;
    if (value.startsWith(u'['))
        owner = accountByName(value.mid(1, value.size() - 2));
    else if (!value.isEmpty())
        owner = categoryByPath(value);
    if (!owner) // nothing named: "L", "L[]", "L:"
        owner = fDefaultCategory;
    fItemList.push_back(std::make_unique<TWorkItem>(owner, fUnassignedAmount));
    return fItemList.back().get();
}

void TQIFImportFile::applySplitAmount(const QString &value)
{
    if (!fWorkItem)
        return;
    Money amount;
    if (!qifAmount(value, amount))
        return;
    fWorkItem->setAmount(amount);
    fUnassignedAmount -= amount;
    TTransItemOwner *owner = fWorkItem->owner();
    const bool inflow = amount >= Money();
    if (owner->ownerType() == TItemOwnerType::otAccount) {
        fPayeeAmount -= amount;
        if (isNewOwner(owner)) {
            auto *account = static_cast<TAccount *>(owner);
            TAccountType *type = accountTypeByName(inflow ? QStringLiteral("Other Asset") : QStringLiteral("Other Liability"));
            // A type of this import that no account uses any more is dropped; one of the file
            // only lowers its count.
            TAccountTypes notOurs;
            const bool ours = fNewAccountTypes.indexOf(account->accountType()) >= 0;
            account->setAccountType(type, ours ? fNewAccountTypes : notOurs);
        }
    } else if (owner->ownerType() == TItemOwnerType::otCategory && isNewOwner(owner)) {
        auto *top = static_cast<TCategory *>(owner);
        while (top->parentCategory() && isNewOwner(top->parentCategory()))
            top = top->parentCategory();
        if (!top->parentCategory())
            setCategoryTreeType(*top, inflow ? TCategoryType::ctExpense : TCategoryType::ctIncome);
    }
}

void TQIFImportFile::addWorkTransItem(const TWorkItem &workItem, TPendingTransaction &transaction)
{
    TTransItemOwner &owner = *workItem.owner();
    std::unique_ptr<TTransItem> item = newTransItemFor(owner);
    item->setOwner(&owner);
    if (owner.ccy() == transaction.ccy()) {
        item->setAmount(workItem.amount());
    } else {
        auto token = TExchangeToken::createWith(getExchangeRate(fDefaultAccount->ccy(), owner.ccy(), fBooks.localCurrency()),
                                                workItem.amount());
        item->setAmount(token->amountInOwnerCcy(fBooks.currencyDecimals()));
        item->setExchangeToken(std::move(token));
    }
    const bool isPayee = owner.ownerType() == TItemOwnerType::otPayee;
    if (isPayee || workItem.amount() >= Money()) {
        TTransItem *added = item.get();
        transaction.addTransItem(std::move(item));
        if (isPayee)
            transaction.setPayeeTransItem(added);
        return;
    }
    // Outflows stand before the inflows, after the outflows already there.
    int index = 0;
    while (index < transaction.transItemCount() && transaction.getTransItem(index)->amount() < Money())
        ++index;
    transaction.insertTransItemAtIndex(std::move(item), index);
}

void TQIFImportFile::mergeWorkItem(TTransItem &item, const TWorkItem &workItem)
{
    if (TExchangeToken *token = item.exchangeToken()) {
        token->setAmountInTransCcy(token->amountInTransCcy() + workItem.amount());
        item.setAmount(token->amountInOwnerCcy(fBooks.currencyDecimals()));
    } else {
        item.setAmount(item.amount() + workItem.amount());
    }
}

void TQIFImportFile::addPendingTransaction()
{
    if (fItemList.empty()) {
        TImportFile::addPendingTransaction();
        return;
    }
    std::unique_ptr<TPendingTransaction> transaction = createPendingTransaction();
    if (!fTransAmount.isZero())
        transaction->addTransItem(createAccountTransItem());
    std::vector<std::unique_ptr<TWorkItem>> workItems = std::exchange(fItemList, {});
    fLWorkItem = fWorkItem = nullptr;
    for (const auto &workItem : workItems) {
        if (workItem->owner() == fDefaultAccount)
            continue; // a transfer from and to the same account
        if (TTransItem *item = transaction->transItemForOwner(workItem->owner()))
            mergeWorkItem(*item, *workItem);
        else
            addWorkTransItem(*workItem, *transaction);
    }
    if (transaction->transItemCount() == 1)
        addWorkTransItem(TWorkItem(fDefaultCategory, -fTransAmount), *transaction);
    if (fPayee)
        addWorkTransItem(TWorkItem(fPayee, fPayeeAmount), *transaction);
    for (int i = 0; i < transaction->transItemCount(); ++i)
        transaction->getTransItem(i)->setIndex(i);
    appendPendingTransaction(std::move(transaction));
}

} // namespace orvella
