#include "platform_help.h"

namespace quillora {

std::string_view platform_help_options() { return ""; }

// The manual page is installed with the program, or read from the source
// folder where ./run builds it; a minimal system has no man until man-db is
// installed.
std::string_view manual_pointer() {
  return "The manual: man quillora once installed, or man ./doc/quillora.1 in\n"
         "the source folder (man needs the package man-db).\n";
}

bool asks_for_help_natively(std::string_view /*argument*/) { return false; }

}  // namespace quillora
