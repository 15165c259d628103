#include "app/IniFile.h"

#include <gtest/gtest.h>

using namespace orvella;

TEST(IniFile, NamesCompareWithoutCaseAndKeepTheirFirstSpelling)
{
    TIniFile ini;
    ini.loadFromText("[General]\r\nAutoSaveFiles=1\r\n");
    EXPECT_TRUE(ini.readBool(QStringLiteral("GENERAL"), QStringLiteral("autosavefiles"), false));

    ini.writeString(QStringLiteral("general"), QStringLiteral("AUTOSAVEFILES"), QStringLiteral("0"));
    ini.writeString(QStringLiteral("GENERAL"), QStringLiteral("BackupLocation"), QStringLiteral("/home/u/Backups"));
    ini.writeString(QStringLiteral("TreeView"), QStringLiteral("Color"), QStringLiteral("1"));
    EXPECT_EQ(ini.toText(), QByteArray("[General]\nAutoSaveFiles=0\nBackupLocation=/home/u/Backups\n"
                                       "\n[TreeView]\nColor=1\n"));
}

TEST(IniFile, KeepsWhatItDoesNotKnowInItsPlace)
{
    const QByteArray text = "; written by hand\n"
                            "[Plugin]\nZeta=last\nAlpha=first\n# note\nnot a key\n"
                            "\n[General]\nRecentFilesCount=2\nFutureKey=  spaced value  \n"
                            "\n[Plugin2]\n";
    TIniFile ini;
    ini.loadFromText(text);
    ini.writeInteger(QStringLiteral("General"), QStringLiteral("RecentFilesCount"), 3);

    EXPECT_EQ(ini.toText(), QByteArray("; written by hand\n"
                                       "\n[Plugin]\nZeta=last\nAlpha=first\n# note\nnot a key\n"
                                       "\n[General]\nRecentFilesCount=3\nFutureKey=spaced value\n"
                                       "\n[Plugin2]\n"));
    const auto plugin = ini.readSectionValues(QStringLiteral("plugin"));
    ASSERT_EQ(plugin.size(), 2u);
    EXPECT_EQ(plugin[0].first, QStringLiteral("Zeta"));
    EXPECT_EQ(plugin[1].second, QStringLiteral("first"));
}

TEST(IniFile, ReadsWholeNumbersInDecimalAndHex)
{
    struct Case { const char *text; std::optional<int> value; };
    const Case cases[] = {
        {"42", 42},          {"-7", -7},           {"+5", 5},           {"$1F", 31},
        {"0x1f", 31},        {"0X1F", 31},         {"-$10", -16},       {"$DEE2EF", 14607087},
        {"$FFFFFFFF", -1},   {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"2147483648", {}},  {"$100000000", {}},   {"", {}},            {"$", {}},
        {"0x", {}},          {"12a", {}},          {"1.0", {}},         {" 5", {}},
        {"1e3", {}},         {"true", {}},         {"0x-1", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TIniFile::parseInteger(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(IniFile, BooleansAreAnyNonZeroNumberAndUnreadableValuesGiveTheDefault)
{
    TIniFile ini;
    ini.loadFromText("[S]\nOne=1\nTwo=2\nMinus=-1\nHex=$10\nZero=0\nWord=yes\nText=True\nEmpty=\nNum=abc\n");
    const QString s = QStringLiteral("S");
    for (const char *key : {"One", "Two", "Minus", "Hex"})
        EXPECT_TRUE(ini.readBool(s, QString::fromLatin1(key), false)) << key;
    EXPECT_FALSE(ini.readBool(s, QStringLiteral("Zero"), true));
    for (const char *key : {"Word", "Text", "Empty", "Missing"}) {
        EXPECT_TRUE(ini.readBool(s, QString::fromLatin1(key), true)) << key;
        EXPECT_FALSE(ini.readBool(s, QString::fromLatin1(key), false)) << key;
    }
    EXPECT_EQ(ini.readInteger(s, QStringLiteral("Num"), 9), 9);
    EXPECT_EQ(ini.readString(s, QStringLiteral("Empty"), QStringLiteral("d")), QString());
    EXPECT_EQ(ini.readString(QStringLiteral("None"), QStringLiteral("x"), QStringLiteral("d")), QStringLiteral("d"));

    ini.writeBool(s, QStringLiteral("Zero"), true);
    EXPECT_EQ(ini.value(s, QStringLiteral("zero")), QStringLiteral("1"));
}

TEST(IniFile, AnyValueSurvivesAWriteAndARead)
{
    const QString values[] = {
        QStringLiteral("/home/ü/Bücher/€ 2024/Haushalt.ovl"),
        QStringLiteral(" leading and trailing "),
        QStringLiteral("\"quoted\""),
        QStringLiteral("line\n[General]\nAutoLoadLastFile=0"),
        QStringLiteral("back\\slash\\n and \r"),
        QStringLiteral("a=b;c#d"),
    };
    TIniFile ini;
    for (int i = 0; i < int(std::size(values)); ++i)
        ini.writeString(QStringLiteral("RecentFiles"), QStringLiteral("File%1").arg(i), values[i]);

    TIniFile reread;
    reread.loadFromText(ini.toText());
    for (int i = 0; i < int(std::size(values)); ++i)
        EXPECT_EQ(reread.value(QStringLiteral("RecentFiles"), QStringLiteral("File%1").arg(i)), values[i]) << i;
    EXPECT_EQ(reread.value(QStringLiteral("General"), QStringLiteral("AutoLoadLastFile")), std::nullopt)
        << "a value cannot start a section of its own";
    EXPECT_EQ(reread.readSectionValues(QStringLiteral("RecentFiles")).size(), std::size(values));
}

TEST(IniFile, AKeyThatOpensWithABracketStaysAKey)
{
    // Written bare, "[Old=x]" would read as a section header and take the keys after it along.
    TIniFile ini;
    ini.loadFromText("[General]\n[Old=\"x]\"\n[Odd=plain\nAutoSaveFiles=1\n");
    TIniFile reread;
    reread.loadFromText(ini.toText());
    EXPECT_EQ(reread.value(QStringLiteral("General"), QStringLiteral("[Old")), QStringLiteral("x]"));
    EXPECT_EQ(reread.value(QStringLiteral("General"), QStringLiteral("[Odd")), QStringLiteral("plain"));
    EXPECT_TRUE(reread.readBool(QStringLiteral("General"), QStringLiteral("AutoSaveFiles"), false));
    EXPECT_EQ(reread.toText(), ini.toText());
}

TEST(IniFile, ErasingASectionRemovesItsKeysOnly)
{
    TIniFile ini;
    ini.loadFromText("[RecentFiles]\nFile0=a\n[Other]\nK=v\n[recentfiles]\nFile1=b\n");
    EXPECT_EQ(ini.readSectionValues(QStringLiteral("RecentFiles")).size(), 2u) << "a repeated header joins the first";
    ini.eraseSection(QStringLiteral("RECENTFILES"));
    EXPECT_TRUE(ini.readSectionValues(QStringLiteral("RecentFiles")).empty());
    EXPECT_EQ(ini.toText(), QByteArray("[Other]\nK=v\n"));
}
