#pragma once

// AES through the processor's AES instructions (x86 only). Nothing here may run unless
// aes_hw::available() said yes; elsewhere kBuilt is false and the functions do not exist, so
// callers name them only within `if constexpr (aes_hw::kBuilt)`.

#include <cstddef>
#include <cstdint>

namespace orvella::aes_hw {

#if defined(__x86_64__) || defined(__i386__)
inline constexpr bool kBuilt = true;
#else
inline constexpr bool kBuilt = false;
#endif

/// A key schedule as the instructions take it: rounds + 1 round keys of 16 bytes in block byte
/// order, at addresses aligned to 16 bytes. dec holds the keys of the equivalent inverse cipher.
struct Schedule {
    const std::uint8_t* enc;
    const std::uint8_t* dec;
    int rounds;
};

/// Whether this processor has the AES instructions.
bool available() noexcept;

/// SubWord of a key schedule word, without table lookups that depend on the key. The S-box
/// works byte by byte, so the word's byte order does not matter.
std::uint32_t subWord(std::uint32_t w) noexcept;

/// Derives the decryption round keys from the encryption ones (both in the Schedule layout).
void invertSchedule(const std::uint8_t* enc, std::uint8_t* dec, int rounds) noexcept;

/// One block each way; in and out may be the same 16 bytes.
void encryptBlock(const Schedule& s, const std::uint8_t* in, std::uint8_t* out) noexcept;
void decryptBlock(const Schedule& s, const std::uint8_t* in, std::uint8_t* out) noexcept;

/// CBC decryption of count whole blocks from in to out (the same buffer or apart) that follow
/// the cipher block before; extra, when given and count is not 0, is encrypted in place
/// alongside the last of them.
void decryptChained(const Schedule& s, const std::uint8_t* in, std::uint8_t* out, std::size_t count,
                    const std::uint8_t* before, std::uint8_t* extra) noexcept;

/// CBC decryption of size bytes from in to out (the same buffer or apart) from the chaining value
/// cv, with a tail as TBlockCipher128 takes one: cv ends as the last cipher block, encrypted once
/// more when a tail follows it, and the tail is the input combined with it.
void decryptCbc(const Schedule& s, const std::uint8_t* in, std::uint8_t* out, std::size_t size, std::uint8_t* cv) noexcept;

/// CBC encryption of size bytes from the chaining value cv, with a tail as decryptCbc takes one.
void encryptCbc(const Schedule& s, const std::uint8_t* in, std::uint8_t* out, std::size_t size, std::uint8_t* cv) noexcept;

/// CBC encryption of count whole blocks from the chaining value cv, which ends as the last
/// cipher block.
void encryptChained(const Schedule& s, const std::uint8_t* in, std::uint8_t* out, std::size_t count,
                    std::uint8_t* cv) noexcept;

} // namespace orvella::aes_hw
