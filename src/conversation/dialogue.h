// The whole dialogue, from the banner to the farewell or the failure stop.
#pragma once

#include "console/console.h"

namespace quillora {

// Runs the opening and then the menu loop through `console`, delivers all
// output, and returns the exit status: 0 after the farewell, 1 after the
// failure stop, which running out of memory ends in too.
[[nodiscard]] int run_dialogue(Console& console);

}  // namespace quillora
