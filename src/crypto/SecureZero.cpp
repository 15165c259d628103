#include "crypto/SecureZero.h"

#include <atomic>

namespace orvella {

void secureFill(void* data, std::size_t size, std::uint8_t value) noexcept
{
    volatile std::uint8_t* bytes = static_cast<volatile std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = value;
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

} // namespace orvella
