#include "model/Cp1252.h"
#include "datafile/FileStream.h"
#include "datafile/RecordTypes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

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
