// The platform services the App owns, one of each.
#pragma once

namespace engine {

struct AppServices {
};

}  // namespace engine
