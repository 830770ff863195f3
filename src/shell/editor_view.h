// The shell's renderer, sidebar and plot, as the board tools receive them.
#pragma once

#include "tools/editor_view.h"

namespace shell {

const tools::EditorView& editorView();

}  // namespace shell
