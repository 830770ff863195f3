// The shell's tests run the editor through the shared fixture.
#pragma once

#include "support/editor_fixture.h"

namespace shell_test {

using testing_support::Editor;
using testing_support::screenText;

}  // namespace shell_test
