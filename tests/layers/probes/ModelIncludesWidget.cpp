// Built as part of the model layer: must not compile.
#include <QWidget>

int layerProbeModelWidget()
{
    return sizeof(QWidget);
}
