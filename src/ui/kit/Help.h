#pragma once

#include <functional>

namespace orvella {

/// Opens the help topic of a help context number. Start-up installs the hook that shows the
/// help file; until one is installed, Help buttons do nothing.
using THelpHook = std::function<void(int helpContext)>;

/// Replaces the hook; an empty hook removes it.
void setHelpHook(THelpHook hook);

/// Asks the hook for the topic of `helpContext`.
void showHelpContext(int helpContext);

} // namespace orvella
