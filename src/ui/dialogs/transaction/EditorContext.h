#pragma once

#include "model/FormatSettings.h"

#include <QString>

namespace orvella {

class Questions;
class TCurrencies;
class TOwnerCreation;

/// What the editor's pages share: the questions, the owner creation, the locale and the
/// program's display formats, and the file's currencies.
struct TEditorContext
{
    Questions &questions;
    TOwnerCreation *creation;
    const TFormatSettings &locale;
    QString currencyMask = QStringLiteral(",0.00;-,0.00");
    QString shortDateFormat = QStringLiteral("M/d/yyyy");
    TCurrencies *currencies = nullptr;
};

} // namespace orvella
