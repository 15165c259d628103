#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvella {

/// Raised by a hash used out of order ("Hash not initialized").
class EHashError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Base of the hashes: Init, any number of Updates, then Final, which writes the digest and
/// burns the state. A hash is not copyable, so its state exists once and is wiped once.
class THash {
public:
    virtual ~THash() = default;
    THash(const THash&) = delete;
    THash& operator=(const THash&) = delete;

    virtual int GetId() const = 0;
    virtual std::string_view GetAlgorithm() const = 0;
    /// Digest size in bits.
    virtual int GetHashSize() const = 0;

    virtual void Init() = 0;
    virtual void Update(std::span<const std::uint8_t> buffer) = 0;
    /// Writes GetHashSize() / 8 bytes to the front of digest and burns the hash.
    virtual void Final(std::span<std::uint8_t> digest) = 0;
    virtual void Burn() = 0;

    /// Feeds the bytes of an 8-bit text, without a terminator.
    void UpdateStr(std::string_view str);

    bool Initialized() const { return fInitialized; }

protected:
    THash() = default;

    bool fInitialized = false;
};

/// Names a hash class, as a cipher keyed from text needs it: a maker of a fresh hash.
using THashClass = std::unique_ptr<THash> (*)();

template <class H>
std::unique_ptr<THash> makeHash()
{
    return std::make_unique<H>();
}

/// The hash class of H, e.g. hashClassOf<THavalHash>.
template <class H>
inline constexpr THashClass hashClassOf = &makeHash<H>;

} // namespace orvella
