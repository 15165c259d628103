#include "ReportModule.h"

#include "model/CommonUnit.h"
#include "model/Questions.h"

#include <QDir>
#include <QFile>

namespace orvella {

namespace {
const QString templateExtension = QStringLiteral(".ovt");
}

TReportModule::TReportModule(const TReportSettings &settings, TReportOutput &output, Questions &questions)
    : fSettings(settings), fOutput(output), fQuestions(questions)
{
}

QString TReportModule::templateFileName(const QString &baseName)
{
    return baseName + templateExtension;
}

void TReportModule::setTexts(const QString &reportDate, const QString &title1, const QString &title2,
                             const QString &title3, const QString &footer)
{
    fReportDate = reportDate;
    fTitle1 = title1;
    fTitle2 = title2;
    fTitle3 = title3;
    fFooter = footer;
}

std::optional<TReportValue> TReportModule::variable(const QString &name) const
{
    if (std::optional<TReportValue> own = moduleVariable(name))
        return own;
    if (name == u"CM")
        return TReportValue(fSettings.currencyMaskWSWP);
    if (name == u"CN" && fAnswersCN)
        return TReportValue(fSettings.currencyMaskNWZWSWP);
    if (name == u"T1")
        return TReportValue(fTitle1);
    if (name == u"T2")
        return TReportValue(fTitle2);
    if (name == u"T3")
        return TReportValue(fTitle3);
    if (name == u"SD")
        return TReportValue(fReportDate);
    if (name == u"FN")
        return TReportValue(fFooter);
    return std::nullopt;
}

QString TReportModule::shortDate(TDate date) const
{
    return formatDateTime(fSettings.shortDateFormat, date, fSettings.format);
}

bool TReportModule::present(const QString &templateBaseName, std::vector<TReportDataset *> datasets, bool preview,
                            const QString &builtIn)
{
    const QString fileName = templateFileName(templateBaseName);
    const QString path = QDir(fSettings.templateFolder).filePath(fileName);
    std::optional<TReportTemplate> layout;
    if (QFile::exists(path) || builtIn.isEmpty())
        layout = TReportTemplate::load(path);
    else
        layout = TReportTemplate::load(builtIn);
    if (!layout) {
        fQuestions.inform(QStringLiteral("Report template '") + fileName + QStringLiteral("' could not be loaded."));
        return false;
    }
    const TReportDocument document(std::move(*layout), std::move(datasets), *this, fSettings.format);
    if (preview)
        fOutput.preview(document);
    else
        fOutput.print(document);
    return true;
}

} // namespace orvella
