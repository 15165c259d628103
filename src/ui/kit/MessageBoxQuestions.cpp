#include "MessageBoxQuestions.h"

#include "MessageForm.h"

namespace orvella {

int TMessageBoxQuestions::showMessage(const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons, int helpContext)
{
    return showMessageForm(text, kind, buttons, helpContext, fOwner.data());
}

} // namespace orvella
