// The close button of a window, without a window manager to click it.
#pragma once

#include <string>

namespace sdl_testing {

// Sends WM_DELETE_WINDOW, as a window manager does when its close button is clicked.
bool requestClose(const std::string& windowId);

}  // namespace sdl_testing
