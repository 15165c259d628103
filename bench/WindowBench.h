#pragma once

// What the benchmarks that drive the program's window share.

#include "app/MainController.h"
#include "model/FormatSettings.h"
#include "ui/main/MainForm.h"
#include "ui/main/ProgramHost.h"
#include "ui/main/lists/ListEnvironment.h"

#include "support/FixedListEnvironment.h"

#include <QElapsedTimer>
#include <QString>

namespace orvella {

class TListView;

namespace bench {

/// What the lists ask of the program, answered with a fixed day and the US formats.
using test::FixedListEnvironment;

/// The program's window over the controllers, made as the program makes them at its start; its
/// clock runs from before the controllers are made.
class StartedProgram
{
public:
    explicit StartedProgram(TStartupContext context);
    /// Seconds since the making began.
    double elapsed() const;

    /// Runs the start sequence, which opens the file of the command line, and lets the window
    /// show itself; false when no file is open.
    bool start();
    /// Shows the register of the account of that name over the whole history, drawn; its row
    /// count, or -1 when the tree holds no such account.
    int showWholeRegister(const QString &accountName);

    TfmMain &form() { return fForm; }
    TListView &listView();

private:
    QElapsedTimer fTimer; // started first, before the controllers
    TMainController fController;
    TProgramHost fProgramHost;
    TfmMain fForm;
};

} // namespace bench
} // namespace orvella
