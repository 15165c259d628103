#include "AccountType.h"

#include "NameCompare.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <algorithm>

namespace orvella {

int TAccountTypes::indexOf(const TAccountType *accountType) const
{
    for (int i = 0; i < count(); ++i)
        if (fList[static_cast<std::size_t>(i)].get() == accountType)
            return i;
    return -1;
}

int TAccountTypes::add(std::unique_ptr<TAccountType> accountType)
{
    fList.push_back(std::move(accountType));
    return count() - 1;
}

int TAccountTypes::placeAccountType(std::unique_ptr<TAccountType> accountType)
{
    std::size_t index = 0;
    while (index < fList.size() && compareText(fList[index]->name(), accountType->name()) < 0)
        ++index;
    fList.insert(fList.begin() + static_cast<std::ptrdiff_t>(index), std::move(accountType));
    return static_cast<int>(index);
}

TAccountType *TAccountTypes::getAccountTypeWithName(const QString &name, bool create)
{
    std::size_t index = 0;
    for (; index < fList.size(); ++index) {
        const int c = compareText(name, fList[index]->name());
        if (c == 0)
            return fList[index].get();
        if (c < 0)
            break;
    }
    if (!create)
        return nullptr;
    auto accountType = TAccountType::createWithName(name);
    TAccountType *result = accountType.get();
    fList.insert(fList.begin() + static_cast<std::ptrdiff_t>(index), std::move(accountType));
    return result;
}

bool TAccountTypes::decreaseCountFor(TAccountType *accountType)
{
    accountType->decreaseAccountCount();
    if (accountType->accountCount() > 0)
        return true;
    const int index = indexOf(accountType);
    if (index < 0)
        return false; // not ours to free
    fList.erase(fList.begin() + index);
    return true;
}

void TAccountTypes::dropUnusedTypes()
{
    std::erase_if(fList, [](const auto &accountType) { return accountType->accountCount() == 0; });
}

bool TAccountTypes::loadDefaultAccountTypes(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    QStringList names;
    while (!in.atEnd()) {
        const QString name = in.readLine().trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    if (in.status() != QTextStream::Ok)
        return false;
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return compareText(a, b) < 0; });
    for (const QString &name : names) {
        auto accountType = TAccountType::createWithName(name);
        accountType->setAccountCount(1);
        add(std::move(accountType));
    }
    return true;
}

} // namespace orvella
