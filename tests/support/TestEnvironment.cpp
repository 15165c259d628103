// Defaults of a test run that ctest cannot hand over on its own: the folder of the program's
// tables beside the built program. A value set from outside wins.

#include <QByteArray>
#include <QtGlobal>

namespace {

const bool environmentSet = [] {
    if (qEnvironmentVariableIsEmpty("ORVELLA_RESOURCES"))
        qputenv("ORVELLA_RESOURCES", QByteArray(ORVELLA_TEST_RESOURCES));
    return true;
}();

} // namespace
