#include "crypto/Hash.h"

namespace orvella {

void THash::UpdateStr(std::string_view str)
{
    Update(std::span(reinterpret_cast<const std::uint8_t*>(str.data()), str.size()));
}

} // namespace orvella
