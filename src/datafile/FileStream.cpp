#include "FileStream.h"

#include "model/Cp1252.h"
#include "platform/SafeFile.h"
#include "platform/WorkerThread.h"

#include "crypto/SecureZero.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace orvella {
namespace {

// The calendar of the books runs from 1 January 1 to 31 December 9999.
constexpr double minDateValue = -693594.0;
constexpr double maxDateValue = 2958466.0;

template <typename T> T loadLE(const std::uint8_t *p)
{
    using U = std::make_unsigned_t<T>;
    U value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<U>(static_cast<U>(p[i]) << (8 * i));
    return static_cast<T>(value);
}

template <typename T> void storeLE(std::uint8_t *p, T value)
{
    using U = std::make_unsigned_t<T>;
    const U u = static_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

[[noreturn]] void damage(const char *what) { throw EDataFileDamage(what); }

} // namespace

// Extended ---------------------------------------------------------------------------------------

void encodeExtended(Extended value, std::uint8_t *bytes)
{
    std::uint64_t mantissa = 0;
    int biased = 0;
    const bool negative = std::signbit(value);
    Extended magnitude = std::fabs(value);
    if (std::isnan(value)) {
        biased = 0x7FFF;
        mantissa = 0xC000000000000000ULL;
    } else if (std::isinf(value)) {
        biased = 0x7FFF;
        mantissa = 0x8000000000000000ULL;
    } else if (magnitude != 0) {
        int exponent = 0;
        const Extended fraction = std::frexp(magnitude, &exponent); // magnitude = fraction * 2^exponent
        biased = exponent - 1 + 16383;
        if (biased <= 0) {
            // Below the normal range: the mantissa without its integer bit, scaled to 2^-16445.
            mantissa = static_cast<std::uint64_t>(std::ldexp(magnitude, 16382 + 63));
            biased = 0;
        } else {
            mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
        }
    }
    storeLE<std::uint64_t>(bytes, mantissa);
    storeLE<std::uint16_t>(bytes + 8, static_cast<std::uint16_t>(biased | (negative ? 0x8000 : 0)));
}

Extended decodeExtended(const std::uint8_t *bytes)
{
    const std::uint64_t mantissa = loadLE<std::uint64_t>(bytes);
    const std::uint16_t top = loadLE<std::uint16_t>(bytes + 8);
    const int biased = top & 0x7FFF;
    const bool negative = (top & 0x8000) != 0;
    Extended magnitude;
    if (biased == 0x7FFF) {
        magnitude = (mantissa << 1) == 0 ? HUGE_VALL : std::nanl("");
    } else {
        // value = mantissa * 2^(exponent - 63); a zero exponent field counts as 1 (subnormals).
        const int exponent = (biased == 0 ? 1 : biased) - 16383;
        magnitude = std::ldexp(static_cast<Extended>(mantissa), exponent - 63);
    }
    return negative ? -magnitude : magnitude;
}

bool isFiniteExtended(const std::uint8_t *bytes)
{
    return (loadLE<std::uint16_t>(bytes + 8) & 0x7FFF) != 0x7FFF;
}

// Reading ------------------------------------------------------------------------------------------

const std::uint8_t *TRecordView::at(int offset, int width) const
{
    if (offset < 0 || width < 0 || offset + width > fSize)
        throw std::logic_error("record field beyond its record");
    return fData + offset;
}

std::int32_t TRecordView::int32At(int offset) const { return loadLE<std::int32_t>(at(offset, 4)); }
std::int16_t TRecordView::int16At(int offset) const { return loadLE<std::int16_t>(at(offset, 2)); }
std::uint16_t TRecordView::wordAt(int offset) const { return loadLE<std::uint16_t>(at(offset, 2)); }
std::uint8_t TRecordView::byteAt(int offset) const { return *at(offset, 1); }

Money TRecordView::currencyAt(int offset) const
{
    const auto raw = loadLE<std::int64_t>(at(offset, 8));
    // The one value whose sign cannot be turned: no amount of the books is ever this.
    if (raw == std::numeric_limits<std::int64_t>::min())
        damage("amount out of range");
    return Money::fromRaw(raw);
}

TDate TRecordView::dateAt(int offset) const
{
    const double value = std::bit_cast<double>(loadLE<std::uint64_t>(at(offset, 8)));
    if (!std::isfinite(value) || value < minDateValue || value > maxDateValue)
        damage("date out of range");
    return TDate(value);
}

Extended TRecordView::extendedAt(int offset) const
{
    const std::uint8_t *p = at(offset, 10);
    if (!isFiniteExtended(p))
        damage("rate not a number");
    return decodeExtended(p);
}

Extended TRecordView::singleAt(int offset) const
{
    const float value = std::bit_cast<float>(loadLE<std::uint32_t>(at(offset, 4)));
    if (!std::isfinite(value))
        damage("rate not a number");
    return value;
}

Extended TRecordView::doubleAt(int offset) const
{
    const double value = std::bit_cast<double>(loadLE<std::uint64_t>(at(offset, 8)));
    if (!std::isfinite(value))
        damage("rate not a number");
    return value;
}

QString TRecordView::shortStringAt(int offset, int maxLength) const
{
    const std::uint8_t *p = at(offset, maxLength + 1);
    if (p[0] > maxLength)
        damage("short string too long");
    return fromCp1252(QByteArrayView(reinterpret_cast<const char *>(p + 1), p[0]));
}

/// The texts met so far, by their stored bytes. Long texts are not kept, since they seldom
/// repeat, and neither are more than a household's worth of different ones, so that a book of
/// texts that never repeat costs no more than the texts themselves. An open table of hashes
/// beside the texts: a look-up touches one place and, when the hash matches, the stored bytes
/// kept for it.
class TSharedTexts
{
public:
    static constexpr std::size_t longest = 200;
    static constexpr std::size_t mostKept = 50000;

