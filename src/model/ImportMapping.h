#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace orvella {

class TAccount;
class TCategory;
class TPayee;
class TTransItemOwner;

/// A rule that turns a payee name met in an imported statement into the other side of the
/// transaction: a transfer with an account, or a category with an optional payee, and an optional
/// replacement description. Refers to its owners (keeping their mapping counts) and owns nothing.
class TImportMapping
{
public:
    TImportMapping() = default;
    ~TImportMapping();
    TImportMapping(const TImportMapping &) = delete;
    TImportMapping &operator=(const TImportMapping &) = delete;

    TAccount *account() const { return fAccount; }
    void setAccount(TAccount *account);
    /// The position in the file's list, given by the file writer so stored pending transactions
    /// can name their mapping.
    int bindIndex() const { return fBindIndex; }
    void setBindIndex(int index) { fBindIndex = index; }
    TCategory *category() const { return fCategory; }
    void setCategory(TCategory *category);
    const QString &description() const { return fDescription; }
    void setDescription(const QString &description) { fDescription = description; }
    /// The normalised, lower-case key, unique within the file's list.
    const QString &key() const { return fKey; }
    void setKey(const QString &key) { fKey = key; }
    /// Only together with a category.
    TPayee *payee() const { return fPayee; }
    void setPayee(TPayee *payee);

    /// Pending transactions that carry this mapping's items.
    int pendingTransCount() const { return fPendingTransCount; }
    void increasePendingTransCount() { ++fPendingTransCount; }
    void decreasePendingTransCount() { --fPendingTransCount; }

    /// The mapping names the owner as account, category or payee.
    bool refersTo(const TTransItemOwner *owner) const;

private:
    TAccount *fAccount = nullptr;
    int fBindIndex = 0;
    TCategory *fCategory = nullptr;
    QString fDescription;
    QString fKey;
    TPayee *fPayee = nullptr;
    int fPendingTransCount = 0;
};

/// The file's import mappings, owned, in ascending key order.
class TImportMappings
{
public:
    TImportMappings() = default;
    TImportMappings(const TImportMappings &) = delete;
    TImportMappings &operator=(const TImportMappings &) = delete;

    int count() const { return static_cast<int>(fList.size()); }
    TImportMapping *getImportMapping(int index) const { return fList[static_cast<std::size_t>(index)].get(); }
    int indexOf(const TImportMapping *mapping) const;

    /// Appends as it is (the file reader, whose stored list is sorted).
    int add(std::unique_ptr<TImportMapping> importMapping);
    void insert(int index, std::unique_ptr<TImportMapping> importMapping);
    /// Takes the mapping at a position out and hands it back.
    std::unique_ptr<TImportMapping> deleteAt(int index);

    /// The position of an equal key, else where the key would be inserted.
    int indexForName(const QString &name) const;
    /// For a name in key form: the first prefix key that the binary search meets, walked on
    /// through directly following prefix keys; otherwise the insert position. The caller decides
    /// whether the answer is a hit (`isHit`).
    int bestMatchIndexForName(const QString &name) const;
    /// The key at `index` is a prefix of the name or equal to it.
    bool isHit(int index, const QString &name) const;

    /// Inserts in key order; returns the position.
    int place(std::unique_ptr<TImportMapping> importMapping);
    /// Takes the mapping out of the list and hands it back.
    std::unique_ptr<TImportMapping> removeMapping(TImportMapping &importMapping);
    struct Replaced
    {
        int index = -1;                      // where the new mapping stands
        std::unique_ptr<TImportMapping> old; // the mapping taken out
    };
    /// Puts the new mapping in the old one's place, or in its own sorted place when the keys differ.
    Replaced replaceMapping(TImportMapping &oldImportMapping, std::unique_ptr<TImportMapping> newImportMapping);

private:
    std::vector<std::unique_ptr<TImportMapping>> fList;
};

// Normalising payee names into mapping keys, and the text cleaning that imports share.

/// Decodes, once each and in this order, "&gt;", "&#62;", "&amp;", "&#38;", "&apos;", "&#39;",
/// "&quot;" and "&#34;". Other entities stay.
QString decodeEntities(const QString &text);
/// "[" "]" ":" "\" become "(" ")" "." "/".
QString replaceReservedChars(const QString &text);
/// Runs of blanks become one blank.
QString collapseSpaces(const QString &text);
/// `decodeEntities` then `collapseSpaces`, keeping the letter case.
QString cleanText(const QString &text);
/// The key under which a payee name is looked up: lower case, entities decoded, reserved
/// characters replaced, blanks collapsed and " - " reduced to a blank.
QString mappingKeyForName(const QString &name);

} // namespace orvella
