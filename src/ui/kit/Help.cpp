#include "Help.h"

#include <utility>

namespace orvella {
namespace {

THelpHook &hook()
{
    static THelpHook theHook;
    return theHook;
}

} // namespace

void setHelpHook(THelpHook newHook)
{
    hook() = std::move(newHook);
}

void showHelpContext(int helpContext)
{
    // Copied first, so that a hook may replace itself while it runs.
    if (const THelpHook current = hook())
        current(helpContext);
}

} // namespace orvella
