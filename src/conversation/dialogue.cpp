#include "conversation/dialogue.h"

#include "conversation/menu_loop.h"
#include "conversation/opening.h"

namespace quillora {

int run_dialogue(Console& console) {
  try {
    const UserValues user = run_opening(console);
    run_menu_loop(console, user);
    console.finish();
    return 0;
  } catch (const FailureStop&) {
    return 1;
  }
}

}  // namespace quillora