    TSharedTexts() : fPlaces(tableSize) {}

    TSharedText text(const char *bytes, std::size_t size)
    {
        const auto length = static_cast<qsizetype>(size);
        if (size > longest)
            return TSharedText(QString::fromUtf8(bytes, length));
        // 0 marks an empty place.
        const std::size_t hash = std::hash<std::string_view>{}(std::string_view(bytes, size)) | 1;
        std::size_t at = hash & (tableSize - 1);
        for (; fPlaces[at].hash != 0; at = (at + 1) & (tableSize - 1)) {
            const Place &place = fPlaces[at];
            if (place.hash == hash && place.size == size && std::memcmp(fBytes.data() + place.offset, bytes, size) == 0)
                return place.text;
        }
        TSharedText text(QString::fromUtf8(bytes, length));
        if (fKept < mostKept) {
            fPlaces[at] = Place{hash, text, static_cast<std::uint32_t>(fBytes.size()), static_cast<std::uint32_t>(size)};
            fBytes.append(bytes, size);
            ++fKept;
        }
        return text;
    }

private:
    // A power of two, well above the texts kept, so that runs of taken places stay short.
    static constexpr std::size_t tableSize = std::size_t(1) << 17;

    struct Place
    {
        std::size_t hash = 0;
        TSharedText text;
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
    };
    std::vector<Place> fPlaces;
    /// The stored bytes of the texts kept, one after another.
    std::string fBytes;
    std::size_t fKept = 0;
};

namespace {

/// Bytes read from a file at a time; a text is at most 65,537 bytes with its length.
constexpr qsizetype windowSize = qsizetype(1) << 20;

} // namespace

TFileReader::TFileReader(QByteArray bytes) : fWindow(std::move(bytes))
{
    // Decrypting in place writes to the bytes: a copy shared with the caller is detached once.
    fData = reinterpret_cast<std::uint8_t *>(fWindow.data());
    fEnd = fWindow.size();
}

TFileReader::TFileReader(TFileSource &source) : fSource(&source) {}

TFileReader::~TFileReader() = default;

void TFileReader::refill(int size)
{
    if (!fSource)
        damage("file ends early");
    // The unread rest moves to the other buffer, and the present one stays as it is until the
    // next refill, so what was handed out from it is still there.
    const qsizetype rest = fEnd - fPos;
    const qsizetype capacity = std::max<qsizetype>(windowSize, rest + size);
    std::swap(fWindow, fPrevious);
    if (fWindow.size() < capacity)
        fWindow = QByteArray(capacity, Qt::Uninitialized);
    auto *window = reinterpret_cast<std::uint8_t *>(fWindow.data());
    if (rest > 0)
        std::memcpy(window, fData + fPos, static_cast<std::size_t>(rest));
    fData = window;
    fPos = 0;
    fEnd = rest;
    while (fEnd < size) {
        const qint64 n = fSource->read(fWindow.data() + fEnd, fWindow.size() - fEnd);
        if (n < 0) {
            if (fSource->status() == TFileSource::Status::tooLarge)
                throw EFileTooLarge("file grew past the limit");
            throw EFileReadFailure(fSource->errorText().toStdString());
        }
        if (n == 0) {
            // Short of what the file held when it was opened: it changed under the reader.
            if (fSource->consumed() < fSource->size())
                throw EFileReadFailure("The file changed while it was read.");
            damage("file ends early");
        }
        fEnd += n;
    }
}

std::uint8_t *TFileReader::take(int size)
{
    if (size < 0)
        damage("file ends early");
    if (size > fEnd - fPos)
        refill(size);
    std::uint8_t *p = fData + fPos;
    fPos += size;
    return p;
}

bool TFileReader::atEnd()
{
    if (fPos < fEnd)
        return false;
    if (!fSource)
        return true;
    try {
        refill(1);
    } catch (const EDataFileDamage &) {
        return true;
    }
    return false;
}

qint64 TFileReader::bytesLeft() const
{
    const qint64 buffered = fEnd - fPos;
    return fSource ? buffered + std::max<qint64>(0, fSource->size() - fSource->consumed()) : buffered;
}

const std::uint8_t *TFileReader::readPlain(int size) { return take(size); }

std::int32_t TFileReader::readPlainInt32() { return loadLE<std::int32_t>(take(4)); }
std::uint8_t TFileReader::readPlainByte() { return *take(1); }

TRecordView TFileReader::readRecord(int size)
{
    std::uint8_t *p = take(size);
    if (fCipher)
        fCipher->decryptPiece(p, static_cast<std::size_t>(size));
    return TRecordView(p, size);
}

std::string_view TFileReader::takeText()
{
    const int length = loadLE<std::uint16_t>(take(2));
    if (length == 0)
        return {};
    std::uint8_t *p = take(length);
    if (fCipher)
        fCipher->decryptPiece(p, static_cast<std::size_t>(length));
    return {reinterpret_cast<const char *>(p), static_cast<std::size_t>(length)};
}

QString TFileReader::readString()
{
    const std::string_view text = takeText();
    return text.empty() ? QString() : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

TSharedText TFileReader::readSharedText()
{
    const std::string_view text = takeText();
    if (text.empty())
        return {};
    if (!fTexts)
        fTexts = std::make_unique<TSharedTexts>();
    return fTexts->text(text.data(), text.size());
}

QByteArray TFileReader::readBytes(int size)
{
    std::uint8_t *p = take(size);
    if (fCipher && size > 0)
        fCipher->decryptPiece(p, static_cast<std::size_t>(size));
    return QByteArray(reinterpret_cast<const char *>(p), size);
}

// Writing -----------------------------------------------------------------------------------------

namespace {

/// Encodes UTF-16 as `QString::toUtf8` does, into `out` (room for three bytes a unit): a
/// surrogate that is not half of a pair becomes "?". Returns the bytes written.
qsizetype encodeUtf8(const char16_t *in, qsizetype count, std::uint8_t *out)
{
    std::uint8_t *p = out;
    const char16_t *end = in + count;
    while (in < end) {
        const char32_t u = *in++;
        if (u < 0x80) {
            *p++ = static_cast<std::uint8_t>(u);
        } else if (u < 0x800) {
            *p++ = static_cast<std::uint8_t>(0xC0 | (u >> 6));
            *p++ = static_cast<std::uint8_t>(0x80 | (u & 0x3F));
        } else if (u < 0xD800 || u > 0xDFFF) {
            *p++ = static_cast<std::uint8_t>(0xE0 | (u >> 12));
            *p++ = static_cast<std::uint8_t>(0x80 | ((u >> 6) & 0x3F));
            *p++ = static_cast<std::uint8_t>(0x80 | (u & 0x3F));
        } else if (u < 0xDC00 && in < end && *in >= 0xDC00 && *in <= 0xDFFF) {
            const char32_t c = 0x10000 + ((u - 0xD800) << 10) + (*in++ - 0xDC00);
            *p++ = static_cast<std::uint8_t>(0xF0 | (c >> 18));
            *p++ = static_cast<std::uint8_t>(0x80 | ((c >> 12) & 0x3F));
            *p++ = static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F));
            *p++ = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
        } else {
            *p++ = '?';
        }
    }
    return p - out;
}

[[noreturn]] void textTooLong() { throw std::length_error("text longer than a stored text holds"); }

} // namespace

