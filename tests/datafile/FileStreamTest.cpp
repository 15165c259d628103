#include "model/Cp1252.h"
#include "datafile/FileStream.h"
#include "datafile/RecordTypes.h"
#include "model/CompactText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>

using namespace orvella;

namespace {

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

const std::uint8_t *bytesOf(const QByteArray &a) { return reinterpret_cast<const std::uint8_t *>(a.constData()); }

} // namespace

TEST(ExtendedCodec, KnownEncodingsBothWays)
{
    struct Case
    {
        Extended value;
        const char *bytes;
    };
    const Case cases[] = {
        {1.0L, "0000000000000080ff3f"},
        {-2.0L, "000000000000008000c0"},
        {0.0L, "00000000000000000000"},
        {0.5L, "0000000000000080fe3f"},
        {1.25L, "00000000000000a0ff3f"},
        {std::numeric_limits<Extended>::denorm_min(), "01000000000000000000"},
        {std::numeric_limits<Extended>::max(), "fffffffffffffffffe7f"},
    };
    for (const Case &c : cases) {
        std::array<std::uint8_t, 10> out{};
        encodeExtended(c.value, out.data());
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(out.data()), 10).toHex(), QByteArray(c.bytes)) << double(c.value);
        EXPECT_EQ(decodeExtended(bytesOf(hex(c.bytes))), c.value) << c.bytes;
    }
}

TEST(ExtendedCodec, RatesSurviveExactly)
{
    for (const Extended rate : {1.0L / 3.0L, 0.000123456789L, 1.0865L, 137.48L, 1e-4000L, 1e4000L, -7.5e-4940L}) {
        std::array<std::uint8_t, 10> out{};
        encodeExtended(rate, out.data());
        EXPECT_EQ(decodeExtended(out.data()), rate);
        EXPECT_TRUE(isFiniteExtended(out.data()));
    }
    EXPECT_FALSE(isFiniteExtended(bytesOf(hex("0000000000000080ff7f"))));
    EXPECT_FALSE(isFiniteExtended(bytesOf(hex("00000000000000c0ffff"))));
}

TEST(Cp1252, TableBothWays)
{
    EXPECT_EQ(toCp1252(QStringLiteral("harbour7")), QByteArray("harbour7"));
    EXPECT_EQ(toCp1252(QString::fromUtf8("€é™ÿŒ")), hex("80e999ff8c"));
    EXPECT_EQ(fromCp1252(hex("80e999ff8c")), QString::fromUtf8("€é™ÿŒ"));
    // Outside the code page, one "?" a character, also beyond the basic plane.
    EXPECT_EQ(toCp1252(QString::fromUtf8("aĀ😀b")), QByteArray("a??b"));
    // Every byte comes back as the byte it was.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(toCp1252(fromCp1252(all)), all);
}

TEST(Cp1252, PasswordBytesKeepTheCodePageAndTellEveryOtherPasswordApart)
{
    // What the code page holds keeps its bytes, so files protected so far keep opening.
    EXPECT_EQ(passwordBytes(QStringLiteral("harbour7")), QByteArray("harbour7"));
    EXPECT_EQ(passwordBytes(QString::fromUtf8("€é™ÿŒ")), hex("80e999ff8c"));
    // Any other character: the byte 0x81, then its UTF-8.
    EXPECT_EQ(passwordBytes(QString::fromUtf8("aп😀")), hex("6181d0bf81f09f9880"));
    EXPECT_EQ(passwordBytes(QString(QChar(0x81))), hex("81c281"));
    EXPECT_EQ(passwordBytes(QString(QChar(0xD800))), hex("81eda080")); // a lone surrogate

    // Neither the question marks nor the same bytes read as the code page open the same file.
    for (const QString &password : {QString::fromUtf8("пароль"), QString::fromUtf8("a😀"), QString(QChar(0x81)),
                                    QString::fromUtf8("ĀĀ"), QString(QChar(0xD800)) + QChar(0xDC00)}) {
        SCOPED_TRACE(password.toStdString());
        const QByteArray bytes = passwordBytes(password);
        EXPECT_NE(bytes, passwordBytes(fromCp1252(bytes)));
        EXPECT_NE(bytes, passwordBytes(QString(password.size(), u'?')));
        EXPECT_NE(bytes, toCp1252(password));
    }
}

TEST(FileReader, EveryShortReadIsDamage)
{
    const QByteArray bytes = hex("0300") + QByteArray("ab");
    TFileReader reader(bytes);
    EXPECT_THROW(reader.readString(), EDataFileDamage);

    TFileReader records(hex("0102030405"));
    EXPECT_THROW(records.readRecord(6), EDataFileDamage);
    TFileReader ints(hex("010203"));
    EXPECT_THROW(ints.readPlainInt32(), EDataFileDamage);
    TFileReader empty(QByteArray{});
    EXPECT_THROW(empty.readPlainByte(), EDataFileDamage);
}

