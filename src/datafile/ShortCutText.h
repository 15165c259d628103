#pragma once

#include <QString>

namespace orvella {

/// The text of a stored key combination: the virtual-key code in the low byte, Shift, Ctrl and
/// Alt in the bits 0x2000, 0x4000 and 0x8000 ("Ctrl+Shift+F5" reads "Shift+Ctrl+F5"). Empty for 0
/// and for a key without a name.
QString shortCutToText(int shortCut);

} // namespace orvella