TRecordBuffer::TRecordBuffer(int size) : fSize(size)
{
    if (size < 0 || size > maxRecordSize)
        throw std::logic_error("record larger than any record of the file");
}

std::uint8_t *TRecordBuffer::at(int offset, int width)
{
    if (offset < 0 || width < 0 || offset + width > fSize)
        throw std::logic_error("record field beyond its record");
    return fBytes + offset;
}

void TRecordBuffer::setInt32(int offset, std::int32_t value) { storeLE(at(offset, 4), value); }
void TRecordBuffer::setInt16(int offset, std::int16_t value) { storeLE(at(offset, 2), value); }
void TRecordBuffer::setWord(int offset, std::uint16_t value) { storeLE(at(offset, 2), value); }
void TRecordBuffer::setByte(int offset, std::uint8_t value) { *at(offset, 1) = value; }
void TRecordBuffer::setCurrency(int offset, Money value) { storeLE(at(offset, 8), value.raw()); }
void TRecordBuffer::setDate(int offset, TDate value) { storeLE(at(offset, 8), std::bit_cast<std::uint64_t>(value.value())); }
void TRecordBuffer::setExtended(int offset, Extended value) { encodeExtended(value, at(offset, 10)); }

void TRecordBuffer::setShortString(int offset, int maxLength, const QByteArray &text)
{
    std::uint8_t *p = at(offset, maxLength + 1);
    const auto length = static_cast<int>(std::min<qsizetype>(text.size(), maxLength));
    p[0] = static_cast<std::uint8_t>(length);
    std::memcpy(p + 1, text.constData(), static_cast<std::size_t>(length));
}

