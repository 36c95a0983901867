// The arguments on POSIX systems: main's bytes, as given.

#include "program_arguments.h"

namespace quillora {

ProgramArguments program_arguments(int argc, char** argv) {
  return {.count = argc, .values = argv};
}

}  // namespace quillora
