// The name a world gets that comes from no file of its own (a new world, a salvage, a world
// started in place of a refused file): one that no file has, so that S and Enter never
// replace a file the world did not come from.
#pragma once

#include <string>

namespace world {

// "UNTITLED.ZZT", or when anything stands at that name "UNTITLE2.ZZT", "UNTITLE3.ZZT", ...,
// "UNTITL10.ZZT" and so on: the first name in the current folder at which nothing stands.
std::string untitledFileName();

}  // namespace world
