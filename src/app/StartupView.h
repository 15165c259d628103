#pragma once

namespace orvella {

/// The steps of start-up and shutdown that belong to the main window, in the order in which the
/// main controller takes them.
class TStartupView
{
public:
    virtual ~TStartupView() = default;

    /// The window's size, position, splitter, tree look, toolbars and status bar from the
    /// preferences, before it is first shown.
    virtual void restoreMainFormPreferences() = 0;
    /// The frames' panels, splitters and list font from the preferences.
    virtual void restoreApplicationPreferences() = 0;
    /// Shows the welcome dialog until a file is open or the user leaves it; false when the
    /// user left it.
    virtual bool runWelcomeLoop() = 0;
    /// Shows the window and brings the program to the front.
    virtual void showMainForm() = 0;
    /// At the end of the run, while the window still stands: stores the window's, the frames'
    /// and the lists' layout into the preferences. Called only when it was restored.
    virtual void updateApplicationPreferences() = 0;
};

} // namespace orvella
