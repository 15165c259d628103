#pragma once

#include <functional>

namespace orvella::test {

/// Runs `body` in a forked copy of the test program and answers the code it returned: for what
/// might hang, exhaust a limit the test sets, or end the process. -1 when it did not end within
/// `timeoutMs` (it is then killed), -2 when a signal or an escaping exception ended it.
int exitCodeInChild(const std::function<int()> &body, int timeoutMs);

} // namespace orvella::test
