#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace orvella {

/// Overwrites size bytes at data with value through volatile stores, so that the compiler
/// cannot drop the writes as dead even when the memory is released right after.
void secureFill(void* data, std::size_t size, std::uint8_t value) noexcept;

/// Overwrites size bytes at data with zeros; see secureFill.
inline void secureZero(void* data, std::size_t size) noexcept
{
    secureFill(data, size, 0);
}

template <class T, std::size_t N>
void secureZero(std::array<T, N>& data) noexcept
{
    secureFill(data.data(), sizeof(T) * N, 0);
}

} // namespace orvella