TEST(FileReader, ValuesTheBooksCannotHoldAreDamage)
{
    const QByteArray nanDate = hex("000000000000f87f");
    const QByteArray farDate = QByteArray::fromRawData("\0\0\0\0\0\0\x59\x43", 8); // about 2.8e16
    for (const QByteArray &bytes : {nanDate, farDate}) {
        TFileReader reader(bytes);
        EXPECT_THROW(reader.readRecord(8).dateAt(0), EDataFileDamage);
    }
    TFileReader rate(hex("0000000000000080ff7f"));
    EXPECT_THROW(rate.readRecord(10).extendedAt(0), EDataFileDamage);
    TFileReader amount(hex("0000000000000080"));
    EXPECT_THROW(amount.readRecord(8).currencyAt(0), EDataFileDamage);
    TFileReader code(hex("0455534444"));
    EXPECT_THROW(code.readRecord(5).shortStringAt(0, 3), EDataFileDamage);
}

TEST(FileWriter, PrimitivesAndTextsAsTheReaderReadsThem)
{
    TFileWriter writer;
    TRecordBuffer record(40);
    record.setCurrency(0, Money::fromRaw(-123456789));
    record.setDate(8, TDate(45678.5));
    record.setInt32(16, -2);
    record.setWord(20, 65535);
    record.setInt16(22, -1);
    record.setExtended(24, 1.0865L);
    record.setShortString(34, 3, QByteArray("EURO"));
    record.setBoolean(39, true);
    writer.writeRecord(record);
    writer.writeString(QString());
    writer.writeString(QString::fromUtf8("Québec Chequing"));
    writer.writeString(QStringLiteral("A\r\nB\r\n"));

    const QByteArray bytes = writer.bytes();
    EXPECT_EQ(bytes.mid(0, 8), hex("eb32a4f8ffffffff"));
    EXPECT_EQ(bytes.mid(34, 4), QByteArray("\x03" "EUR"));
    EXPECT_EQ(bytes.mid(40, 2), hex("0000")); // the empty text is its length word alone
    EXPECT_EQ(bytes.mid(42, 2), hex("1000")); // 16 bytes of UTF-8 for 15 characters

    TFileReader reader(bytes);
    const TRecordView r = reader.readRecord(40);
    EXPECT_EQ(r.currencyAt(0), Money::fromRaw(-123456789));
    EXPECT_EQ(r.dateAt(8), TDate(45678.5));
    EXPECT_EQ(r.int32At(16), -2);
    EXPECT_EQ(r.wordAt(20), 65535);
    EXPECT_EQ(r.int16At(22), -1);
    EXPECT_EQ(r.extendedAt(24), 1.0865L);
    EXPECT_EQ(r.shortStringAt(34, 3), QStringLiteral("EUR"));
    EXPECT_TRUE(r.booleanAt(39));
    EXPECT_EQ(reader.readString(), QString());
    EXPECT_EQ(reader.readString(), QString::fromUtf8("Québec Chequing"));
    EXPECT_EQ(reader.readString(), QStringLiteral("A\r\nB\r\n"));
    EXPECT_TRUE(reader.atEnd());
}

TEST(FileReader, RepeatedShortTextsAreSharedAndEveryTextReadsAsWritten)
{
    // Texts of one length and texts that differ in one byte, several hundred different ones so
    // that the table's places are shared, and long texts, which are never kept.
    std::vector<QString> texts;
    for (int n = 0; n < 600; ++n)
        texts.push_back(QStringLiteral("Rent %1").arg(n % 300, 3, 10, QLatin1Char('0')));
    for (const char *text : {"Rënt", "Rent", "Rënt", "", "Rent"})
        texts.push_back(QString::fromUtf8(text));
    texts.push_back(QString(201, QChar(u'x')));
    texts.push_back(QString(201, QChar(u'x')));
    TFileWriter writer;
    for (const QString &text : texts)
        writer.writeString(text);

    TFileReader reader(writer.bytes());
    std::vector<TSharedText> read;
    for (const QString &text : texts) {
        read.push_back(reader.readSharedText());
        ASSERT_EQ(read.back().text(), text) << read.size();
    }
    EXPECT_EQ(&read[0].text(), &read[300].text());
    EXPECT_NE(&read[0].text(), &read[1].text());
    EXPECT_EQ(&read[600].text(), &read[602].text());
    EXPECT_NE(&read[600].text(), &read[601].text());
    EXPECT_EQ(&read[601].text(), &read[604].text());
    EXPECT_NE(&read[605].text(), &read[606].text()) << "a long text is not kept";
}

