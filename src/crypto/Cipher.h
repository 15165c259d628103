#pragma once

#include "crypto/Hash.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

namespace orvella {

/// Raised when a cipher cannot be keyed.
class ECipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Raised by a block cipher used without a key ("Cipher not initialized").
class EBlockCipherError : public ECipherError {
public:
    using ECipherError::ECipherError;
};

/// Base of the ciphers. A cipher is not copyable, so its key material exists once and is wiped
/// once, when it is burnt or destroyed.
class TCipher {
public:
    virtual ~TCipher() = default;
    TCipher(const TCipher&) = delete;
    TCipher& operator=(const TCipher&) = delete;

    virtual int GetId() const = 0;
    virtual std::string_view GetAlgorithm() const = 0;
    /// Largest key in bits.
    virtual int GetMaxKeySize() const = 0;

    /// Keys the cipher with the first size bits of key (size in bits: above 0, a multiple of 4,
    /// at most GetMaxKeySize, and within key). An empty initVector asks for the cipher's own
    /// initial vector, derived from the key.
    virtual void Init(std::span<const std::uint8_t> key, int size, std::span<const std::uint8_t> initVector) = 0;

    /// Keys the cipher with the digest of the bytes of an 8-bit text under a fresh hash of class
    /// hashType, as large a key as both allow, and no initial vector.
    void InitStr(std::string_view key, THashClass hashType);

    /// Forgets the key.
    virtual void Burn() { fInitialized = false; }
    /// Restarts the chaining from the initial vector.
    virtual void Reset() = 0;

    bool Initialized() const { return fInitialized; }

protected:
    TCipher() = default;

    bool fInitialized = false;
};

} // namespace orvella
