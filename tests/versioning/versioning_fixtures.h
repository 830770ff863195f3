// Worlds for the tests of the text form, the diff and the merge: built byte by byte by the
// tests' world builder and taken apart by the editor's reader, ready to be changed in place.
#pragma once

#include <string>

#include "versioning/world_content.h"

namespace versioning_test {

// The content of a world file the reader takes whole; the test fails when it does not.
versioning::WorldContent contentOfFile(const std::string& bytes);

// Three boards: a title screen; "Hall" with an object at (10, 5) running "@Guard", "#end",
// ":touch", "Hello!", "#end" and a scroll at (20, 8); and "Cave".
std::string sampleWorld();
versioning::WorldContent sampleContent();

void setTile(versioning::BoardContent& board, int x, int y, uint8_t element, uint8_t colour);

// The world file of the content; the test fails when it cannot be written.
std::string fileOf(const versioning::WorldContent& content);

}  // namespace versioning_test
