#pragma once

#include "crypto/Cipher.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace orvella {

/// A cipher over fixed-size blocks, keyed through the concrete cipher's key schedule.
class TBlockCipher : public TCipher {
public:
    /// Block size in bits.
    virtual int GetBlockSize() const = 0;

protected:
    /// Builds the key schedule from the first size bits of key (size already checked).
    virtual void ExpandKey(std::span<const std::uint8_t> key, int size) = 0;
};

using TCipherBlock = std::array<std::uint8_t, 16>;

/// A block cipher over 128-bit blocks with its chaining modes.
///
/// The modes add no padding: the output has the length of the input. Whole blocks go first;
/// a trailing part of t < 16 bytes is combined with the first t bytes of E(CV), and CV keeps
/// that encrypted value. CV runs on from call to call and is only put back to IV by Reset, so
/// data encrypted by a sequence of calls decrypts only through calls of the same sizes in the
/// same order. Input and output may be the same buffer.
class TBlockCipher128 : public TBlockCipher {
public:
    ~TBlockCipher128() override;

    int GetBlockSize() const final { return 128; }

    /// Without initVector, IV is the encryption of 16 zero bytes under the new key.
    void Init(std::span<const std::uint8_t> key, int size, std::span<const std::uint8_t> initVector) override;
    /// Forgets the key; IV and CV are overwritten with $FF bytes.
    void Burn() override;
    void Reset() override;

    void EncryptECB(std::span<const std::uint8_t, 16> indata, std::span<std::uint8_t, 16> outdata) const;
    void DecryptECB(std::span<const std::uint8_t, 16> indata, std::span<std::uint8_t, 16> outdata) const;

    /// Decrypts in the cipher's mode, which is always CBC.
    void Decrypt(std::span<const std::uint8_t> indata, std::span<std::uint8_t> outdata) { DecryptCBC(indata, outdata); }

    void EncryptCBC(std::span<const std::uint8_t> indata, std::span<std::uint8_t> outdata);
    /// A call of several MiB is decrypted in chunks on several threads.
    void DecryptCBC(std::span<const std::uint8_t> indata, std::span<std::uint8_t> outdata);
    /// Cipher feedback over whole blocks.
    void DecryptCFBblock(std::span<const std::uint8_t> indata, std::span<std::uint8_t> outdata);
    void DecryptOFB(std::span<const std::uint8_t> indata, std::span<std::uint8_t> outdata);
    /// Counter mode: CV is the counter, a 128-bit big-endian number that wraps to zero.
    void DecryptCTR(std::span<const std::uint8_t> indata, std::span<std::uint8_t> outdata);

protected:
    TBlockCipher128();

    /// One block through the key schedule; in and out may be the same 16 bytes.
    virtual void encryptBlock(const std::uint8_t* in, std::uint8_t* out) const = 0;
    virtual void decryptBlock(const std::uint8_t* in, std::uint8_t* out) const = 0;
    /// Decrypts count independent blocks (no chaining) from in to out, which are the same buffer
    /// or apart, and encrypts the 16 bytes at extra in place when it is given. A cipher that can
    /// work on several blocks at once does so here. Runs on several threads at once for one
    /// object, so it may only read the cipher's state.
    virtual void decryptBlocks(const std::uint8_t* in, std::uint8_t* out, std::size_t count, std::uint8_t* extra) const;
    /// CBC encryption of count whole blocks from the chaining value cv, which ends as the last
    /// cipher block; in and out may be the same buffer.
    virtual void encryptChained(const std::uint8_t* in, std::uint8_t* out, std::size_t count, std::uint8_t* cv) const;
    /// CBC encryption of a call, tail and all, from CV. A cipher that can do it all in one go
    /// does so here.
    virtual void encryptCbcCall(const std::uint8_t* in, std::uint8_t* out, std::size_t size);
    /// CBC decryption of a call too small for threads, tail and all, from CV. A cipher that can
    /// do it all in one go does so here.
    virtual void decryptCbcCall(const std::uint8_t* in, std::uint8_t* out, std::size_t size);
    /// CBC decryption of count whole blocks that follow the cipher block before; extra as for
    /// decryptBlocks. Runs on several threads at once like decryptBlocks. A cipher that can chain
    /// the blocks itself without copying them does so here.
    virtual void decryptChained(const std::uint8_t* in, std::uint8_t* out, std::size_t count, const std::uint8_t* before,
                                std::uint8_t* extra) const;

    TCipherBlock IV; ///< the initial vector
    TCipherBlock CV; ///< the chaining value carried from call to call

private:
    void checkInitialized() const;
    void checkBuffers(std::span<const std::uint8_t> indata, std::span<std::uint8_t> outdata) const;
    /// The tail rule shared by every mode: CV := E(CV), output := input xor the first bytes of CV.
    void processTail(const std::uint8_t* in, std::uint8_t* out, std::size_t size);
    void combineTail(const std::uint8_t* in, std::uint8_t* out, std::size_t size) const;
    /// decryptChained from CV in chunks on several threads, each chunk from the cipher block before it.
    void decryptThreaded(const std::uint8_t* in, std::uint8_t* out, std::size_t count, std::uint8_t* extra) const;
};

} // namespace orvella
