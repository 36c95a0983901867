/*
 * Resolves the tests' charset names through iconv, passing them on with no check of their form.
 */
#include "console/charset_posix.h"
#include "support/charset_cases.h"

namespace quillora::testing {

std::optional<Charset> charset_called(const char* name) {
  return IconvCharset::named(name);
}

}  // namespace quillora::testing
