// The little JSON the tools write: strings quoted and escaped.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// The UTF-8 text as a JSON string, quotes included.
std::string jsonString(std::string_view utf8);

}  // namespace cli
