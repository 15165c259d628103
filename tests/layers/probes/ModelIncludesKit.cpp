// Built as part of the model layer: must not compile.
#include "ui/kit/MessageForm.h"

int layerProbeModelKit()
{
    return sizeof(orvella::TfmMessage);
}
