#include "platform_help.h"

namespace quillora {

std::string_view platform_help_options() {
  return "  /?             the same as --help\n";
}

// The .zip holds the manual as text beside the program.
std::string_view manual_pointer() {
  return "The manual: quillora.txt, in the folder of quillora.exe.\n";
}

bool asks_for_help_natively(std::string_view argument) {
  return argument == "/?";
}

}  // namespace quillora
