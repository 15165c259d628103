#include "LoanImportPreview.h"

namespace orvella {

namespace {

bool isBlankOrControl(QChar c) { return c.unicode() <= u' '; }

QString trimmedLine(const QString &line)
{
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && isBlankOrControl(line[start]))
        ++start;
    while (end > start && isBlankOrControl(line[end - 1]))
        --end;
    return line.mid(start, end - start);
}

} // namespace

QString TLoanImportPreview::nextField(QString &rest)
{
    qsizetype lead = 0;
    while (lead < rest.size() && isBlankOrControl(rest[lead]))
        ++lead;
    rest.remove(0, lead);
    if (rest.startsWith(u'"')) {
        const qsizetype close = rest.indexOf(u'"', 1);
        if (close < 0) {
            // No closing quote: nothing of it is a value.
            rest.remove(0, 2);
            return {};
        }
        QString field = rest.mid(1, close - 1);
        rest.remove(0, close + 1);
        if (!rest.isEmpty())
            rest.remove(0, 1); // the comma
        return field;
    }
    const qsizetype comma = rest.indexOf(u',');
    if (comma < 0)
        return std::exchange(rest, QString());
    QString field = rest.left(comma);
    rest.remove(0, comma + 1);
    return field;
}

bool TLoanImportPreview::parseHeader(const QString &line)
{
    QString rest = trimmedLine(line);
    fColumns.clear();
    fRows.clear();
    addColumn(QStringLiteral("Row #"));
    while (!rest.isEmpty()) {
        const QString field = nextField(rest);
        if (field.isEmpty()) {
            fErrorMessage = QStringLiteral("Missing header for column number %1 in import file.").arg(fColumns.size());
            return false;
        }
        addColumn(field);
    }
    return true;
}

bool TLoanImportPreview::parseLine(const QString &line)
{
    QString rest = trimmedLine(line);
    fRows.push_back({QString::number(fRows.size() + 1), {}});
    Row &row = fRows.back();
    const int lineNumber = rowCount() + 1; // the header is line 1
    const int columns = dataColumnCount();
    while (!rest.isEmpty()) {
        const QString field = nextField(rest);
        const bool full = row.cells.size() >= columns;
        if (!field.isEmpty()) {
            if (full) {
                fErrorMessage = QStringLiteral("Number of values on line %1 exceeds the number of columns in import file.")
                                    .arg(lineNumber);
                return false;
            }
            row.cells.append(field);
        } else if (!full) {
            fErrorMessage = QStringLiteral("Missing value for '%1' column on line %2 in import file.")
                                .arg(fColumns[row.cells.size() + 1])
                                .arg(lineNumber);
            return false;
        }
    }
    if (row.cells.size() < columns) {
        fErrorMessage = QStringLiteral("Missing values on line %1 in import file.").arg(lineNumber);
        return false;
    }
    return true;
}

bool TLoanImportPreview::parseStrings(const QStringList &stringList)
{
    fErrorMessage.clear();
    fColumns.clear();
    fRows.clear();
    if (stringList.isEmpty() || !parseHeader(stringList.first()))
        return false;
    if (dataColumnCount() < minColumns) {
        fErrorMessage = QStringLiteral("Import file must have a minimum of 3 columns.");
        return false;
    }
    if (dataColumnCount() > maxColumns) {
        fErrorMessage = QStringLiteral("Number of columns in import file exceeds the maximum of 35 allowed.");
        return false;
    }
    for (qsizetype i = 1; i < stringList.size(); ++i)
        if (!parseLine(stringList[i]))
            return false;
    return true;
}

} // namespace orvella
