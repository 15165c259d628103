// Built as part of the kit layer: must compile.
#include "model/Money.h"

#include <QWidget>

int layerProbeKit()
{
    return static_cast<int>(sizeof(orvella::Money) + sizeof(QWidget));
}
