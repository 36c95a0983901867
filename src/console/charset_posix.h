// The charset on POSIX systems, whose converters iconv_open opens, or a call
// of the same form that a test gives in its place, to make it fail as the C
// library can.
#pragma once

#include <iconv.h>

#include <optional>

#include "charset.h"

namespace quillora {

using IconvOpenCall = iconv_t (*)(const char* to_code, const char* from_code);

struct IconvCharset {
  // The charset called `name` in iconv's names ("ISO-8859-1", "GB18030",
  // "CP1252"), its converter opened with `open_call`: nothing when it cannot
  // be opened, and std::bad_alloc when that was for want of memory (ENOMEM),
  // which must not pass for a charset that nothing decodes.
  static std::optional<Charset> named(const char* name,
                                      IconvOpenCall open_call = iconv_open);
};

}  // namespace quillora
