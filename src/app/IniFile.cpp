#include "IniFile.h"

#include <QFile>
#include <QStringView>

#include <limits>

namespace orvella {

namespace {

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A value that would not read back as written goes out in double quotes with its quotes,
// backslashes and line breaks escaped, so no value can start a line of its own. A key that opens
// with "[" quotes a value that closes with "]", or the line would read as a section header.
bool needsQuotes(const QString &key, const QString &value)
{
    if (value.isEmpty())
        return false;
    if (value.front().isSpace() || value.back().isSpace() || value.front() == u'"')
        return true;
    if (key.startsWith(u'[') && value.endsWith(u']'))
        return true;
    return value.contains(u'\n') || value.contains(u'\r');
}

QString quoted(const QString &value)
{
    QString text;
    text.reserve(value.size() + 2);
    text += u'"';
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'"': text += QStringLiteral("\\\""); break;
        case u'\\': text += QStringLiteral("\\\\"); break;
        case u'\n': text += QStringLiteral("\\n"); break;
        case u'\r': text += QStringLiteral("\\r"); break;
        default: text += c;
        }
    }
    text += u'"';
    return text;
}

QString unquoted(QStringView text)
{
    if (text.size() < 2 || text.front() != u'"' || text.back() != u'"')
        return text.toString();
    QString value;
    const QStringView inner = text.mid(1, text.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner[i];
        if (c == u'\\' && i + 1 < inner.size()) {
            const QChar next = inner[i + 1];
            if (next == u'"' || next == u'\\') { value += next; ++i; continue; }
            if (next == u'n') { value += u'\n'; ++i; continue; }
            if (next == u'r') { value += u'\r'; ++i; continue; }
        }
        value += c;
    }
    return value;
}

} // namespace

TIniFile::TIniFile(const QString &fileName) : fFileName(fileName)
{
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly))
        loadFromText(file.readAll());
}

TFileResult TIniFile::updateFile() const
{
    return writeFileSafely(fFileName, toText());
}

void TIniFile::loadFromText(const QByteArray &text)
{
    fSections.clear();
    const QString all = QString::fromUtf8(text);
    const QStringList lines = all.split(u'\n');
    Section *current = nullptr;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString raw = lines[i];
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        if (i == lines.size() - 1 && raw.isEmpty())
            break; // the end of the last line
        const QString trimmed = raw.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            const QString name = trimmed.mid(1, trimmed.size() - 2).trimmed();
            current = findSection(name);
            if (current == nullptr) {
                fSections.push_back({name, {}});
                current = &fSections.back();
            }
            continue;
        }
        if (current == nullptr) {
            fSections.push_back({QString(), {}});
            current = &fSections.back();
        }
        const qsizetype equals = trimmed.indexOf(u'=');
        const bool comment = trimmed.startsWith(u';') || trimmed.startsWith(u'#');
        if (comment || equals <= 0) {
            current->lines.push_back({QString(), trimmed});
            continue;
        }
        const QString key = trimmed.left(equals).trimmed();
        if (key.isEmpty()) {
            current->lines.push_back({QString(), trimmed});
            continue;
        }
        current->lines.push_back({key, unquoted(QStringView(trimmed).mid(equals + 1).trimmed())});
    }
}

QByteArray TIniFile::toText() const
{
    QString text;
    for (const Section &section : fSections) {
        if (!section.name.isEmpty() || &section != &fSections.front()) {
            if (!text.isEmpty())
                text += u'\n';
            text += u'[' + section.name + QStringLiteral("]\n");
        }
        for (const Line &line : section.lines) {
            if (line.key.isEmpty())
                text += line.value;
            else
                text += line.key + u'=' + (needsQuotes(line.key, line.value) ? quoted(line.value) : line.value);
            text += u'\n';
        }
    }
    return text.toUtf8();
}

const TIniFile::Section *TIniFile::findSection(const QString &name) const
{
    for (const Section &section : fSections)
        if (sameName(section.name, name))
            return &section;
    return nullptr;
}

TIniFile::Section *TIniFile::findSection(const QString &name)
{
    return const_cast<Section *>(std::as_const(*this).findSection(name));
}

const TIniFile::Line *TIniFile::findKey(const Section &section, const QString &key)
{
    for (const Line &line : section.lines)
        if (!line.key.isEmpty() && sameName(line.key, key))
            return &line;
    return nullptr;
}

std::optional<QString> TIniFile::value(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    if (s == nullptr)
        return std::nullopt;
    const Line *line = findKey(*s, key);
    if (line == nullptr)
        return std::nullopt;
    return line->value;
}

QString TIniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return value(section, key).value_or(defaultValue);
}

std::optional<int> TIniFile::parseInteger(const QString &text)
{
    QStringView rest(text);
    bool negative = false;
    if (!rest.isEmpty() && (rest.front() == u'-' || rest.front() == u'+')) {
        negative = rest.front() == u'-';
        rest = rest.mid(1);
    }
    int base = 10;
    if (rest.startsWith(u'$')) {
        base = 16;
        rest = rest.mid(1);
    } else if (rest.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
        base = 16;
        rest = rest.mid(2);
    }
    if (rest.isEmpty() || rest.size() > 10)
        return std::nullopt;
    for (const QChar c : rest) {
        const bool digit = c >= u'0' && c <= u'9';
        const bool hexLetter = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!digit && !(base == 16 && hexLetter))
            return std::nullopt;
    }
    bool ok = false;
    const qulonglong magnitude = rest.toULongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    if (base == 16) {
        if (magnitude > std::numeric_limits<quint32>::max())
            return std::nullopt;
        const auto bits = static_cast<qint32>(static_cast<quint32>(magnitude));
        if (negative && bits == std::numeric_limits<qint32>::min())
            return std::nullopt;
        return negative ? -bits : bits;
    }
    const qlonglong signedValue = negative ? -static_cast<qlonglong>(magnitude) : static_cast<qlonglong>(magnitude);
    if (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(signedValue);
}

int TIniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const std::optional<QString> text = value(section, key);
    if (!text)
        return defaultValue;
    return parseInteger(*text).value_or(defaultValue);
}

bool TIniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    const std::optional<QString> text = value(section, key);
    if (!text)
        return defaultValue;
    const std::optional<int> number = parseInteger(*text);
    return number ? *number != 0 : defaultValue;
}

void TIniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    Section *s = findSection(section);
    if (s == nullptr) {
        fSections.push_back({section, {}});
        s = &fSections.back();
    }
    if (auto *line = const_cast<Line *>(findKey(*s, key))) {
        line->value = value;
        return;
    }
    s->lines.push_back({key, value});
}

void TIniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void TIniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

std::vector<std::pair<QString, QString>> TIniFile::readSectionValues(const QString &section) const
{
    std::vector<std::pair<QString, QString>> values;
    if (const Section *s = findSection(section))
        for (const Line &line : s->lines)
            if (!line.key.isEmpty())
                values.emplace_back(line.key, line.value);
    return values;
}

void TIniFile::eraseSection(const QString &section)
{
    std::erase_if(fSections, [&](const Section &s) { return !s.name.isEmpty() && sameName(s.name, section); });
}

} // namespace orvella