/// The thread that encrypts a streaming writer's full blocks and hands them to its sink, in the
/// order given. Two blocks wait or are on their way at most, so that the writer never runs
/// more than that ahead of the disk.
class TFileWriter::TPipeline
{
public:
    explicit TPipeline(TBlockSink &sink) : fSink(sink)
    {
        // The thread takes and gives back no memory while the writing goes well: the heap would
        // give it a region of its own, which stays set aside after the writing.
        fSpare.reserve(queueRoom);
        fThread.start([](void *self) { static_cast<TPipeline *>(self)->run(); }, this);
    }

    ~TPipeline()
    {
        {
            const std::lock_guard lock(fMutex);
            fStopping = true;
        }
        fChanged.notify_all();
        fThread.join();
        for (TBlock &block : fSpare)
            secureZero(block.bytes.data(), static_cast<std::size_t>(block.bytes.size()));
        for (TBlock &block : fQueue)
            secureZero(block.bytes.data(), static_cast<std::size_t>(block.bytes.size()));
    }

    /// Takes `block` on its way and gives back an empty one to fill; raises what the sink
    /// raised for an earlier block.
    void hand(TBlock &block)
    {
        std::unique_lock lock(fMutex);
        raiseFailure();
        const qsizetype size = block.bytes.size();
        fQueue[(fFirst + fQueued++) % queueRoom] = std::move(block);
        fChanged.notify_all();
        if (fSpare.empty() && fMade < spareBlocks) {
            ++fMade;
            block = TBlock{QByteArray(size, Qt::Uninitialized), 0, {}, nullptr};
            return;
        }
        fChanged.wait(lock, [this] { return !fSpare.empty() || fFailure; });
        raiseFailure();
        block = std::move(fSpare.back());
        fSpare.pop_back();
    }

