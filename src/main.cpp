#include "ui/main/Application.h"
#include "ui/main/MainForm.h"
#include "ui/main/ProgramHost.h"

int main(int argc, char *argv[])
{
    orvella::TApplication application(argc, argv);
    if (!application.startMainController())
        return 0;
    orvella::TfmMain mainForm(application.programHost());
    application.setMainForm(mainForm);
    return application.exec();
}
