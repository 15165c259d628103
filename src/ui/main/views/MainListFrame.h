#pragma once

#include <QWidget>

namespace orvella {

class TListView;

/// A single list filling the frame: the summary lists of accounts, sub-accounts and payees.
class TfrmMainList : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmMainList(QWidget *parent = nullptr);

    TListView *listView() const { return fListView; }

private:
    TListView *fListView;
};

/// The list font of the view frames: Arial, 12 pixels high.
void applyFrameListFont(TListView &listView);

} // namespace orvella
