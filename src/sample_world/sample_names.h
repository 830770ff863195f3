// The names of the sample world's files, as the editor's --sample copies them out of the data
// folder and as the sample's own header names its font.
#pragma once

namespace sample_world {

inline constexpr const char* SAMPLE_WORLD_FILE = "SAMPLE.ZZT";
inline constexpr const char* SAMPLE_FONT_FILE = "SAMPLE.COM";

}  // namespace sample_world
