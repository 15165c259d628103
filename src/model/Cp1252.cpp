#include "Cp1252.h"

#include <array>
#include <optional>

namespace orvella {
namespace {

// Bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> highControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which the code page does not define.
constexpr bool undefinedByte(std::size_t highIndex)
{
    return highIndex == 0x01 || highIndex == 0x0D || highIndex == 0x0F || highIndex == 0x10 || highIndex == 0x1D;
}

/// The code page's byte for `c`, if it has one; `strict` leaves out the undefined bytes.
std::optional<char> definedByte(char16_t c, bool strict)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < highControls.size(); ++i) {
        if (highControls[i] == c && !(strict && undefinedByte(i)))
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

char byteFor(char16_t c) { return definedByte(c, false).value_or('?'); }

/// Marks a character that the code page lacks; no defined character has this byte.
constexpr char foreignMark = '\x81';

/// UTF-8 of one code point; a lone surrogate is encoded as the code point it is, so every text
/// keeps its own bytes.
void appendUtf8(QByteArray &bytes, char32_t u)
{
    if (u < 0x80) {
        bytes.append(static_cast<char>(u));
    } else if (u < 0x800) {
        bytes.append(static_cast<char>(0xC0 | (u >> 6)));
        bytes.append(static_cast<char>(0x80 | (u & 0x3F)));
    } else if (u < 0x10000) {
        bytes.append(static_cast<char>(0xE0 | (u >> 12)));
        bytes.append(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        bytes.append(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
        bytes.append(static_cast<char>(0xF0 | (u >> 18)));
        bytes.append(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
        bytes.append(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        bytes.append(static_cast<char>(0x80 | (u & 0x3F)));
    }
}

} // namespace

QByteArray toCp1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character beyond the basic plane is one character, so one "?".
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        bytes.append(byteFor(c.unicode()));
    }
    return bytes;
}

QByteArray passwordBytes(const QString &password)
{
    QByteArray bytes;
    // Room for the longest result at once: a secret is never left behind in a grown buffer.
    bytes.reserve(password.size() * 4);
    for (qsizetype i = 0; i < password.size(); ++i) {
        const QChar c = password[i];
        if (const std::optional<char> byte = definedByte(c.unicode(), true)) {
            bytes.append(*byte);
            continue;
        }
        char32_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < password.size() && password[i + 1].isLowSurrogate())
            u = QChar::surrogateToUcs4(c, password[++i]);
        bytes.append(foreignMark);
        appendUtf8(bytes, u);
    }
    return bytes;
}

QString fromCp1252(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        text.append(QChar(u >= 0x80 && u < 0xA0 ? highControls[u - 0x80] : char16_t(u)));
    }
    return text;
}

} // namespace orvella
