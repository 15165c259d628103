#include "FileStream.h"

#include "model/Cp1252.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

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

const std::uint8_t *TFileReader::readPlain(int size)
{
    if (size < 0 || size > remaining())
        damage("file ends early");
    const auto *p = reinterpret_cast<const std::uint8_t *>(fBytes.constData()) + fPos;
    fPos += size;
    return p;
}

std::int32_t TFileReader::readPlainInt32() { return loadLE<std::int32_t>(readPlain(4)); }
std::uint8_t TFileReader::readPlainByte() { return *readPlain(1); }

TRecordView TFileReader::readRecord(int size)
{
    const std::uint8_t *p = readPlain(size);
    if (!fCipher)
        return TRecordView(p, size);
    fScratch.resize(size);
    auto *copy = reinterpret_cast<std::uint8_t *>(fScratch.data());
    std::memcpy(copy, p, static_cast<std::size_t>(size));
    fCipher->decryptPiece(copy, static_cast<std::size_t>(size));
    return TRecordView(copy, size);
}

QString TFileReader::readString()
{
    const int length = loadLE<std::uint16_t>(readPlain(2));
    if (length == 0)
        return {};
    const std::uint8_t *p = readPlain(length);
    if (!fCipher)
        return QString::fromUtf8(reinterpret_cast<const char *>(p), length);
    QByteArray text(reinterpret_cast<const char *>(p), length);
    fCipher->decryptPiece(reinterpret_cast<std::uint8_t *>(text.data()), static_cast<std::size_t>(length));
    return QString::fromUtf8(text);
}

QByteArray TFileReader::readBytes(int size)
{
    const std::uint8_t *p = readPlain(size);
    QByteArray bytes(reinterpret_cast<const char *>(p), size);
    if (fCipher && size > 0)
        fCipher->decryptPiece(reinterpret_cast<std::uint8_t *>(bytes.data()), static_cast<std::size_t>(size));
    return bytes;
}

// Writing -----------------------------------------------------------------------------------------

std::uint8_t *TRecordBuffer::at(int offset, int width)
{
    if (offset < 0 || width < 0 || offset + width > fBytes.size())
        throw std::logic_error("record field beyond its record");
    return reinterpret_cast<std::uint8_t *>(fBytes.data()) + offset;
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

void TFileWriter::writePlain(const void *data, int size) { fBytes.append(static_cast<const char *>(data), size); }

void TFileWriter::writePlainInt32(std::int32_t value)
{
    std::uint8_t bytes[4];
    storeLE(bytes, value);
    writePlain(bytes, 4);
}

void TFileWriter::writePlainByte(std::uint8_t value) { writePlain(&value, 1); }

void TFileWriter::writeRecord(TRecordBuffer &record)
{
    QByteArray &bytes = record.bytes();
    if (fCipher)
        fCipher->encryptPiece(reinterpret_cast<std::uint8_t *>(bytes.data()), static_cast<std::size_t>(bytes.size()));
    fBytes.append(bytes);
}

void TFileWriter::writeString(const QString &text)
{
    QByteArray utf8 = text.toUtf8();
    if (utf8.size() > maxStringBytes)
        throw std::length_error("text longer than a stored text holds");
    std::uint8_t length[2];
    storeLE(length, static_cast<std::uint16_t>(utf8.size()));
    writePlain(length, 2);
    if (utf8.isEmpty())
        return;
    if (fCipher)
        fCipher->encryptPiece(reinterpret_cast<std::uint8_t *>(utf8.data()), static_cast<std::size_t>(utf8.size()));
    fBytes.append(utf8);
}

} // namespace orvella
