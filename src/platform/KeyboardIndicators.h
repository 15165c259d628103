#pragma once

#include <optional>

namespace orvella {

enum class TLockKey { numLock, capsLock };

/// Whether the keyboard's indicator of the lock key is lit, as the desktop reports it; none
/// where the desktop gives no reading (then nothing is shown, rather than a guess).
std::optional<bool> lockKeyState(TLockKey key);

} // namespace orvella
