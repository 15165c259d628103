#pragma once

// The byte layer of the data file: little-endian primitives, the ten-byte extended float, the
// two kinds of text, and the records that pass through the file cipher one piece at a time.

#include "model/CompactText.h"
#include "model/Date.h"
#include "model/Money.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace orvella {

class TFileSource;
class TSharedTexts;

/// The stored bytes are not a whole, consistent data file: too short, or a count, index, kind
/// or value that the books cannot hold. The load then offers the recovery copy.
class EDataFileDamage : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// The cipher of an encrypted file as the codec sees it: every record and every text is one
/// call of its own size, and the chaining runs on from call to call in file order.
class TPieceCipher
{
public:
    virtual ~TPieceCipher() = default;
    virtual void encryptPiece(std::uint8_t *data, std::size_t size) = 0;
    virtual void decryptPiece(std::uint8_t *data, std::size_t size) = 0;
};

// The ten-byte extended float: 64-bit mantissa with its integer bit, 15-bit biased exponent
// and the sign in the top bit of the last byte.
void encodeExtended(Extended value, std::uint8_t *bytes);
Extended decodeExtended(const std::uint8_t *bytes);
/// False for the infinities and the not-a-numbers.
bool isFiniteExtended(const std::uint8_t *bytes);

/// One fixed-size record being read: the bytes already decrypted; every read is at an offset
/// that the record layout fixes. Values that the books cannot hold raise `EDataFileDamage`.
class TRecordView
{
public:
    TRecordView(const std::uint8_t *data, int size) : fData(data), fSize(size) {}

    std::int32_t int32At(int offset) const;
    std::int16_t int16At(int offset) const;
    std::uint16_t wordAt(int offset) const;
    std::uint8_t byteAt(int offset) const;
    bool booleanAt(int offset) const { return byteAt(offset) != 0; }
    Money currencyAt(int offset) const;
    /// A date; damage when it is not finite or beyond the calendar of the books.
    TDate dateAt(int offset) const;
    /// A rate; damage when it is not a finite number.
    Extended extendedAt(int offset) const;
    /// A four- or eight-byte float of the older files; damage when it is not a finite number.
    Extended singleAt(int offset) const;
    Extended doubleAt(int offset) const;
    /// A short string of at most `maxLength` characters; damage when its length byte is more.
    QString shortStringAt(int offset, int maxLength) const;

private:
    const std::uint8_t *at(int offset, int width) const;
    const std::uint8_t *fData;
    int fSize;
};

/// The file could not be read to its end: the system failed, or the file changed while it was
/// read. Not damage: the book on disk may well be whole.
class EFileReadFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// The file grew past the size that may be opened while it was read.
class EFileTooLarge : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Reads a data file from memory or straight from the file, a window at a time. Every read is
/// bounds-checked: a file that ends early is damage, never a record left half as it was.
/// Records and texts are decrypted where they lie, so the file's bytes are never copied.
///
/// A record's view, and the pointer `readPlain` gives, stay valid while the next megabyte is
/// read: the window is refilled into a second buffer, and the one before is kept until then.
class TFileReader
{
public:
    /// A file held whole in memory.
    explicit TFileReader(QByteArray bytes);
    /// A file read from `source` as the reading goes; the source must stay open meanwhile.
    explicit TFileReader(TFileSource &source);
    ~TFileReader();
    TFileReader(const TFileReader &) = delete;
    TFileReader &operator=(const TFileReader &) = delete;

    /// From here on records and text bytes are decrypted; nullptr switches decryption off.
    void setCipher(TPieceCipher *cipher) { fCipher = cipher; }

    /// Plain bytes that never pass through the cipher (version, header, digest, kind bytes).
    const std::uint8_t *readPlain(int size);
    std::int32_t readPlainInt32();
    std::uint8_t readPlainByte();
    /// One record of exactly `size` bytes, decrypted as one piece.
    TRecordView readRecord(int size);
    /// A text: its plain length word, then that many bytes of UTF-8 as one piece.
    QString readString();
    /// As readString, but a text met before comes back as the same shared text: descriptions
    /// repeat, and each copy would cost its own memory.
    TSharedText readSharedText();
    /// `size` bytes decrypted as one piece (the texts of the older files, whose lengths stand
    /// elsewhere).
    QByteArray readBytes(int size);

    /// True when every byte of the file has been read.
    bool atEnd();
    /// The bytes still to read, as far as the file's size when it was opened tells.
    qint64 bytesLeft() const;

private:
    std::uint8_t *take(int size);
    void refill(int size);
    /// A text's bytes, decrypted where they lie; empty for the empty text.
    std::string_view takeText();

    QByteArray fWindow;   // the bytes being read
    QByteArray fPrevious; // the window before, kept for the views taken from it
    std::uint8_t *fData = nullptr;
    qsizetype fPos = 0;
    qsizetype fEnd = 0;
    TFileSource *fSource = nullptr;
    TPieceCipher *fCipher = nullptr;
    std::unique_ptr<TSharedTexts> fTexts;
};

