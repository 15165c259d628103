#pragma once

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace orvella {

/// A named kind of account and the number of accounts that use it.
class TAccountType
{
public:
    TAccountType() = default;
    explicit TAccountType(const QString &name) : fName(name) {}
    static std::unique_ptr<TAccountType> createWithName(const QString &accountTypeName)
    {
        return std::make_unique<TAccountType>(accountTypeName);
    }

    const QString &name() const { return fName; }
    void setName(const QString &name) { fName = name; }
    /// Users of the type. A full integer: a type still in use must never count as unused.
    int accountCount() const { return fAccountCount; }
    void setAccountCount(int count) { fAccountCount = count; }
    void increaseAccountCount() { ++fAccountCount; }
    void decreaseAccountCount() { --fAccountCount; }

private:
    int fAccountCount = 0;
    QString fName;
};

/// The account types of one data file, in case-insensitive name order.
class TAccountTypes
{
public:
    TAccountTypes() = default;
    TAccountTypes(const TAccountTypes &) = delete;
    TAccountTypes &operator=(const TAccountTypes &) = delete;

    int count() const { return static_cast<int>(fList.size()); }
    TAccountType *getItem(int index) const { return fList[static_cast<std::size_t>(index)].get(); }
    int indexOf(const TAccountType *accountType) const;
    /// Appends as it is.
    int add(std::unique_ptr<TAccountType> accountType);
    /// Inserts before the first type whose name compares greater or equal; returns the position.
    int placeAccountType(std::unique_ptr<TAccountType> accountType);

    /// The type of that name, ignoring case; when there is none and `create` is set, a new type
    /// with count 0 placed in name order, else null.
    TAccountType *getAccountTypeWithName(const QString &name, bool create);

    /// Lowers the type's count; at zero the type leaves the list and is freed. False when the
    /// type fell to zero without being in the list.
    bool decreaseCountFor(TAccountType *accountType);
    /// Frees every type whose count is 0.
    void dropUnusedTypes();
    /// Empties the list and hands every type over, in list order.
    std::vector<std::unique_ptr<TAccountType>> takeAll() { return std::exchange(fList, {}); }

    /// Appends the default types from a text file of one name a line, sorted, each with count 1
    /// so that they are never dropped as unused. False when the file cannot be read.
    bool loadDefaultAccountTypes(const QString &fileName);

private:
    std::vector<std::unique_ptr<TAccountType>> fList;
};

} // namespace orvella
