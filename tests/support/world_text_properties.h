// What must hold for any text handed to the world text reader, shared by the fuzz target and
// the test that replays its corpus. Header-only: the fuzz target links no test library. The
// check returns an empty text when it holds, otherwise what went wrong.
#pragma once

#include <string>
#include <string_view>

#include "versioning/text_form.h"
#include "world/format/world_file.h"

namespace testing_support {

// A text the reader takes builds a world file that the world reader takes whole, and whose
// text builds that same file again.
inline std::string checkWorldTextReader(std::string_view text) {
    const auto content = versioning::readWorldText(text);
    if (!content) {
        const std::string& error = content.error().what;
        return error.starts_with("line ") ? "" : "a refusal names no line: " + error;
    }
    const auto bytes = versioning::worldFileOf(*content);
    if (!bytes) return {};  // a board too large for its record: build says so
    const auto parsed = world::parseWorldFile(*bytes, "BUILT.ZZT");
    if (!parsed) return "a built world is refused: " + parsed.error().what;
    if (!parsed->isWhole()) return "a built world is not read whole";
    const auto again =
        versioning::readWorldText(versioning::worldText(versioning::contentOf(*parsed)));
    if (!again) return "the text of a built world is refused: " + again.error().what;
    if (versioning::worldFileOf(*again) != bytes) return "a built world's text builds another";
    return {};
}

}  // namespace testing_support