    /// Waits until every block handed over is with the sink; raises what the sink raised.
    void drain()
    {
        std::unique_lock lock(fMutex);
        fChanged.wait(lock, [this] { return (fQueued == 0 && !fBusy) || fFailure; });
        raiseFailure();
    }

private:
    static constexpr int spareBlocks = 2;
    /// Every block there is, the writer's own among them, can wait at once.
    static constexpr int queueRoom = spareBlocks + 1;

    void raiseFailure()
    {
        if (fFailure)
            std::rethrow_exception(fFailure);
    }

    void run()
    {
        std::unique_lock lock(fMutex);
        for (;;) {
            fChanged.wait(lock, [this] { return fQueued > 0 || fStopping; });
            if (fQueued == 0)
                return;
            TBlock block = std::move(fQueue[fFirst]);
            fFirst = (fFirst + 1) % queueRoom;
            --fQueued;
            fBusy = true;
            // After a failure, or once the writer gives up, the blocks only come back unwritten.
            const bool write = !fFailure && !fStopping;
            lock.unlock();
            std::exception_ptr failure;
            if (write) {
                try {
                    auto *bytes = reinterpret_cast<std::uint8_t *>(block.bytes.data());
                    if (block.cipher)
                        for (const TPiece &piece : block.pieces)
                            block.cipher->encryptPiece(bytes + piece.offset, piece.size);
                    fSink(block.bytes.constData(), block.used);
                } catch (...) {
                    failure = std::current_exception();
                }
            }
            block.used = 0;
            block.pieces.clear();
            lock.lock();
            if (failure)
                fFailure = failure;
            fBusy = false;
            fSpare.push_back(std::move(block));
            fChanged.notify_all();
        }
    }

    TBlockSink &fSink;
    std::mutex fMutex;
    std::condition_variable fChanged;
    std::array<TBlock, queueRoom> fQueue; // from fFirst on, fQueued of them
    int fFirst = 0;
    int fQueued = 0;
    std::vector<TBlock> fSpare;
    int fMade = 0;
    bool fBusy = false;
    bool fStopping = false;
    std::exception_ptr fFailure;
    TWorkerThread fThread;
};

TFileWriter::TFileWriter(qsizetype expectedSize) { fBlock.bytes.reserve(expectedSize); }

TFileWriter::TFileWriter(TBlockSink sink, qsizetype blockSize)
    : fBlock{QByteArray(blockSize, Qt::Uninitialized), 0, {}, nullptr}, fSink(std::move(sink))
{
}

TFileWriter::~TFileWriter()
{
    fPipeline.reset();
    if (fSink)
        secureZero(fBlock.bytes.data(), static_cast<std::size_t>(fBlock.bytes.size()));
}

void TFileWriter::setCipher(TPieceCipher *cipher)
{
    // The pieces waiting in the block are for the cipher they were written under.
    if (fSink && cipher != fCipher && !fBlock.pieces.empty())
        flush();
    fCipher = cipher;
}

