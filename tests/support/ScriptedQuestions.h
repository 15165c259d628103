#pragma once

#include "model/Questions.h"

#include <QString>

#include <deque>
#include <vector>

namespace orvella::test {

/// Answers questions from a script and records every message shown.
class ScriptedQuestions : public Questions
{
public:
    struct Shown
    {
        QString text;
        TMsgDlgType kind;
        TMsgDlgButtons buttons;
    };

    /// The next answers, in order; once they run out every box answers `defaultAnswer`.
    void answer(std::initializer_list<int> results) { fAnswers.insert(fAnswers.end(), results); }
    int defaultAnswer = ModalResult::mrOk;

    int showMessage(const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons, int helpContext = 0) override;

    const std::vector<Shown> &shown() const { return fShown; }
    QString lastText() const { return fShown.empty() ? QString() : fShown.back().text; }
    void clear() { fShown.clear(); fAnswers.clear(); }

private:
    std::deque<int> fAnswers;
    std::vector<Shown> fShown;
};

} // namespace orvella::test
