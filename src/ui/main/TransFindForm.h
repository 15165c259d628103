#pragma once

#include "TransFind.h"

#include "ui/kit/BaseDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;

namespace orvella {

class Questions;
class TMainFormHost;
class TfmMain;

/// Finds the next or previous transaction whose description contains a text, whose amount is
/// a value, or one of whose items carries a code or cheque number: in the main transaction list
/// at the Accounts root, else among the items of the selected owner in the period, optionally
/// going on through the other owners of its branch. Made once and kept, so that the earlier
/// values, the field and the direction stay between searches.
class TfmFindTrans : public TBaseDialog
{
    Q_OBJECT

public:
    TfmFindTrans(TfmMain &mainForm, TMainFormHost &host);

    /// A value was confirmed with OK since it last changed: Find Again can repeat it.
    bool readyToSearch() const { return fReadyToSearch; }
    /// Shows the dialog modally for the shown list.
    void showFindForm();
    /// Find Again (false) and Find Previous (true): the confirmed search from the selected row,
    /// in the dialog's direction or against it. Without a confirmed value the dialog opens.
    void searchAgain(bool reverseSearch);

    QComboBox *searchValue() const { return cbSearchValue; }

signals:
    /// The search state changed: the window enables Find Again and Find Previous again.
    void readyToSearchChanged();

protected:
    bool checkOnOK() override;

private:
    void prepare();
    void valueChanged();
    /// Runs one search; false when nothing was found (and said so).
    bool search(bool backward, bool fromCursor);
    bool showMatch(const TTransFinder::Found &found);
    TTransItemOwner *searchOwner() const;

    TfmMain &fMainForm;
    TMainFormHost &fHost;
    Questions &fQuestions;
    QComboBox *cbSearchValue;
    QRadioButton *rbForward;
    QRadioButton *rbBackward;
    QGroupBox *gbScope;
    QRadioButton *rbLocal;
    QRadioButton *rbGlobal;
    QCheckBox *cbFromCursor;
    QRadioButton *rbDescription;
    QRadioButton *rbAmount;
    QRadioButton *rbCode;

    bool fReadyToSearch = false;
    bool fMainListSearch = false;
    TFindQuery fQuery;
};

} // namespace orvella