/// The largest record the file holds: the header.
constexpr int maxRecordSize = 48;

/// One fixed-size record being written: every byte starts as 0, so reserved bytes are written
/// as 0 without naming them. The bytes live in the record itself.
class TRecordBuffer
{
public:
    /// A record of `size` bytes, at most `maxRecordSize`.
    explicit TRecordBuffer(int size);

    void setInt32(int offset, std::int32_t value);
    void setInt16(int offset, std::int16_t value);
    void setWord(int offset, std::uint16_t value);
    void setByte(int offset, std::uint8_t value);
    void setBoolean(int offset, bool value) { setByte(offset, value ? 1 : 0); }
    void setCurrency(int offset, Money value);
    void setDate(int offset, TDate value);
    void setExtended(int offset, Extended value);
    /// The length byte and at most `maxLength` bytes of the text; longer texts are cut.
    void setShortString(int offset, int maxLength, const QByteArray &text);

    const std::uint8_t *data() const { return fBytes; }
    int size() const { return fSize; }
    QByteArray toByteArray() const { return QByteArray(reinterpret_cast<const char *>(fBytes), fSize); }

private:
    std::uint8_t *at(int offset, int width);
    std::uint8_t fBytes[maxRecordSize] = {};
    int fSize;
};

/// Takes the bytes of a streaming writer one block at a time, in file order; raises to stop the
/// writing.
using TBlockSink = std::function<void(const char *data, qsizetype size)>;

/// Builds a data file: in memory, or one block at a time into a sink, so that a large file is
/// never all in memory at once. Records and texts are encrypted in place in the buffer.
///
/// A streaming writer encrypts and hands over its full blocks on a thread of its own while it
/// fills the next ones: the encryption is one chain through the whole file and cannot be shared
/// out, but it need not wait for the records. The sink and the cipher are then called on that
/// thread, one block after another in file order; a sink that raises stops the writing, and
/// the writer raises the same at its next block or at `finish`.
class TFileWriter
{
public:
    /// Builds the file in memory, for `bytes` and `takeBytes`.
    explicit TFileWriter(qsizetype expectedSize = 0);
    /// Hands every full block of about `blockSize` bytes to `sink`, and the rest at `finish`.
    explicit TFileWriter(TBlockSink sink, qsizetype blockSize = defaultBlockSize);
    /// Wipes the block buffer of a streaming writer.
    ~TFileWriter();
    TFileWriter(const TFileWriter &) = delete;
    TFileWriter &operator=(const TFileWriter &) = delete;

    static constexpr qsizetype defaultBlockSize = qsizetype(1) << 20;

    /// Encrypts with the cipher from here on (none: plain). A streaming writer may still need it
    /// for the blocks already written until `finish`, or until it goes: such a cipher must
    /// outlive the writer, or be one the writer keeps.
    void setCipher(TPieceCipher *cipher);
    /// Keeps the cipher for as long as the writer lasts, and encrypts with it from here on.
    void keepCipher(std::unique_ptr<TPieceCipher> cipher);

    void writePlain(const void *data, int size);
    void writePlainInt32(std::int32_t value);
    void writePlainByte(std::uint8_t value);
    /// The record, encrypted as one piece when a cipher is set.
    void writeRecord(const TRecordBuffer &record);
    /// The length word, then the UTF-8 bytes (exactly those of `QString::toUtf8`) as one piece.
    /// A text of more than `maxStringBytes` bytes raises `std::length_error` and writes nothing.
    void writeString(const QString &text);
    /// Hands what is left to the sink of a streaming writer.
    void finish();

    /// The bytes written so far, in memory.
    const QByteArray &bytes();
    QByteArray takeBytes();

private:
    /// A piece of a block still to be encrypted.
    struct TPiece
    {
        std::uint32_t offset;
        std::uint32_t size;
    };
    /// A block on its way to the sink: its bytes, and the pieces the cipher has yet to encrypt.
    struct TBlock
    {
        QByteArray bytes;
        qsizetype used = 0;
        std::vector<TPiece> pieces;
        TPieceCipher *cipher = nullptr;
    };
    class TPipeline;

    /// Room for `size` more bytes in one piece: the buffer grows in memory, or a streaming
    /// writer first hands its full part to the sink.
    std::uint8_t *room(qsizetype size);
    /// Encrypts the piece now, or for a streaming writer when its block goes.
    void encrypt(std::uint8_t *piece, std::size_t size);
    void flush();

    TBlock fBlock; // the first `used` bytes are written; the rest is room
    TBlockSink fSink;
    TPieceCipher *fCipher = nullptr;
    std::vector<std::unique_ptr<TPieceCipher>> fKeptCiphers;
    std::unique_ptr<TPipeline> fPipeline; // goes before the ciphers it may use
    bool fPipelineRefused = false;
};

/// The most UTF-8 bytes one stored text holds.
constexpr int maxStringBytes = 65535;

} // namespace orvella
