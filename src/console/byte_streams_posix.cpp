// The words for an errno value, on POSIX systems.

#include <cstring>

#include "byte_streams.h"

namespace quillora {

const char* error_text(int error) { return std::strerror(error); }

}  // namespace quillora
