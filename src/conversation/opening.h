// The opening of the dialogue: the banner, the name and its remark, the
// weight and its echo.
#pragma once

#include <string>

#include "console/console.h"
#include "numbers/weight.h"

namespace quillora {

// What the user told the opening; read by the menu loop, never changed.
struct UserValues {
  std::string name;  // the name line exactly as typed, in the console's bytes
  Weight user_weight;
};

// Runs the opening through `console` and returns the user's values. A weight
// answer that is not a whole number, or the end of input, is the failure
// stop.
UserValues run_opening(Console& console);

}  // namespace quillora
