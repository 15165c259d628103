#pragma once

#include "engine/ReportData.h"
#include "engine/ReportDocument.h"

#include "model/Date.h"
#include "model/DateRange.h"
#include "model/FormatSettings.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace orvella {

class Questions;

/// What the reports take from the program's settings.
struct TReportSettings
{
    /// The folder the templates are read from (the program's own).
    QString templateFolder;
    QString currencyMaskWSWP;
    QString currencyMaskNWZWSWP;
    QString shortDateFormat;
    TFormatSettings format;
};

/// How a prepared report reaches the user; the windows answer with the preview window and the
/// print dialog.
class TReportOutput
{
public:
    virtual ~TReportOutput() = default;
    virtual void preview(const TReportDocument &document) = 0;
    virtual void print(const TReportDocument &document) = 0;
};

/// A field of a report row: its name in the templates and how a row answers it.
template <class Row>
struct TRowField
{
    const char16_t *name;
    TReportValue (*value)(const Row &);
};

/// A dataset over a prepared list of rows (a "counted" dataset): row n is the n-th record, and
/// each field is answered through its table entry.
template <class Row>
class TRowsDataset : public TReportDataset
{
public:
    TRowsDataset(QString userName, const std::vector<Row> &rows, const std::vector<TRowField<Row>> &fields)
        : fUserName(std::move(userName)), fRows(rows), fFields(fields)
    {
    }
    QString userName() const override { return fUserName; }
    void first() override { fIndex = 0; }
    void next() override { ++fIndex; }
    bool eof() const override { return fIndex >= fRows.size(); }
    TReportValue value(const QString &field) const override
    {
        if (eof())
            return {};
        for (const TRowField<Row> &f : fFields)
            if (field == QStringView(f.name))
                return f.value(fRows[fIndex]);
        return {};
    }

private:
    QString fUserName;
    const std::vector<Row> &fRows;
    const std::vector<TRowField<Row>> &fFields;
    std::size_t fIndex = 0;
};

/// The frame every report shares: the texts it was given, the standard variables, and the run
/// that loads the template and hands the document to the preview or the printer.
class TReportModule : public TReportVariables
{
public:
    TReportModule(const TReportSettings &settings, TReportOutput &output, Questions &questions);

    std::optional<TReportValue> variable(const QString &name) const override;

    /// The file a template is read from: the base name with the templates' extension.
    static QString templateFileName(const QString &baseName);

protected:
    void setTexts(const QString &reportDate, const QString &title1, const QString &title2, const QString &title3,
                  const QString &footer);
    /// Loads the template and shows or prints the document; False (with a message) when the
    /// template cannot be loaded. `builtIn` is a layout to fall back on when the file is missing.
    bool present(const QString &templateBaseName, std::vector<TReportDataset *> datasets, bool preview,
                 const QString &builtIn = {});
    /// The run of a report over one list of rows: False when there are none, else the template
    /// is loaded and the rows go to the preview or the printer as the dataset `datasetName`.
    template <class Row>
    bool presentRows(const QString &templateBaseName, const QString &datasetName, const std::vector<Row> &rows,
                     const std::vector<TRowField<Row>> &fields, bool preview, const QString &builtIn = {})
    {
        if (rows.empty())
            return false;
        TRowsDataset<Row> dataset(datasetName, rows, fields);
        return present(templateBaseName, {&dataset}, preview, builtIn);
    }
    /// Variables of the module itself, asked before the standard ones.
    virtual std::optional<TReportValue> moduleVariable(const QString &) const { return std::nullopt; }

    QString shortDate(TDate date) const;

    const TReportSettings &fSettings;
    /// Whether "CN" is answered (four category reports leave it out).
    bool fAnswersCN = true;
    TDateRange fDateRange;

private:
    TReportOutput &fOutput;
    Questions &fQuestions;
    QString fReportDate;
    QString fTitle1;
    QString fTitle2;
    QString fTitle3;
    QString fFooter;
};

} // namespace orvella
