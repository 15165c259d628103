#pragma once

#include "crypto/BlockCipher.h"

#include <array>
#include <cstdint>

namespace orvella {

namespace aes_hw {
struct Schedule;
}

/// AES (Rijndael with 128-bit blocks) with 128, 192 or 256-bit keys. A key of another size is
/// padded with zero bytes up to the next standard size: up to 135 bits give AES-128, from 200
/// bits AES-256, anything between AES-192.
///
/// Where the processor has AES instructions the cipher runs on them; otherwise, or when they
/// are not allowed, on portable table-driven code. Both give the same results.
class TAesCipher : public TBlockCipher128 {
public:
    TAesCipher() = default;
    ~TAesCipher() override;

    int GetId() const override { return 9; }
    std::string_view GetAlgorithm() const override { return "Rijndael"; }
    int GetMaxKeySize() const override { return 256; }

    void Burn() override;

    /// Checks the published vectors of the three key sizes in both directions.
    static bool SelfTest();

    /// Whether ciphers keyed from now on, in this process, may use the processor's AES
    /// instructions (allowed until this says otherwise).
    static void setHardwareAllowed(bool allowed) noexcept;
    /// Whether the keyed cipher runs on the processor's AES instructions.
    bool usesHardware() const { return hardware; }

protected:
    void ExpandKey(std::span<const std::uint8_t> key, int size) override;
    void encryptBlock(const std::uint8_t* in, std::uint8_t* out) const override;
    void decryptBlock(const std::uint8_t* in, std::uint8_t* out) const override;
    void decryptChained(const std::uint8_t* in, std::uint8_t* out, std::size_t count, const std::uint8_t* before,
                        std::uint8_t* extra) const override;
    void decryptCbcCall(const std::uint8_t* in, std::uint8_t* out, std::size_t size) override;
    void encryptCbcCall(const std::uint8_t* in, std::uint8_t* out, std::size_t size) override;
    void encryptChained(const std::uint8_t* in, std::uint8_t* out, std::size_t count, std::uint8_t* cv) const override;

private:
    void wipeSchedule() noexcept;
    void portableEncrypt(const std::uint8_t* in, std::uint8_t* out) const;
    void portableDecrypt(const std::uint8_t* in, std::uint8_t* out) const;
    /// The key schedule as the processor's instructions take it.
    aes_hw::Schedule hardwareSchedule() const;

    std::uint32_t numrounds = 0; ///< 10, 12 or 14
    bool hardware = false;       ///< keyed for the AES instructions
    /// Encryption round keys, big-endian words; for the AES instructions, the round keys as 16
    /// bytes each in block order instead.
    alignas(16) std::array<std::uint32_t, 60> rk{};
    /// Decryption round keys of the equivalent inverse cipher, laid out like rk.
    alignas(16) std::array<std::uint32_t, 60> drk{};
};

} // namespace orvella
