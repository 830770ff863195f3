/*
 * Cuts text into its lines in one forward pass; the result is views into the caller's text, valid
 * only while that text lives.
 */
#include "platform/text_lines.h"

namespace platform {

std::vector<std::string_view> textLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // Without this step the LF of a CR LF would add an empty line.
        if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return lines;
}

}  // namespace platform
