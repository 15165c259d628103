// The loan wizard's pages in turn: what each offers from the choices before it, the checks that
// let the user go on, the summary and the import.

#include "LoanImportWizardCSV.h"

#include "ImportDialogs.h"
#include "ImportOwnerLists.h"
#include "LoanImportPreviewForm.h"

#include "app/ApplicationDataController.h"
#include "app/FileController.h"
#include "app/TransactionController.h"
#include "import/StatementText.h"
#include "model/Account.h"
#include "model/Books.h"
#include "model/Category.h"
#include "model/CommonUnit.h"
#include "model/NameCompare.h"
#include "model/Payee.h"
#include "ui/dialogs/OwnerDialogs.h"
#include "ui/kit/DialogFields.h"
#include "ui/kit/Edits.h"
#include "ui/kit/MessageBoxQuestions.h"
#include "ui/kit/MessageForm.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>

#include <algorithm>

namespace orvella {

namespace {

constexpr int maxLines = 2000;
const char *const pageHints[] = {"File Name && Location", "General Payment Information", "Payment Number",
                                 "Paying Account && Budget Category", "Principal && Interest", "Mortgage Insurance",
                                 "Property Taxes", "Property Insurance", "Life Insurance", "Details Confirmation"};
const QString pmtNoVariable = QStringLiteral("[pmtNo]");
const QString accountNotListed = QStringLiteral("Account already used or not allowed in this context.");
const QString partCategoryNotListed = QStringLiteral("Category already used or is not for tracking purposes.");
const QString noneSelected = QStringLiteral("N / A (none selected)");

std::vector<int> without(std::vector<int> cells, int cell)
{
    std::erase(cells, cell);
    return cells;
}

std::vector<TTransItemOwner *> without(std::vector<TTransItemOwner *> owners, const TTransItemOwner *owner)
{
    if (owner)
        std::erase(owners, owner);
    return owners;
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Lists

std::vector<int> TfmLoanImportWizardCSV::columnsOf(const QComboBox &combo)
{
    std::vector<int> cells;
    for (int i = 0; i < combo.count(); ++i)
        cells.push_back(combo.itemData(i).toInt());
    return cells;
}

std::vector<TTransItemOwner *> TfmLoanImportWizardCSV::ownersOf(const QComboBox &combo)
{
    std::vector<TTransItemOwner *> owners;
    for (int i = 0; i < combo.count(); ++i)
        if (TTransItemOwner *owner = comboOwner(combo, i))
            owners.push_back(owner);
    return owners;
}

QString TfmLoanImportWizardCSV::columnCaption(int cell) const
{
    return fPreview.preview().columns().value(cell + 1);
}

void TfmLoanImportWizardCSV::fillColumns(QComboBox &combo, const std::vector<int> &cells, const char *keyword, int fallback)
{
    const int previous = combo.currentIndex() >= 0 ? combo.currentData().toInt() : -2;
    combo.clear();
    for (int cell : cells)
        combo.addItem(columnCaption(cell), cell);
    int index = combo.findData(previous);
    if (index < 0 && keyword)
        for (int i = 0; i < combo.count() && index < 0; ++i)
            if (combo.itemText(i).toUpper().contains(QLatin1String(keyword)))
                index = i;
    if (index < 0)
        index = std::min(fallback, combo.count() - 1);
    combo.setCurrentIndex(index);
}

void TfmLoanImportWizardCSV::fillOwners(QComboBox &combo, const std::vector<TTransItemOwner *> &owners, bool trackingMarks)
{
    TTransItemOwner *previous = chosenOwner(combo);
    combo.clear();
    for (TTransItemOwner *owner : owners) {
        QString text = owner->fullName();
        if (trackingMarks)
            if (auto *category = dynamic_cast<TCategory *>(owner); category && !category->isBudgeting())
                text += u" (T)"_qs;
        combo.addItem(text, QVariant::fromValue(static_cast<void *>(owner)));
    }
    combo.setCurrentIndex(comboIndexOf(combo, previous));
    if (combo.currentIndex() < 0)
        combo.setEditText(QString());
}

int TfmLoanImportWizardCSV::chosenCell(const QComboBox &combo)
{
    return combo.currentIndex() >= 0 ? combo.currentData().toInt() : -2;
}

TTransItemOwner *TfmLoanImportWizardCSV::chosenOwner(const QComboBox &combo)
{
    const int index = combo.currentIndex();
    if (index < 0 || !sameText(combo.itemText(index), combo.currentText().trimmed()))
        return nullptr;
    return comboOwner(combo, index);
}

bool TfmLoanImportWizardCSV::partUsed(const PartPage &part) const
{
    return part.columnOption->isChecked() || part.amount->amount() != Money();
}

bool TfmLoanImportWizardCSV::partFromColumn(const PartPage &part) const { return part.columnOption->isChecked(); }

// ------------------------------------------------------------------------------------------------
// Pages

void TfmLoanImportWizardCSV::showPage(TPage page)
{
    fPage = page;
    fPages->setCurrentIndex(page);
    setHelpContext(2140 + page);
    setTitle(u"Loan / Mortgage CSV Import - "_qs + QString::fromLatin1(pageHints[page]));
    showWizardButtons(page != paFileName, page == paConfirmation);
    buPreviewCSVData->setVisible(page != paFileName);
    nextButton()->setEnabled(page != paFileName || !edFileName->text().trimmed().isEmpty());
    QWidget *focus = nullptr;
    switch (page) {
    case paFileName: focus = edFileName; break;
    case paGenPmtInfo: focus = edDescription; break;
    case paPmtNo: focus = rbPmtNoColumn->isChecked() ? static_cast<QWidget *>(cbPmtNoColumn) : sePmtStartNo; break;
    case paPmtAcctCat: focus = cbPayingAcct; break;
    case paPrincipalInterest: focus = cbPrincipalColumn; break;
    case paMtgIns: focus = fMtgIns.amount; break;
    case paPropertyTax: focus = fTax.amount; break;
    case paPropertyIns: focus = fPropIns.amount; break;
    case paLifeIns: focus = fLifeIns.amount; break;
    case paConfirmation: break;
    }
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

void TfmLoanImportWizardCSV::nextClick()
{
    switch (fPage) {
    case paFileName:
        if (acceptFilePage())
            showPage(paGenPmtInfo);
        break;
    case paGenPmtInfo:
        if (!acceptGeneralPage())
            break;
        if (edDescription->text().contains(pmtNoVariable)) {
            refillPmtNoPage();
            showPage(paPmtNo);
        } else {
            showPage(paPmtAcctCat);
        }
        break;
    case paPmtNo:
        showPage(paPmtAcctCat);
        break;
    case paPmtAcctCat:
        if (acceptAcctCatPage()) {
            refillPrincipalPage();
            showPage(paPrincipalInterest);
        }
        break;
    case paPrincipalInterest:
        if (!acceptPrincipalPage())
            break;
        if (rbMortgage->isChecked()) {
            refillMtgInsPage();
            showPage(paMtgIns);
        } else {
            refillLifeInsPage();
            showPage(paLifeIns);
        }
        break;
    case paMtgIns:
        if (acceptPartPage(fMtgIns, u"Mortgage insurance amount must be positive."_qs)) {
            refillTaxPage();
            showPage(paPropertyTax);
        }
        break;
    case paPropertyTax:
        if (acceptPartPage(fTax, u"Tax amount must be positive."_qs)) {
            refillPropInsPage();
            showPage(paPropertyIns);
        }
        break;
    case paPropertyIns:
        if (acceptPartPage(fPropIns, u"Insurance amount must be positive."_qs)) {
            refillLifeInsPage();
            showPage(paLifeIns);
        }
        break;
    case paLifeIns:
        if (acceptPartPage(fLifeIns, u"Life insurance amount must be positive."_qs)) {
            showSummary();
            showPage(paConfirmation);
        }
        break;
    case paConfirmation:
        break;
    }
}

void TfmLoanImportWizardCSV::backClick()
{
    switch (fPage) {
    case paConfirmation: showPage(paLifeIns); break;
    case paLifeIns: showPage(rbMortgage->isChecked() ? paPropertyIns : paPrincipalInterest); break;
    case paPropertyIns: showPage(paPropertyTax); break;
    case paPropertyTax: showPage(paMtgIns); break;
    case paMtgIns: showPage(paPrincipalInterest); break;
    case paPrincipalInterest: showPage(paPmtAcctCat); break;
    case paPmtAcctCat: showPage(edDescription->text().contains(pmtNoVariable) ? paPmtNo : paGenPmtInfo); break;
    case paPmtNo: showPage(paGenPmtInfo); break;
    case paGenPmtInfo:
        fPreview.hide();
        showPage(paFileName);
        break;
    case paFileName: break;
    }
}

bool TfmLoanImportWizardCSV::acceptFilePage()
{
    const QString fileName = edFileName->text().trimmed();
    edFileName->setText(fileName);
    if (fFileName.isEmpty() || !sameText(fileName, fFileName)) {
        if (!QFileInfo(fileName).isFile())
            return refuseOK(edFileName, u"Import file not found!"_qs);
        QStringList lines;
        if (!readStatementFile(fileName, lines))
            return refuseOK(edFileName, u"Import file could not be read."_qs);
        if (lines.size() <= 1)
            return refuseOK(edFileName, u"Incomplete or invalid import file, please review."_qs);
        if (lines.size() > maxLines)
            return refuseOK(edFileName, u"Number of lines in import file exceeds the maximum of 2000 allowed."_qs);
        if (!fPreview.parseStrings(lines)) {
            fFileName.clear();
            return refuseOK(edFileName, fPreview.errorMessage());
        }
        fFileName = fileName;
        refillGeneralPage();
    }
    if (!fPreviewPlaced) {
        // Beside the wizard, as high as it, and inside the screen (over the wizard's edge when
        // the screen is too narrow for both).
        QRect place(frameGeometry().right() + 1, y(), fPreview.width(), height());
        if (const QScreen *shown = screen()) {
            const QRect area = shown->availableGeometry();
            place.moveRight(std::min(place.right(), area.right()));
            place.moveLeft(std::max(place.left(), area.left()));
        }
        fPreview.setGeometry(place);
        fPreviewPlaced = true;
    }
    fPreview.show();
    fPreview.centreColumn(chosenCell(*cbDateColumn));
    return true;
}

void TfmLoanImportWizardCSV::refillGeneralPage()
{
    const TLoanImportPreview &preview = fPreview.preview();
    const int rows = preview.rowCount();
    seLastRowNo->setRange(1, std::max(1, rows));
    seLastRowNo->setValue(rows);
    // A schedule of one row still gives From the room to stand at 1.
    seFirstRowNo->setRange(1, std::max(1, rows - 1));
    seFirstRowNo->setValue(1);
    std::vector<int> cells;
    for (int cell = 0; cell < preview.dataColumnCount(); ++cell)
        cells.push_back(cell);
    cbDateColumn->setCurrentIndex(-1);
    fillColumns(*cbDateColumn, cells, "DATE");
}

bool TfmLoanImportWizardCSV::acceptGeneralPage()
{
    if (seFirstRowNo->value() > seLastRowNo->value())
        return refuseOK(seFirstRowNo, u"Incorrect scope selected (i.e. From row # > To row #)."_qs);
    const QString message = TLoanImport::checkDateFormat(fPreview.preview(), chosenCell(*cbDateColumn),
                                                         loanDateFormatCode(cbDateFormat->currentText()),
                                                         seFirstRowNo->value());
    if (!message.isEmpty())
        return refuseOK(cbDateFormat, message);
    return true;
}

void TfmLoanImportWizardCSV::refillPmtNoPage()
{
    std::vector<int> cells = without(columnsOf(*cbDateColumn), chosenCell(*cbDateColumn));
    cells.insert(cells.begin(), -1);
    fillColumns(*cbPmtNoColumn, cells);
}

bool TfmLoanImportWizardCSV::acceptOwner(QComboBox &combo, bool required, int kind, const QString &notListed)
{
    const std::vector<TTransItemOwner *> listed = ownersOf(combo);
    fHandedOver.clear();
    TOwnerDialogContext &owners = fContext.owners;
    const bool valid = kind == 0   ? validAccountSelection(owners, combo, required, this)
                       : kind == 1 ? validCategorySelection(owners, combo, required, this)
                                   : validPayeeSelection(owners, combo, required, this);
    if (!valid)
        return false;
    if (combo.currentText().trimmed().isEmpty())
        return true;
    TTransItemOwner *owner = chosenOwner(combo);
    const bool offered = owner && (std::find(listed.begin(), listed.end(), owner) != listed.end() || fHandedOver.count(owner));
    if (offered)
        return true;
    // The check may have added an owner that this list does not offer: it goes again.
    if (owner && std::find(listed.begin(), listed.end(), owner) == listed.end())
        combo.removeItem(combo.currentIndex());
    return refuseOK(&combo, notListed);
}

bool TfmLoanImportWizardCSV::acceptAcctCatPage()
{
    return acceptOwner(*cbPayingAcct, true, 0, accountNotListed)
        && acceptOwner(*cbBudgetCat, false, 1, u"Category must be for budgeting purposes only."_qs);
}

void TfmLoanImportWizardCSV::refillPrincipalPage()
{
    std::vector<int> cells;
    if (edDescription->text().contains(pmtNoVariable)) {
        cells = without(columnsOf(*cbPmtNoColumn), -1);
        if (rbPmtNoColumn->isChecked())
            cells = without(cells, chosenCell(*cbPmtNoColumn));
    } else {
        cells = without(columnsOf(*cbDateColumn), chosenCell(*cbDateColumn));
    }
    fillColumns(*cbPrincipalColumn, cells, "PRINCIPAL");
    fillOwners(*cbPrincipalAcct, without(ownersOf(*cbPayingAcct), chosenOwner(*cbPayingAcct)));
    fillColumns(*cbInterestColumn, cells, "INTEREST", cbPrincipalColumn->currentIndex() == 0 ? 1 : 0);
    const bool budget = chosenOwner(*cbBudgetCat) != nullptr;
    QComboBox scratch;
    fillCategoryCombo(scratch, fContext.owners.file.books().categories(),
                      [budget](const TCategory &c) { return isTrackingLeaf(c) && (!budget || !c.isBudgeting()); },
                      QString(), nullptr);
    fillOwners(*cbInterestCat, ownersOf(scratch), !budget);
}

bool TfmLoanImportWizardCSV::checkCellAmount(const QComboBox &column)
{
    const TLoanImportPreview &preview = fPreview.preview();
    const int cell = chosenCell(column);
    const int row = seFirstRowNo->value() - 1;
    Money amount;
    const QString text = row >= 0 && row < preview.rowCount() ? preview.row(row).cells.value(cell).trimmed() : QString();
    if (cell >= 0 && tryStrToAmount(text, amount, fContext.owners.settings.locale()))
        return true;
    return refuseOK(const_cast<QComboBox *>(&column), column.currentText() + u" column value in row "_qs
                                                          + QString::number(seFirstRowNo->value())
                                                          + u" is not a valid amount."_qs);
}

bool TfmLoanImportWizardCSV::acceptPrincipalPage()
{
    if (chosenCell(*cbPrincipalColumn) == chosenCell(*cbInterestColumn))
        return refuseOK(cbInterestColumn, u"Principal and interest columns can not be the same."_qs);
    return checkCellAmount(*cbPrincipalColumn) && acceptOwner(*cbPrincipalAcct, true, 0, accountNotListed)
        && checkCellAmount(*cbInterestColumn)
        && acceptOwner(*cbInterestCat, true, 1, u"Category already used or is not for tracking-only purposes."_qs)
        && acceptOwner(*cbInterestPayee, false, 2, u"Payee not allowed in this context."_qs);
}

bool TfmLoanImportWizardCSV::acceptPartPage(const PartPage &part, const QString &negativeText)
{
    if (part.amountOption->isChecked()) {
        if (!part.amount->isValidAmount())
            return refuseOK(part.amount, u"Invalid amount."_qs);
        const Money amount = part.amount->amount();
        if (amount == Money())
            return true; // not used
        if (amount < Money())
            return refuseOK(part.amount, negativeText);
    } else if (!checkCellAmount(*part.column)) {
        return false;
    }
    if (part.accountOption && part.accountOption->isChecked())
        return acceptOwner(*part.account, true, 0, accountNotListed);
    return acceptOwner(*part.category, true, 1, partCategoryNotListed)
        && acceptOwner(*part.payee, false, 2, u"Payee not allowed in this context."_qs);
}

namespace {

/// The column option is offered only while columns are left; without, the amount option holds.
template <typename Part> void offerColumns(const Part &part)
{
    const bool any = part.column->count() > 0;
    part.columnOption->setEnabled(any);
    if (!any)
        part.amountOption->setChecked(true);
}

} // namespace

void TfmLoanImportWizardCSV::refillMtgInsPage()
{
    seLastPmtRow->setRange(seFirstRowNo->value(), seLastRowNo->value());
    seLastPmtRow->setValue(seLastRowNo->value());
    fillColumns(*fMtgIns.column,
                without(without(columnsOf(*cbPrincipalColumn), chosenCell(*cbPrincipalColumn)), chosenCell(*cbInterestColumn)));
    offerColumns(fMtgIns);
    fillOwners(*fMtgIns.category, without(ownersOf(*cbInterestCat), chosenOwner(*cbInterestCat)), !chosenOwner(*cbBudgetCat));
}

void TfmLoanImportWizardCSV::refillTaxPage()
{
    std::vector<int> cells = columnsOf(*fMtgIns.column);
    if (partFromColumn(fMtgIns))
        cells = without(cells, chosenCell(*fMtgIns.column));
    fillColumns(*fTax.column, cells);
    offerColumns(fTax);
    std::vector<TTransItemOwner *> categories = ownersOf(*fMtgIns.category);
    if (partUsed(fMtgIns))
        categories = without(categories, chosenOwner(*fMtgIns.category));
    fillOwners(*fTax.category, categories, !chosenOwner(*cbBudgetCat));
    fillOwners(*fTax.account, without(ownersOf(*cbPrincipalAcct), chosenOwner(*cbPrincipalAcct)));
}

void TfmLoanImportWizardCSV::refillPropInsPage()
{
    std::vector<int> cells = columnsOf(*fTax.column);
    if (partFromColumn(fTax))
        cells = without(cells, chosenCell(*fTax.column));
    fillColumns(*fPropIns.column, cells);
    offerColumns(fPropIns);
    std::vector<TTransItemOwner *> categories = ownersOf(*fTax.category);
    std::vector<TTransItemOwner *> accounts = ownersOf(*fTax.account);
    if (partUsed(fTax)) {
        if (fTax.accountOption->isChecked())
            accounts = without(accounts, chosenOwner(*fTax.account));
        else
            categories = without(categories, chosenOwner(*fTax.category));
    }
    fillOwners(*fPropIns.category, categories, !chosenOwner(*cbBudgetCat));
    fillOwners(*fPropIns.account, accounts);
}

void TfmLoanImportWizardCSV::refillLifeInsPage()
{
    std::vector<int> cells;
    std::vector<TTransItemOwner *> categories;
    if (!rbMortgage->isChecked()) {
        cells = without(columnsOf(*cbPrincipalColumn), chosenCell(*cbPrincipalColumn));
        categories = without(ownersOf(*cbInterestCat), chosenOwner(*cbInterestCat));
    } else {
        cells = columnsOf(*fPropIns.column);
        if (partFromColumn(fPropIns))
            cells = without(cells, chosenCell(*fPropIns.column));
        categories = ownersOf(*fPropIns.category);
        if (partUsed(fPropIns) && !fPropIns.accountOption->isChecked())
            categories = without(categories, chosenOwner(*fPropIns.category));
    }
    fillColumns(*fLifeIns.column, cells);
    offerColumns(fLifeIns);
    fillOwners(*fLifeIns.category, categories, !chosenOwner(*cbBudgetCat));
}

// ------------------------------------------------------------------------------------------------
// Summary and import

void TfmLoanImportWizardCSV::showSummary()
{
    std::vector<std::pair<QString, QString>> rows;
    const auto add = [&rows](const QString &label, const QString &value) { rows.emplace_back(label, value); };
    const auto gap = [&rows] { rows.emplace_back(QString(), QString()); };
    const auto orNone = [](const QComboBox &combo) {
        return combo.currentText().trimmed().isEmpty() ? noneSelected : combo.currentText().trimmed();
    };
    const auto asPerColumn = [](const QComboBox &column) { return u"as per '"_qs + column.currentText() + u"' column"_qs; };
    add(u"File name:"_qs, QFileInfo(fFileName).fileName());
    add(u"Import type:"_qs, rbMortgage->isChecked() ? u"Mortgage"_qs : u"Standard loan"_qs);
    add(u"Import scope:"_qs, u"From row # %1 to row # %2"_qs.arg(seFirstRowNo->value()).arg(seLastRowNo->value()));
    add(u"Date column:"_qs, cbDateColumn->currentText());
    add(u"Date format:"_qs, cbDateFormat->currentText());
    add(u"Payment desc.:"_qs, edDescription->text());
    if (edDescription->text().contains(pmtNoVariable))
        add(u"Payment number:"_qs, rbPmtNoColumn->isChecked() ? asPerColumn(*cbPmtNoColumn)
                                                               : u"start with # "_qs + QString::number(sePmtStartNo->value()));
    gap();
    add(u"Paying account:"_qs, cbPayingAcct->currentText());
    add(u"Budget category:"_qs, orNone(*cbBudgetCat));
    gap();
    add(u"Principal column:"_qs, cbPrincipalColumn->currentText());
    add(u"Principal account:"_qs, cbPrincipalAcct->currentText());
    gap();
    add(u"Interest column:"_qs, cbInterestColumn->currentText());
    add(u"Interest category:"_qs, cbInterestCat->currentText());
    add(u"Interest payee:"_qs, orNone(*cbInterestPayee));
    gap();
    const auto part = [&](const PartPage &p, const QString &shortLabel, const QString &heading) {
        if (!partUsed(p)) {
            add(shortLabel, u"N / A"_qs);
            gap();
            return;
        }
        add(heading, QString());
        if (partFromColumn(p))
            add(u"Amount:"_qs, asPerColumn(*p.column));
        else
            add(u"Amount:"_qs, p.amount->text());
        if (&p == &fMtgIns && !partFromColumn(p))
            add(u"Ends with row #:"_qs, QString::number(seLastPmtRow->value()));
        if (p.accountOption && p.accountOption->isChecked()) {
            add(u"Funding account:"_qs, p.account->currentText());
        } else {
            add(u"Category:"_qs, p.category->currentText());
            add(u"Payee:"_qs, orNone(*p.payee));
        }
        gap();
    };
    if (rbMortgage->isChecked()) {
        part(fMtgIns, u"Mortgage insurance:"_qs, u"Mortgage Insurance..."_qs);
        part(fTax, u"Property taxes:"_qs, u"Property Taxes..."_qs);
        part(fPropIns, u"Property insurance:"_qs, u"Property Insurance..."_qs);
    }
    part(fLifeIns, u"Life insurance:"_qs, u"Life Insurance..."_qs);
    fillSummaryGrid(fSummary, rows);
}

TLoanImportOptions TfmLoanImportWizardCSV::options() const
{
    TLoanImportOptions o;
    o.mortgage = rbMortgage->isChecked();
    o.fromRow = seFirstRowNo->value();
    o.toRow = seLastRowNo->value();
    o.dateCell = chosenCell(*cbDateColumn);
    o.dateFormatCode = loanDateFormatCode(cbDateFormat->currentText());
    o.description = edDescription->text();
    o.pmtNoFromColumn = rbPmtNoColumn->isChecked();
    o.pmtNoCell = chosenCell(*cbPmtNoColumn);
    o.pmtStartNo = sePmtStartNo->value();
    o.principalCell = chosenCell(*cbPrincipalColumn);
    o.interestCell = chosenCell(*cbInterestColumn);
    TTransOwners &w = o.owners;
    w.budgetCategory = static_cast<TCategory *>(chosenOwner(*cbBudgetCat));
    w.payingAccount = static_cast<TAccount *>(chosenOwner(*cbPayingAcct));
    w.princAccount = static_cast<TAccount *>(chosenOwner(*cbPrincipalAcct));
    w.intCategory = static_cast<TCategory *>(chosenOwner(*cbInterestCat));
    w.intPayee = static_cast<TPayee *>(chosenOwner(*cbInterestPayee));
    const auto partOf = [this](const PartPage &p) {
        TLoanPart result;
        result.fromColumn = partFromColumn(p);
        result.cell = result.fromColumn ? chosenCell(*p.column) : 0;
        result.amount = result.fromColumn ? Money() : p.amount->amount();
        return result;
    };
    if (o.mortgage) {
        if (partUsed(fMtgIns)) {
            o.mtgIns = partOf(fMtgIns);
            o.mtgInsLastRow = seLastPmtRow->value();
            w.mtgInsCategory = static_cast<TCategory *>(chosenOwner(*fMtgIns.category));
            w.mtgInsPayee = static_cast<TPayee *>(chosenOwner(*fMtgIns.payee));
        }
        if (partUsed(fTax)) {
            o.tax = partOf(fTax);
            o.taxByAccount = fTax.accountOption->isChecked();
            if (o.taxByAccount) {
                w.taxAccount = static_cast<TAccount *>(chosenOwner(*fTax.account));
            } else {
                w.taxCategory = static_cast<TCategory *>(chosenOwner(*fTax.category));
                w.taxPayee = static_cast<TPayee *>(chosenOwner(*fTax.payee));
            }
        }
        if (partUsed(fPropIns)) {
            o.propIns = partOf(fPropIns);
            o.propInsByAccount = fPropIns.accountOption->isChecked();
            if (o.propInsByAccount) {
                w.propInsAccount = static_cast<TAccount *>(chosenOwner(*fPropIns.account));
            } else {
                w.propInsCategory = static_cast<TCategory *>(chosenOwner(*fPropIns.category));
                w.propInsPayee = static_cast<TPayee *>(chosenOwner(*fPropIns.payee));
            }
        }
    }
    if (partUsed(fLifeIns)) {
        o.lifeIns = partOf(fLifeIns);
        w.lifeInsCategory = static_cast<TCategory *>(chosenOwner(*fLifeIns.category));
        w.lifeInsPayee = static_cast<TPayee *>(chosenOwner(*fLifeIns.payee));
    }
    return o;
}

bool TfmLoanImportWizardCSV::checkOnOK()
{
    if (fPage != paConfirmation)
        return false;
    const TLoanImportOptions chosen = options();
    TMessageBoxQuestions questions(this);
    TLoanImport loan(fPreview.preview(), chosen, fLocalCcy, fContext.owners.settings.locale(), questions);
    return loan.run([this](std::vector<std::unique_ptr<TPendingTransaction>> transactions) {
        fContext.transactions.addPendingTransactions(std::move(transactions));
    }, fContext.statusPane);
}

bool showLoanImportWizardCSV(TImportDialogContext &context, QWidget *owner)
{
    TfmLoanImportPreview preview(owner);
    TfmLoanImportWizardCSV wizard(owner, context, preview);
    wizard.setLocalCcy(context.owners.file.books().localCurrency());
    wizard.setAccounts();
    wizard.setCategories();
    wizard.setPayees();
    const bool imported = wizard.exec() == ModalResult::mrOk;
    preview.hide();
    if (imported)
        context.owners.file.setFileModified();
    return imported;
}

} // namespace orvella
