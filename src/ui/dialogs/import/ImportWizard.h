#pragma once

#include "ui/kit/BaseDialog.h"

#include "model/Observers.h"

#include <QStringList>

#include <memory>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace orvella {

class TAccount;
class TCategory;
class TImportFile;
class TMessageBoxQuestions;
struct TImportDialogContext;

/// "OFX / QFX / QIF File Import": the statement file, the default account and category, for a
/// QIF file whose dates do not tell their order the date order, then the counts of what the
/// import creates. Import hands it all to the controllers; Cancel leaves the file untouched.
class TfmImportWizard : public TBaseDialog
{
    Q_OBJECT

public:
    enum TPage { paFileName, paDefaultAccount, paDefaultCategory, paDateFormat, paReadyToImport };

    TfmImportWizard(QWidget *owner, TImportDialogContext &context);
    ~TfmImportWizard() override;

    /// The file's accounts and "< New Account >"; `selected` (else the first) is chosen.
    void setAccounts(TAccount *selected);
    /// The tracking categories that are not groups, depth first, and "< New Category >".
    void setCategories(TCategory *selected);
    /// Chooses the date order that the program's short date format suggests.
    void setShortDateFormat(const QString &shortDateFormat);
    void setDefaultImportFolder(const QString &folder) { fImportFolder = folder; }

    /// An account the new-account wizard created while this wizard is open.
    void accountCreated(TAccount *account);
    /// A category created while this wizard is open; only tracking categories are listed.
    void categoryCreated(TCategory *category);

    TPage page() const { return fPage; }
    const TImportFile *importFile() const { return fImportFile.get(); }

protected:
    void nextClick() override;
    void backClick() override;
    bool checkOnOK() override;

private:
    QWidget *buildPage(TPage page, const char *name, const QString &text);
    void showPage(TPage page);
    void acceptFileNamePage();
    void acceptAccountPage();
    void acceptCategoryPage();
    /// Creates and prepares a new reader; false when the file cannot be imported.
    bool prepareImportFile();
    /// Fills the confirmation; false (after saying so) when there is nothing to import.
    bool showSummary();
    void browse();
    QString shortFileName() const;

    TImportDialogContext &fContext;
    std::unique_ptr<TMessageBoxQuestions> fQuestions;
    TCategoryObserver fCategoryObserver;
    TPage fPage = paFileName;
    TAccount *fAccount = nullptr;
    TCategory *fCategory = nullptr;
    bool fQIFImport = false;
    int fDetectedOrder = -1;
    QString fImportFolder;
    QStringList fStringList;
    std::unique_ptr<TImportFile> fImportFile;

    QStackedWidget *fPages;
    QLineEdit *edFileName;
    QComboBox *cbAccountList;
    QComboBox *cbCategoryList;
    QComboBox *cbDateFormat;
    QLabel *laSampleDate;
    QGridLayout *fSummary;
    QLabel *laCounts;
};

} // namespace orvella
