#include "ImportMapping.h"

#include "Account.h"
#include "Category.h"
#include "NameCompare.h"
#include "Payee.h"

#include <initializer_list>

namespace orvella {

// ---------------------------------------------------------------------------------------------
// TImportMapping

namespace {

template <typename Owner> void moveReference(Owner *&field, Owner *newOwner)
{
    if (field)
        field->decreaseImportMappingCount();
    field = newOwner;
    if (field)
        field->increaseImportMappingCount();
}

} // namespace

TImportMapping::~TImportMapping()
{
    // Every reference the mapping holds was counted by its write accessor, so every one is
    // released, even on a mapping that names both an account and a category.
    if (fAccount)
        fAccount->decreaseImportMappingCount();
    if (fCategory)
        fCategory->decreaseImportMappingCount();
    if (fPayee)
        fPayee->decreaseImportMappingCount();
}

void TImportMapping::setAccount(TAccount *account)
{
    moveReference(fAccount, account);
}

void TImportMapping::setCategory(TCategory *category)
{
    moveReference(fCategory, category);
}

void TImportMapping::setPayee(TPayee *payee)
{
    moveReference(fPayee, payee);
}

bool TImportMapping::refersTo(const TTransItemOwner *owner) const
{
    return owner != nullptr && (owner == fAccount || owner == fCategory || owner == fPayee);
}

// ---------------------------------------------------------------------------------------------
// TImportMappings

namespace {

/// K is a prefix of N: N begins with K's characters. An empty K never is.
bool isPrefix(const QString &key, const QString &name)
{
    return !key.isEmpty() && name.startsWith(key, Qt::CaseSensitive);
}

} // namespace

int TImportMappings::indexOf(const TImportMapping *mapping) const
{
    for (int i = 0; i < count(); ++i)
        if (fList[static_cast<std::size_t>(i)].get() == mapping)
            return i;
    return -1;
}

int TImportMappings::add(std::unique_ptr<TImportMapping> importMapping)
{
    fList.push_back(std::move(importMapping));
    return count() - 1;
}

void TImportMappings::insert(int index, std::unique_ptr<TImportMapping> importMapping)
{
    fList.insert(fList.begin() + index, std::move(importMapping));
}

std::unique_ptr<TImportMapping> TImportMappings::deleteAt(int index)
{
    auto mapping = std::move(fList[static_cast<std::size_t>(index)]);
    fList.erase(fList.begin() + index);
    return mapping;
}

int TImportMappings::indexForName(const QString &name) const
{
    const QString lowered = name.toLower();
    int lo = 0;
    int hi = count() - 1;
    int mid = 0;
    int c = 0;
    while (lo <= hi) {
        mid = (lo + hi) / 2;
        c = compareStr(getImportMapping(mid)->key(), lowered);
        if (c < 0)
            lo = mid + 1;
        else if (c > 0)
            hi = mid - 1;
        else
            break;
    }
    return c < 0 ? mid + 1 : mid;
}

int TImportMappings::bestMatchIndexForName(const QString &name) const
{
    // Deliberately not a longest-prefix search: the first prefix key the search visits wins,
    // then only directly following prefix keys are walked through.
    int lo = 0;
    int hi = count() - 1;
    int mid = 0;
    int c = 0;
    bool found = false;
    while (lo <= hi) {
        mid = (lo + hi) / 2;
        const QString &key = getImportMapping(mid)->key();
        c = compareStr(key, name);
        if (c < 0) {
            if (isPrefix(key, name)) {
                found = true;
                break;
            }
            lo = mid + 1;
        } else if (c > 0) {
            hi = mid - 1;
        } else {
            break;
        }
    }
    if (found) {
        while (mid + 1 < count() && isPrefix(getImportMapping(mid + 1)->key(), name))
            ++mid;
        return mid;
    }
    return c < 0 ? mid + 1 : mid;
}

bool TImportMappings::isHit(int index, const QString &name) const
{
    if (index < 0 || index >= count())
        return false;
    const QString &key = getImportMapping(index)->key();
    return isPrefix(key, name) || key == name;
}

int TImportMappings::place(std::unique_ptr<TImportMapping> importMapping)
{
    const int index = indexForName(importMapping->key());
    insert(index, std::move(importMapping));
    return index;
}

std::unique_ptr<TImportMapping> TImportMappings::removeMapping(TImportMapping &importMapping)
{
    int index = indexForName(importMapping.key());
    // The search lands on an entry of equal key; make sure it is this very mapping.
    if (index >= count() || getImportMapping(index) != &importMapping)
        index = indexOf(&importMapping);
    if (index < 0)
        return nullptr;
    return deleteAt(index);
}

TImportMappings::Replaced TImportMappings::replaceMapping(TImportMapping &oldImportMapping,
                                                          std::unique_ptr<TImportMapping> newImportMapping)
{
    Replaced result;
    int index = indexForName(oldImportMapping.key());
    if (index >= count() || getImportMapping(index) != &oldImportMapping)
        index = indexOf(&oldImportMapping);
    if (index < 0)
        return result;
    if (compareStr(oldImportMapping.key(), newImportMapping->key()) != 0) {
        result.old = deleteAt(index);
        result.index = place(std::move(newImportMapping));
    } else {
        result.old = std::move(fList[static_cast<std::size_t>(index)]);
        fList[static_cast<std::size_t>(index)] = std::move(newImportMapping);
        result.index = index;
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// Keys

namespace {

struct TTextReplacement
{
    const char16_t *from;
    const char16_t *to;
};

QString replaceAll(const QString &text, std::initializer_list<TTextReplacement> table)
{
    QString result = text;
    for (const TTextReplacement &r : table)
        result.replace(QString::fromUtf16(r.from), QString::fromUtf16(r.to));
    return result;
}

} // namespace

QString decodeEntities(const QString &text)
{
    return replaceAll(text, {{u"&gt;", u">"}, {u"&#62;", u">"}, {u"&amp;", u"&"}, {u"&#38;", u"&"},
                             {u"&apos;", u"'"}, {u"&#39;", u"'"}, {u"&quot;", u"\""}, {u"&#34;", u"\""}});
}

QString replaceReservedChars(const QString &text)
{
    return replaceAll(text, {{u"[", u"("}, {u"]", u")"}, {u":", u"."}, {u"\\", u"/"}});
}

QString collapseSpaces(const QString &text)
{
    QString result = text;
    while (result.contains(QStringLiteral("  ")))
        result.replace(QStringLiteral("  "), QStringLiteral(" "));
    return result;
}

QString cleanText(const QString &text)
{
    return collapseSpaces(decodeEntities(text));
}

QString mappingKeyForName(const QString &name)
{
    QString key = collapseSpaces(replaceReservedChars(decodeEntities(name.toLower())));
    key.replace(QStringLiteral(" - "), QStringLiteral(" "));
    return key;
}

} // namespace orvella
