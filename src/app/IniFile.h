#pragma once

#include "platform/SafeFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace orvella {

/// A preferences file held whole in memory. Section and key names compare without case and keep
/// the spelling they were first written with; every section, key and other line the program does
/// not know survives a load and a write in its place. Values are text: Booleans go out as "1" or
/// "0" and read as true for any non-zero whole number; whole numbers go out in decimal and read
/// in decimal or in hexadecimal after "$" or "0x". A missing key or a value that does not read
/// gives the caller's default.
class TIniFile
{
public:
    TIniFile() = default;
    /// Loads the file; a file that does not exist or cannot be read gives an empty store.
    explicit TIniFile(const QString &fileName);

    QString fileName() const { return fFileName; }
    /// Writes the whole store to its file, replacing the old one only once the new one is complete.
    TFileResult updateFile() const;

    /// Parses the text of a file (UTF-8, lines ended by LF or CR LF).
    void loadFromText(const QByteArray &text);
    /// The whole file as it would be written.
    QByteArray toText() const;

    std::optional<QString> value(const QString &section, const QString &key) const;
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    /// Replaces the key's value in place, or appends the key (and its section) when missing.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);

    /// The section's key-value lines in file order; empty when there is no such section.
    std::vector<std::pair<QString, QString>> readSectionValues(const QString &section) const;
    void eraseSection(const QString &section);

    /// Whole-number text as the file accepts it: an optional sign, then decimal digits or
    /// hexadecimal digits after "$" or "0x". Hexadecimal covers 32 bits and wraps to a signed
    /// value, so "$FFFFFFFF" is -1.
    static std::optional<int> parseInteger(const QString &text);

private:
    struct Line
    {
        QString key;   // empty for a line that is not a key (comment, unreadable line)
        QString value; // the value, or the whole line when it is not a key
    };
    struct Section
    {
        QString name; // empty for the lines before the first section header
        std::vector<Line> lines;
    };

    const Section *findSection(const QString &name) const;
    Section *findSection(const QString &name);
    static const Line *findKey(const Section &section, const QString &key);

    QString fFileName;
    std::vector<Section> fSections;
};

} // namespace orvella
