// The lines of a text file, as every reader of text files takes them.
#pragma once

#include <string_view>
#include <vector>

namespace platform {

// The text's lines without their ends. CR LF ends a line, and so does a lone LF or CR, so
// that a file saved on another system reads the same. A final line end does not start another
// line; an empty text has no lines.
std::vector<std::string_view> textLines(std::string_view text);

}  // namespace platform
