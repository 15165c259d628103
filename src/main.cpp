#include "ui/main/Application.h"
#include "ui/main/MainForm.h"
#include "ui/main/ProgramHost.h"

#include <exception>
#include <memory>

int main(int argc, char *argv[])
{
    orvella::TApplication application(argc, argv);
    if (!application.startMainController())
        return 0;
    // The window is built before the event loop runs: a failure here takes the same fatal path
    // as one inside the loop.
    std::unique_ptr<orvella::TfmMain> mainForm;
    try {
        mainForm = std::make_unique<orvella::TfmMain>(application.programHost());
        application.setMainForm(*mainForm);
    } catch (const std::exception &e) {
        orvella::fatalException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        orvella::fatalException(QStringLiteral("An exception of unknown type was raised."));
    }
    return application.exec();
}
