#pragma once

#include "EditorContext.h"
#include "OwnerCombo.h"
#include "SplitItemsModel.h"

#include "model/Date.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeView;

namespace orvella {

class TCalculatorAmountEdit;
class TCurrency;
class TTransaction;

/// The split layout of the editor's details page: rows of owners with signed amounts, entered
/// one owner at a time, with the button that gives the rest to the chosen owner.
class TTransSplitPage : public QWidget
{
    Q_OBJECT

public:
    TTransSplitPage(TEditorContext &context, QWidget *parent = nullptr);

    TSplitItemsModel &model() { return fModel; }
    const TSplitItems &rows() const { return fModel.rows(); }
    TSplitOwnerKind ownerKind() const;
    void setOwnerKind(TSplitOwnerKind kind);
    TOwnerCombo *ownerCombo() const;

    void setDatesVisible(bool visible);
    void setDescriptionShown(bool shown, const QString &caption);
    void setAutoAcceptVisible(bool visible);
    void setChequePlaceholder(bool placeholder) { fPlaceholder = placeholder; }
    void setReferenceCodes(const QStringList &codes);
    void setCurrencyMask(const QString &mask);
    void setDateFormat(const QString &qtFormat);

    TCurrency *currency() const;
    void selectCurrency(const TCurrency *currency);
    TDate date() const;
    void setDate(TDate date);
    QString description() const;
    void setDescription(const QString &description);
    bool autoAccept() const;
    void setAutoAccept(bool value);

    /// Rows from the work items; the first owner of each kind fills its empty combo.
    void loadItems(const TWorkTransItems &workItems);
    void loadTransaction(const TTransaction &transaction, const TWorkTransItems &workItems);
    bool needsExchange() const;
    /// The first row selected and focused, when there is one.
    void selectFirstRow();
    std::vector<int> selectedRows() const;
    void selectOnly(int row);
    /// "CHECK#" on outgoing account rows becomes the account's next cheque number.
    void convertChequePlaceholders();
    /// Outgoing whole-number references take their account's next cheque number.
    void renumberChequeReferences();
    void updateChequeNumberEntry();
    void updateUnassignedAmount();
    void reset(TCurrency *localCurrency);

    QDateEdit *dpSplitTransDate;
    QComboBox *cbSplitCcy;
    QLineEdit *edSplitDescription;
    QRadioButton *rbAccount;
    QRadioButton *rbCategory;
    QRadioButton *rbPayee;
    TOwnerCombo *cbSplitAccount;
    TOwnerCombo *cbSplitCategory;
    TOwnerCombo *cbSplitPayee;
    QComboBox *cbSplitReference;
    TCalculatorAmountEdit *neSplitTransAmt;
    QPushButton *buFrom;
    QPushButton *buTo;
    QPushButton *buRemove;
    QPushButton *buReplace;
    QPushButton *buUnassignedAmt;
    QTreeView *lvFromTo;
    QCheckBox *ckSplitAutoAcceptTrans;

signals:
    /// Rows of another currency came or went: Next or OK is decided again.
    void selectionsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// The checked owner of the chosen kind, or null after telling the user why not.
    TTransItemOwner *chosenOwner();
    /// False, after saying so, when the split amount is zero.
    bool amountGiven(Money amount);
    void fromToClick(bool to);
    void replaceClick();
    void removeClick();
    void unassignedClick();
    void ownerKindClick(bool byMouse);
    void ownerChanged();
    void rowSelected();
    /// The amount column: at most 92 pixels beside a vertical scroll bar, else at least 109.
    void adjustSplitColumns();
    static constexpr int narrowAmountWidth = 92;
    static constexpr int wideAmountWidth = 109;
    void placeRow(TTransItemOwner &owner, const QString &reference, Money amount);
    void afterRowsChanged();
    int currentRow() const;

    TEditorContext &fContext;
    TSplitItemsModel fModel;
    QStackedWidget *fOwnerStack;
    QGridLayout *fTop = nullptr;
    QLabel *laDate;
    QLabel *laDescription;
    bool fPlaceholder = false;
    bool fAmountTyped = false;
    bool fSelecting = false;
    int fChequeTag = 0;
};

} // namespace orvella
