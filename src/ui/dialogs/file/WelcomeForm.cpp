#include "WelcomeForm.h"

#include "NewFileWizard.h"

#include "app/ApplicationDataController.h"
#include "app/FileController.h"
#include "model/Questions.h"

#include "ui/kit/Theme.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvella {

TfmWelcome::TfmWelcome(QWidget *owner) : TBaseDialog(owner)
{
    setObjectName(QStringLiteral("fmWelcome"));
    setTitle(QStringLiteral("Welcome to Orvella version 4"));
    setHelpContext(helpContextWelcome);
    addStandardButtons();
    setMinimumSize(441, 355);

    rbNewFile = new QRadioButton(QStringLiteral("Create a new Orvella file"), content());
    rbNewFile->setObjectName(QStringLiteral("rbNewFile"));
    rbNewFile->setFont(Theme::dialogFont());
    rbNewFile->setChecked(true);
    rbOpenFile = new QRadioButton(QStringLiteral("Open an existing Orvella file"), content());
    rbOpenFile->setObjectName(QStringLiteral("rbOpenFile"));
    rbOpenFile->setFont(Theme::dialogFont());

    lvFiles = new QListWidget(content());
    lvFiles->setObjectName(QStringLiteral("lvFiles"));
    lvFiles->setFont(Theme::dialogFont());
    lvFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    lvFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvFiles->setTextElideMode(Qt::ElideMiddle);

    cbAutoLoad = new QCheckBox(QStringLiteral("Load last file used automatically on startup"), content());
    cbAutoLoad->setObjectName(QStringLiteral("cbAutoLoad"));
    cbAutoLoad->setFont(Theme::dialogFont());

    auto *body = new QVBoxLayout(content());
    body->setContentsMargins(12, 10, 12, 10);
    body->setSpacing(8);
    body->addWidget(rbNewFile);
    body->addWidget(rbOpenFile);
    body->addWidget(lvFiles, 1);
    body->addWidget(cbAutoLoad);

    connect(rbOpenFile, &QRadioButton::toggled, this, &TfmWelcome::choiceChanged);
    connect(lvFiles, &QListWidget::itemPressed, this, &TfmWelcome::rowClicked);
    connect(lvFiles, &QListWidget::itemDoubleClicked, this, &TfmWelcome::rowDoubleClicked);
    setRecentFiles({});
    choiceChanged();
}

void TfmWelcome::setRecentFiles(const QStringList &fileNames)
{
    lvFiles->clear();
    for (const QString &fileName : fileNames) {
        auto *item = new QListWidgetItem(fileName, lvFiles);
        item->setToolTip(fileName);
    }
    new QListWidgetItem(QStringLiteral("More files..."), lvFiles);
    fRecentCount = static_cast<int>(fileNames.size());
}

void TfmWelcome::setAutoLoad(bool autoLoad) { cbAutoLoad->setChecked(autoLoad); }
bool TfmWelcome::autoLoad() const { return cbAutoLoad->isChecked(); }
bool TfmWelcome::newFileSelected() const { return rbNewFile->isChecked(); }

int TfmWelcome::recentFileIndex() const
{
    const int row = lvFiles->currentRow();
    return lvFiles->currentItem() && lvFiles->currentItem()->isSelected() && row >= 0 && row < fRecentCount ? row : -1;
}

void TfmWelcome::showEvent(QShowEvent *event)
{
    TBaseDialog::showEvent(event);
    lvFiles->setCurrentRow(0);
    if (lvFiles->count() > 1)
        rbOpenFile->setChecked(true);
    (rbNewFile->isChecked() ? static_cast<QWidget *>(rbNewFile) : lvFiles)->setFocus(Qt::OtherFocusReason);
}

void TfmWelcome::choiceChanged()
{
    // The list takes part in tabbing only while it is the choice.
    lvFiles->setFocusPolicy(rbOpenFile->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

void TfmWelcome::rowClicked() { rbOpenFile->setChecked(true); }

void TfmWelcome::rowDoubleClicked(QListWidgetItem *item)
{
    lvFiles->setCurrentItem(item);
    rbOpenFile->setChecked(true);
    if (QPushButton *ok = okButton())
        ok->click();
}

bool showWelcomeForm(TFileController &fileController, TApplicationDataController &settings, QWidget *owner)
{
    TfmWelcome welcome(owner);
    welcome.setRecentFiles(settings.loadRecentFileNames());
    welcome.setAutoLoad(settings.autoLoadMostRecentFile());
    while (!fileController.fileLoaded()) {
        if (welcome.exec() != ModalResult::mrOk)
            return false;
        if (welcome.newFileSelected()) {
            showNewFileWizard(fileController, settings, owner);
        } else if (const int index = welcome.recentFileIndex(); index >= 0) {
            fileController.openRecentFileAtIndex(index);
        } else {
            fileController.openFile();
        }
    }
    settings.setAutoLoadMostRecentFile(welcome.autoLoad());
    return true;
}

} // namespace orvella
