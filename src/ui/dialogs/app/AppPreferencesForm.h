#pragma once

#include "model/Date.h"
#include "ui/kit/BaseDialog.h"

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;

namespace orvella {

class TApplicationDataController;
class TColorCombo;
class TPeriodController;

/// "Application Preferences": display formats, start-up and file behaviour, the default period,
/// the look of the tree and the font size of the lists, on four pages. What the user changes is
/// marked page by page and written, through the settings, only by Apply or OK; several of those
/// writes show at once in the main window. Cancel and "X" write nothing; an earlier Apply stays.
class TfmAppPreferences : public TBaseDialog
{
    Q_OBJECT

public:
    enum TPage { pgGeneral = 0, pgDefaultPeriod = 1, pgTreeView = 2, pgListsFontSize = 3 };

    /// Picks a folder for a location edit: the dialog's title and the folder to start in; empty
    /// when the user cancelled.
    using TFolderChooser = std::function<QString(const QString &title, const QString &folder)>;

    /// Loads every control from the settings. `period` captions the dynamic-range sample;
    /// `today` dates it and the date-format sample.
    TfmAppPreferences(TApplicationDataController &settings, const TPeriodController &period, TDate today,
                      QWidget *owner = nullptr);

    /// The page shown first.
    void setTabIndex(int index);
    void setFolderChooser(TFolderChooser chooser) { fFolderChooser = std::move(chooser); }

    /// The help topic of the page shown.
    int helpContext() const override;

    /// Writes what changed, in a fixed order, then disables Apply.
    void buApplyClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool checkOnOK() override;

private:
    QWidget *createGeneralPage();
    QWidget *createDefaultPeriodPage();
    QWidget *createTreeViewPage();
    QWidget *createListsPage();
    void createButtons();
    void loadSettings();
    void connectChangeHandlers();

    void markChanged(TPage page);
    void enableApply();
    void showDateFormatSample();
    void showNegativeAmountSample();
    void selectLocation(QLineEdit *edit, const QString &title);

    void periodOptionChosen();
    void updatePeriodTabbing();
    void updateMonthLabels();
    void showDynamicRangeSample();

    void applyToSampleTree();
    void applyToSampleList();
    void focusFirstControl(int page);

    TApplicationDataController &fSettings;
    const TPeriodController &fPeriod;
    TDate fToday;
    TFolderChooser fFolderChooser;

    std::array<bool, 4> fPageChanged{};
    bool fDefaultFileLocnChanged = false;
    bool fBackupLocnChanged = false;
    int fDateFormatIndex = -1;
    int fNegativeAmountStyleIndex = -1;
    bool fDisplayFormatChanged = false;
    TDate fSampleDate;
    QString fShortDateFormat;
    bool fLoading = false;
    bool fShown = false;

    QTabWidget *pcPreferences = nullptr;
    QPushButton *buApply = nullptr;

    // General
    QComboBox *cbDateFormat = nullptr;
    QLabel *laSDFSample = nullptr;
    QComboBox *cbNegativeAmountStyle = nullptr;
    QLabel *laNAFSample = nullptr;
    QCheckBox *ckAutoFileLoad = nullptr;
    QCheckBox *ckAutoSaveFiles = nullptr;
    QCheckBox *ckAutoCcyRates = nullptr;
    QCheckBox *ckAutoGenTrans = nullptr;
    QLineEdit *edDefaultFileLocn = nullptr;
    QLineEdit *edBackupLocn = nullptr;

    // Default period
    QButtonGroup *fOptionGroup = nullptr;
    QButtonGroup *fEndGroup = nullptr;
    QRadioButton *rbCurrent = nullptr;
    QComboBox *cbPeriodLengthType = nullptr;
    QCheckBox *ckToCurrentMonth = nullptr;
    QRadioButton *rbCurrentMonth = nullptr;
    QRadioButton *rbDynamicMonthRange = nullptr;
    QLabel *laDynamicMonthRange = nullptr;
    QSpinBox *seDynamicMonthsBack = nullptr;
    QLabel *laMonthsAgo = nullptr;
    QRadioButton *rbForXMonths = nullptr;
    QSpinBox *seDynamicMonthsCount = nullptr;
    QLabel *laMonths = nullptr;
    QRadioButton *rbToCurrentMonth = nullptr;
    QRadioButton *rbNoDefaultPeriod = nullptr;

    // Tree view
    TColorCombo *ccTVBackColor = nullptr;
    QCheckBox *ckTVHotTrack = nullptr;
    QCheckBox *ckTVAutoExpand = nullptr;
    TColorCombo *ccTVFontColor = nullptr;
    QComboBox *cbTVFontSize = nullptr;
    QCheckBox *ckTVFontBold = nullptr;
    QTreeWidget *tvSample = nullptr;

    // Lists font size
    QComboBox *cbLVFontSize = nullptr;
    QTreeWidget *lvSample = nullptr;
};

/// Shows the preferences over `owner` on page `tabIndex` (0 General, 1 Default Period,
/// 2 Tree View, 3 Lists Font Size).
void showApplicationPreferencesForm(TApplicationDataController &settings, const TPeriodController &period,
                                    TDate today, int tabIndex, QWidget *owner = nullptr);

} // namespace orvella
