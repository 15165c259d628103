#include "MainListFrame.h"

#include "ui/main/lists/ListView.h"

#include <QVBoxLayout>

namespace orvella {

void applyFrameListFont(TListView &listView)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    listView.setFont(font);
}

TfrmMainList::TfrmMainList(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMainList"));
    fListView = new TListView(this);
    fListView->setObjectName(QStringLiteral("listView"));
    fListView->setFrameShape(QFrame::NoFrame);
    applyFrameListFont(*fListView);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fListView);
}

} // namespace orvella