void TFileWriter::keepCipher(std::unique_ptr<TPieceCipher> cipher)
{
    TPieceCipher *kept = cipher.get();
    fKeptCiphers.push_back(std::move(cipher));
    setCipher(kept);
}

std::uint8_t *TFileWriter::room(qsizetype size)
{
    QByteArray &bytes = fBlock.bytes;
    if (bytes.size() - fBlock.used < size) {
        if (fSink) {
            flush();
            // A block always holds a whole piece, whatever its size.
            if (fBlock.bytes.size() < size)
                fBlock.bytes.resize(size);
        } else {
            bytes.resize(std::max(fBlock.used + size, std::max<qsizetype>(bytes.capacity(), 2 * bytes.size())));
        }
    }
    return reinterpret_cast<std::uint8_t *>(fBlock.bytes.data()) + fBlock.used;
}

void TFileWriter::encrypt(std::uint8_t *piece, std::size_t size)
{
    if (!fCipher)
        return;
    if (!fSink) {
        fCipher->encryptPiece(piece, size);
        return;
    }
    const auto offset = static_cast<std::uint32_t>(piece - reinterpret_cast<std::uint8_t *>(fBlock.bytes.data()));
    fBlock.pieces.push_back({offset, static_cast<std::uint32_t>(size)});
}

void TFileWriter::flush()
{
    if (fBlock.used == 0)
        return;
    fBlock.cipher = fCipher;
    if (!fPipeline && !fPipelineRefused) {
        try {
            fPipeline = std::make_unique<TPipeline>(fSink);
        } catch (const std::system_error &) {
            fPipelineRefused = true; // no thread to be had: this one does the work
        }
    }
    if (fPipeline) {
        fPipeline->hand(fBlock);
        return;
    }
    auto *bytes = reinterpret_cast<std::uint8_t *>(fBlock.bytes.data());
    if (fBlock.cipher)
        for (const TPiece &piece : fBlock.pieces)
            fBlock.cipher->encryptPiece(bytes + piece.offset, piece.size);
    // Nothing counts as handed over until the sink returns.
    fSink(fBlock.bytes.constData(), fBlock.used);
    fBlock.used = 0;
    fBlock.pieces.clear();
}

void TFileWriter::finish()
{
    if (!fSink)
        return;
    flush();
    if (fPipeline)
        fPipeline->drain();
}

const QByteArray &TFileWriter::bytes()
{
    fBlock.bytes.resize(fBlock.used);
    return fBlock.bytes;
}

QByteArray TFileWriter::takeBytes()
{
    fBlock.bytes.resize(fBlock.used);
    fBlock.used = 0;
    return std::move(fBlock.bytes);
}

void TFileWriter::writePlain(const void *data, int size)
{
    std::memcpy(room(size), data, static_cast<std::size_t>(size));
    fBlock.used += size;
}

void TFileWriter::writePlainInt32(std::int32_t value)
{
    storeLE(room(4), value);
    fBlock.used += 4;
}

void TFileWriter::writePlainByte(std::uint8_t value)
{
    *room(1) = value;
    fBlock.used += 1;
}

void TFileWriter::writeRecord(const TRecordBuffer &record)
{
    const auto size = static_cast<std::size_t>(record.size());
    std::uint8_t *p = room(record.size());
    std::memcpy(p, record.data(), size);
    encrypt(p, size);
    fBlock.used += record.size();
}

void TFileWriter::writeString(const QString &text)
{
    // Every UTF-16 unit takes at least one byte.
    if (text.size() > maxStringBytes)
        textTooLong();
    std::uint8_t *p = room(2 + 3 * text.size());
    const qsizetype length = encodeUtf8(reinterpret_cast<const char16_t *>(text.constData()), text.size(), p + 2);
    if (length > maxStringBytes)
        textTooLong();
    storeLE(p, static_cast<std::uint16_t>(length));
    if (length > 0)
        encrypt(p + 2, static_cast<std::size_t>(length));
    fBlock.used += 2 + length;
}

} // namespace orvella
