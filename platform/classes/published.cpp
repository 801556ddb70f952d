#include "platform/classes/published.h"

namespace lcl {

const PropertyTable NoPublishedProperties{nullptr, {}};

}  // namespace lcl
