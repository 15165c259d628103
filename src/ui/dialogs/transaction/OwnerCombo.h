#pragma once

#include "model/CommonTypes.h"

#include <QComboBox>

namespace orvella {

struct TOwnerDialogContext;

class Questions;
class TTransItemOwner;

/// How the editor's combos have an owner made that the user typed and the file lacks. The
/// program hands in the owner controllers' routine; it answers true once the owner exists and
/// has been offered to the editor's lists.
class TOwnerCreation
{
public:
    virtual ~TOwnerCreation() = default;
    /// `path` is the cleaned text of the combo ("Bank\Visa" for a sub-account); the owner made,
    /// or null when nothing was made.
    virtual TTransItemOwner *createOwner(TItemOwnerType kind, const QString &path, QWidget *dialog) = 0;
};

/// Creates nothing: tells the user that the owner is not in the file.
class TNoOwnerCreation : public TOwnerCreation
{
public:
    explicit TNoOwnerCreation(Questions &questions) : fQuestions(questions) {}
    TTransItemOwner *createOwner(TItemOwnerType kind, const QString &path, QWidget *dialog) override;

private:
    Questions &fQuestions;
};

/// Makes missing owners through the owner controllers and their wizards.
class TDialogOwnerCreation : public TOwnerCreation
{
public:
    explicit TDialogOwnerCreation(TOwnerDialogContext &context) : fContext(context) {}
    TTransItemOwner *createOwner(TItemOwnerType kind, const QString &path, QWidget *dialog) override;

private:
    TOwnerDialogContext &fContext;
};

/// A combo of owners whose entries carry their owner; the user may type a name.
class TOwnerCombo : public QComboBox
{
    Q_OBJECT

public:
    TOwnerCombo(const char *name, QWidget *parent = nullptr);

    void addOwner(const QString &text, TTransItemOwner *owner);
    void insertOwner(int index, const QString &text, TTransItemOwner *owner);
    TTransItemOwner *ownerAt(int index) const;
    int indexOfOwner(const TTransItemOwner *owner) const;
    /// The owner of the entry whose text is shown, or null.
    TTransItemOwner *selectedOwner() const;
    void selectOwner(const TTransItemOwner *owner);
    /// No entry selected and no text.
    void clearSelection();
    /// The index at which a name would stand in a sorted list of the entries after `from`.
    int sortedIndex(const QString &text, int from = 0) const;
};

/// The check of a combo before its page is accepted: the text is cleaned; empty is refused with
/// "Missing ... selection." when required; a text matching an entry selects it; any other text
/// goes to `creation`. The combo takes the focus on failure.
bool validOwnerSelection(TOwnerCombo &combo, TItemOwnerType kind, bool required, Questions &questions,
                         TOwnerCreation &creation, QWidget *dialog);

} // namespace orvella