TEST(HeaderRec, FieldsAtTheirOffsets)
{
    THeaderRec h;
    h.cutoffDate = TDate(45291);
    h.transactionCount = 0x01020304;
    h.accountCount = 0x0506;
    h.categoryCount = 0x0708;
    h.homeNodeIndex = 0x090a;
    h.importMappingCount = 0x0b0c;
    h.payeeCount = 0x0d0e;
    h.pendingTransCount = 0x0f10;
    h.scheduleCount = 0x1112;
    h.templateCount = 0x1314;
    h.accountTypeCount = 0x15;
    h.backupFrequency = 0x16;
    h.currencyCount = 0x17;
    h.localCurrencyIndex = 0x18;
    h.fileEncrypted = true;
    h.isArchive = false;
    h.silentBackup = true;
    const QByteArray bytes = h.encode();
    ASSERT_EQ(bytes.size(), 48);
    EXPECT_EQ(bytes.toHex(),
              QByteArray("00000000601de640" "04030201" "0605" "0807" "0a09" "0c0b" "0e0d" "100f" "1211" "1413"
                         "15161718" "010001" "00" "000000000000000000000000").toLower());
    const THeaderRec back = THeaderRec::decode(bytesOf(bytes));
    EXPECT_EQ(back.encode(), bytes);
    EXPECT_EQ(back.homeNodeIndex, 0x090a);
    EXPECT_TRUE(back.silentBackup);
}

namespace {

QByteArray writtenText(const QString &text)
{
    TFileWriter writer;
    writer.writeString(text);
    return writer.takeBytes();
}

/// The length word and the bytes that `QString::toUtf8` gives.
QByteArray storedAsToUtf8(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const auto length = static_cast<std::uint16_t>(utf8.size());
    return QByteArray(1, static_cast<char>(length & 0xFF)) + QByteArray(1, static_cast<char>(length >> 8)) + utf8;
}

QString units(std::initializer_list<char16_t> list)
{
    QString text;
    for (const char16_t unit : list)
        text.append(QChar(unit));
    return text;
}

} // namespace

