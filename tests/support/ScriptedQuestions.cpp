#include "ScriptedQuestions.h"

namespace orvella::test {

int ScriptedQuestions::showMessage(const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons, int)
{
    fShown.push_back({text, kind, buttons});
    if (fAnswers.empty())
        return defaultAnswer;
    const int result = fAnswers.front();
    fAnswers.pop_front();
    return result;
}

} // namespace orvella::test
