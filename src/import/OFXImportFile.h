#pragma once

#include "ImportFile.h"

#include <QString>

namespace orvella {

/// Reads an OFX or QFX statement into pending transactions of the default account. A plain text
/// scan, not a markup parser: the text is cut after every closing transaction element and each
/// piece is searched for the tags it needs, so SGML without closing tags and XML read alike. It
/// creates no owners, only import mappings, and tells the user nothing: a file it cannot read
/// leaves `goodToGo` false.
class TOFXImportFile : public TImportFile
{
public:
    using TImportFile::TImportFile;

    void prepare() override;

private:
    /// The text after the tag up to the next "<" (the content of a character-data section when
    /// one follows); empty when the tag is absent.
    QString tagValue(const QString &tagName) const;
    /// Opens the piece at its transaction element; answers the element's name.
    QString transactionTag();
    /// False when the piece holds no readable amount or date.
    bool processTransaction();
};

} // namespace orvella
