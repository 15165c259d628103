#pragma once

#include "model/CommonTypes.h"

namespace orvella {

/// What the controllers must ask of the main window. News goes the other way, as the
/// controllers' signals; this is only for the few answers a controller needs mid-operation.
class TMainView
{
public:
    virtual ~TMainView() = default;

    /// The view on screen.
    virtual TViewIndex viewIndex() const = 0;
    /// Whether the window has been shown (a file opened at start-up is opened before it is).
    virtual bool isMainFormVisible() const = 0;
    /// The absolute index of the home node in the tree, written into the file at each save.
    virtual int homeNodeIndex() const = 0;
};

} // namespace orvella