TEST(FileWriter, TextsAreStoredAsTheirUtf8)
{
    struct Case
    {
        const char *name;
        QString text;
    };
    const Case cases[] = {
        {"empty", QString()},
        {"ASCII", QStringLiteral("Market day 12")},
        {"two bytes", QString::fromUtf8("Québec ß")},
        {"three bytes", QString::fromUtf8("€ 12 ™")},
        {"four bytes", QString::fromUtf8("a😀b𝄞")},
        {"U+FFFF and U+FFFE", units({0xFFFF, u'x', 0xFFFE})},
        {"U+07FF and U+0800", units({0x7FF, 0x800})},
        {"NUL", units({0, u'a', 0})},
        {"lone high surrogate", units({u'a', 0xD800, u'b'})},
        {"high surrogate at the end", units({u'a', 0xDBFF})},
        {"lone low surrogate", units({0xDC00, u'a'})},
        {"low surrogate before a high one", units({0xDFFF, 0xD800})},
        {"two high surrogates then a low one", units({0xD83D, 0xD83D, 0xDE00})},
        {"pair at the edges", units({0xD800, 0xDC00, 0xDBFF, 0xDFFF})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(writtenText(c.text).toHex(), storedAsToUtf8(c.text).toHex());
    }
    // Every text of up to three units drawn from the edges of each encoding length.
    const char16_t edges[] = {u'a', 0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFFFF};
    int mismatches = 0;
    for (const char16_t a : edges)
        for (const char16_t b : edges)
            for (const char16_t c : edges)
                for (const QString &text : {units({a}), units({a, b}), units({a, b, c})})
                    mismatches += writtenText(text) != storedAsToUtf8(text);
    EXPECT_EQ(mismatches, 0);
}

TEST(FileWriter, TextsBeyondTheLengthWordAreRefusedWithNothingWritten)
{
    struct Case
    {
        const char *name;
        QString text;
        bool fits;
    };
    const Case cases[] = {
        {"65,535 one-byte units", QString(65535, u'x'), true},
        {"65,536 one-byte units", QString(65536, u'x'), false},
        {"65,535 bytes of three-byte units", QString(21845, QChar(0x20AC)), true},
        {"65,538 bytes of three-byte units", QString(21846, QChar(0x20AC)), false},
        {"65,536 bytes of four-byte characters", QString::fromUtf8("😀").repeated(16384), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFileWriter writer;
        writer.writePlainByte(7);
        if (c.fits) {
            writer.writeString(c.text);
            EXPECT_EQ(writer.bytes(), QByteArray(1, 7) + storedAsToUtf8(c.text));
        } else {
            EXPECT_THROW(writer.writeString(c.text), std::length_error);
            EXPECT_EQ(writer.bytes(), QByteArray(1, 7));
        }
    }
}

TEST(FileWriter, RecordsHoldAtMostTheLargestRecord)
{
    EXPECT_THROW(TRecordBuffer(maxRecordSize + 1), std::logic_error);
    TRecordBuffer header(THeaderRec::size);
    EXPECT_NO_THROW(header.setInt32(44, 1));
    EXPECT_THROW(header.setInt32(45, 1), std::logic_error);
    TRecordBuffer small(RecSize::importMapping);
    EXPECT_THROW(small.setInt16(5, 1), std::logic_error);
    EXPECT_EQ(small.toByteArray(), QByteArray(6, '\0'));
}

namespace {

/// Encrypts by adding a running count to every byte, so that each piece depends on those before.
class CountingCipher : public TPieceCipher
{
public:
    void encryptPiece(std::uint8_t *data, std::size_t size) override
    {
        for (std::size_t i = 0; i < size; ++i)
            data[i] = static_cast<std::uint8_t>(data[i] + fCount++);
        ++fPieces;
    }
    void decryptPiece(std::uint8_t *, std::size_t) override {}
    int pieces() const { return fPieces; }

private:
    std::uint8_t fCount = 1;
    int fPieces = 0;
};

void writeSampleStream(TFileWriter &out)
{
    out.writePlainInt32(888);
    for (int i = 0; i < 3000; ++i) {
        TRecordBuffer record(i % 2 ? RecSize::accountTransItem : RecSize::payee);
        record.setInt32(0, i);
        out.writeRecord(record);
        out.writeString(i % 7 ? QStringLiteral("Market day %1").arg(i) : QString());
        if (i % 500 == 0)
            out.writeString(QString(20000, QChar(0x20AC)));
        out.writePlainByte(static_cast<std::uint8_t>(i));
    }
}

} // namespace

TEST(FileWriter, AStreamingWriterHandsOverTheBytesOfTheWriterInMemory)
{
    for (const bool encrypted : {false, true}) {
        CountingCipher memoryCipher;
        TFileWriter memory;
        memory.setCipher(encrypted ? &memoryCipher : nullptr);
        writeSampleStream(memory);
        const QByteArray expected = memory.takeBytes();
        ASSERT_GT(expected.size(), 200000);

        for (const qsizetype blockSize : {qsizetype(1), qsizetype(1000), qsizetype(65536), TFileWriter::defaultBlockSize}) {
            SCOPED_TRACE(blockSize);
            SCOPED_TRACE(encrypted);
            // The sink is called on the writer's own thread: what it sees is read once `finish`
            // has returned.
            CountingCipher cipher;
            QByteArray streamed;
            qsizetype largest = 0;
            std::atomic<bool> finishing = false;
            int lastBlocks = 0;
            TFileWriter out(
                [&](const char *data, qsizetype size) {
                    EXPECT_GT(size, 0);
                    largest = std::max(largest, size);
                    streamed.append(data, size);
                    lastBlocks += finishing ? 1 : 0;
                },
                blockSize);
            out.setCipher(encrypted ? &cipher : nullptr);
            writeSampleStream(out);
            finishing = true;
            out.finish();
            EXPECT_GE(lastBlocks, 1) << "the last block waits for the end";
            EXPECT_EQ(streamed, expected);
            EXPECT_EQ(cipher.pieces(), memoryCipher.pieces());
            // A block holds at most its size, or one whole text where the block is smaller.
            EXPECT_LE(largest, std::max<qsizetype>(blockSize, 2 + 3 * 20000));
        }
    }
}

TEST(FileWriter, ASinkThatRaisesStopsTheWriting)
{
    int blocks = 0;
    TFileWriter out(
        [&](const char *, qsizetype) {
            if (++blocks == 2)
                throw std::runtime_error("disk full");
        },
        4096);
    EXPECT_THROW(writeSampleStream(out), std::runtime_error);
    EXPECT_EQ(blocks, 2);

    // A slow disk that then fails: the blocks made meanwhile, waiting behind it, never reach it.
    std::atomic<int> calls = 0;
    {
        TFileWriter slow(
            [&](const char *, qsizetype) {
                ++calls;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                throw std::runtime_error("disk full");
            },
            4096);
        EXPECT_THROW(writeSampleStream(slow), std::runtime_error);
    }
    EXPECT_EQ(calls, 1);
}

TEST(FileWriter, AWriterLeftUnfinishedStopsAndItsKeptCipherOutlivesItsBlocks)
{
    // As when the books raise halfway through a save: the blocks on their way are dropped, and
    // the cipher the writer keeps is still there for the one being encrypted.
    for (const qsizetype blockSize : {qsizetype(64), qsizetype(4096)}) {
        std::atomic<int> blocks = 0;
        {
            TFileWriter out([&](const char *, qsizetype) { ++blocks; }, blockSize);
            out.keepCipher(std::make_unique<CountingCipher>());
            writeSampleStream(out);
        }
        EXPECT_GT(blocks, 0);
    }
}
