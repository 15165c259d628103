#pragma once

#include <memory>
#include <vector>

namespace orvella {

class Books;
class Questions;
class TImportMapping;

/// The import operations on the open file's mappings that need no window. They keep no state:
/// each works on the books it is given. The caller marks the file modified when one answers true.
class TImportController
{
public:
    /// Places every mapping of an import into the file's mappings, in key order.
    static void addImportMappings(Books &books, std::vector<std::unique_ptr<TImportMapping>> importMappings);
    /// A new mapping from the mapping dialog; answers its position.
    static int addImportMapping(Books &books, std::unique_ptr<TImportMapping> importMapping);
    /// An edited mapping replaces the old one in the mapping list and in every pending transaction
    /// that carried it; the old one is freed. Pending transactions that the new mapping would make
    /// transfer from and to the same account are unlinked instead, and the user is told how many.
    /// Answers the new mapping's position.
    static int replaceImportMapping(Books &books, Questions &questions, TImportMapping &oldImportMapping,
                                    std::unique_ptr<TImportMapping> newImportMapping);
    /// After the user agrees, removes and frees the mappings; the pending transactions that carried
    /// them keep their items and lose the link. False when the user said no or nothing was chosen.
    static bool deleteImportMappings(Books &books, Questions &questions, const std::vector<TImportMapping *> &selected);
};

} // namespace orvella
