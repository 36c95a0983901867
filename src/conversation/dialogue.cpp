#include "dialogue.h"

#include <new>

#include "menu_loop.h"
#include "opening.h"

namespace quillora {
namespace {

void hold_dialogue(Console& console) {
  try {
    const UserValues user = run_opening(console);
    run_menu_loop(console, user);
  } catch (const std::bad_alloc&) {
    // Memory that runs out (an answer too long to hold, say) ends the run
    // like any other failure: with what was said delivered and the question
    // named.
    console.stop_out_of_memory();
  }
}

}  // namespace

int run_dialogue(Console& console) {
  try {
    hold_dialogue(console);
    console.flush();
    return 0;
  } catch (const FailureStop&) {
    return 1;
  }
}

}  // namespace quillora
