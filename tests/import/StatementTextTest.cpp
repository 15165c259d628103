#include "import/StatementText.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace orvella;

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int v : values)
        result.append(static_cast<char>(v));
    return result;
}

TEST(StatementText, DecodesByMarkThenUtf8ThenWindows1252)
{
    const QString cafe = QString::fromUtf8("Caf\u00e9 \u20ac5");
    struct Case
    {
        const char *name;
        QByteArray data;
        QString text;
    };
    const Case cases[] = {
        {"UTF-8 with a mark", QByteArray("\xEF\xBB\xBF") + cafe.toUtf8(), cafe},
        {"UTF-8 without a mark", cafe.toUtf8(), cafe},
        {"UTF-16 little-endian", bytes({0xFF, 0xFE, 'C', 0, 0xE9, 0, 0xAC, 0x20}), QString::fromUtf8("C\u00e9\u20ac")},
        {"UTF-16 big-endian", bytes({0xFE, 0xFF, 0, 'C', 0, 0xE9, 0x20, 0xAC}), QString::fromUtf8("C\u00e9\u20ac")},
        {"Windows-1252", bytes({'C', 'a', 'f', 0xE9, ' ', 0x80, '5'}), cafe},
        {"Windows-1252 quotes", bytes({0x93, 'A', 0x94, 0x85}), QString::fromUtf8("\u201cA\u201d\u2026")},
        {"plain ASCII", QByteArray("!Type:Bank"), QStringLiteral("!Type:Bank")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decodeStatementText(c.data), c.text) << c.name;
}

TEST(StatementText, EveryLineEndEndsALine)
{
    struct Case
    {
        const char *text;
        QStringList lines;
    };
    const Case cases[] = {
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}}, // a line feed and then a carriage return are two line ends
        {"a\r", {"a"}},
        {"", {}},
        {"\n", {""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(splitStatementLines(QString::fromLatin1(c.text)), c.lines) << c.text;
}

TEST(StatementText, FilesAreReadWholeAndExportsKeepEveryCharacter)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("statement.qif"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes({0xFF, 0xFE, '!', 0, 'T', 0, '\r', 0, '\n', 0, '^', 0}));
    file.close();
    QStringList lines;
    ASSERT_TRUE(readStatementFile(path, lines));
    EXPECT_EQ(lines, QStringList({QStringLiteral("!T"), QStringLiteral("^")}));
    EXPECT_FALSE(readStatementFile(folder.filePath(QStringLiteral("missing.qif")), lines).ok);

    EXPECT_EQ(encodeExportText(QString::fromUtf8("Caf\u00e9 \u20ac")), bytes({'C', 'a', 'f', 0xE9, ' ', 0x80}));
    const QString cyrillic = QString::fromUtf8("\u041c\u0438\u0440");
    EXPECT_EQ(decodeStatementText(encodeExportText(cyrillic)), cyrillic);
}

} // namespace
