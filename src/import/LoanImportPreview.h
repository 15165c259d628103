#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace orvella {

/// A loan or mortgage payment schedule read from a comma-separated file: one column per header
/// field and one row per data line. The preview window shows it and the loan wizard reads every
/// cell from it. Column 0 is "Row #", the row number of each data line.
class TLoanImportPreview
{
public:
    static constexpr int minColumns = 3;
    static constexpr int maxColumns = 35;

    struct Row
    {
        QString caption; // the row number, from 1
        QStringList cells;
    };

    /// Parses the lines, the first being the header; true when every line was accepted. On false
    /// `errorMessage` says why and the rows parsed so far stay.
    bool parseStrings(const QStringList &stringList);
    const QString &errorMessage() const { return fErrorMessage; }

    /// "Row #" and the header fields.
    const QStringList &columns() const { return fColumns; }
    /// Columns other than "Row #".
    int dataColumnCount() const { return static_cast<int>(fColumns.size()) - 1; }
    int rowCount() const { return static_cast<int>(fRows.size()); }
    const Row &row(int index) const { return fRows[static_cast<std::size_t>(index)]; }

    /// Cuts the next field off the front of `rest`.
    static QString nextField(QString &rest);

private:
    void addColumn(const QString &caption) { fColumns.append(caption); }
    bool parseHeader(const QString &line);
    bool parseLine(const QString &line);

    QStringList fColumns;
    std::vector<Row> fRows;
    QString fErrorMessage;
};

} // namespace orvella
