#include "ImportController.h"

#include "model/Books.h"
#include "model/Questions.h"

namespace orvella {

void TImportController::addImportMappings(Books &books, std::vector<std::unique_ptr<TImportMapping>> importMappings)
{
    for (std::unique_ptr<TImportMapping> &mapping : importMappings)
        books.importMappings().place(std::move(mapping));
}

int TImportController::addImportMapping(Books &books, std::unique_ptr<TImportMapping> importMapping)
{
    return books.importMappings().place(std::move(importMapping));
}

int TImportController::replaceImportMapping(Books &books, Questions &questions, TImportMapping &oldImportMapping,
                                            std::unique_ptr<TImportMapping> newImportMapping)
{
    const int before = oldImportMapping.pendingTransCount();
    TImportMapping &newMapping = *newImportMapping;
    const int index = books.replaceImportMapping(oldImportMapping, std::move(newImportMapping)); // frees the old one
    const int unlinked = before - newMapping.pendingTransCount();
    if (unlinked > 0) {
        questions.inform(QString::number(unlinked) + QStringLiteral(" imported transaction")
                         + (unlinked > 1 ? QStringLiteral("s have") : QStringLiteral(" has"))
                         + QStringLiteral(" been unlinked from\nthe current import mapping to prevent a self\n"
                                          "transfer condition where an amount would be\n"
                                          "transferred from and to the same account."));
    }
    return index;
}

bool TImportController::deleteImportMappings(Books &books, Questions &questions, const std::vector<TImportMapping *> &selected)
{
    if (selected.empty())
        return false;
    if (!questions.confirm(selected.size() == 1 ? QStringLiteral("Delete import mapping selected?")
                                                : QStringLiteral("Delete import mappings selected?")))
        return false;
    for (TImportMapping *mapping : selected) {
        std::unique_ptr<TImportMapping> removed = books.importMappings().removeMapping(*mapping);
        books.pendingTransactions().removeMapping(*mapping);
    }
    return true;
}

} // namespace orvella
