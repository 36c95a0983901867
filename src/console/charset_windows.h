// The charset on Windows: the bytes of a code page, which
// MultiByteToWideChar decodes. The console's charset and the tests' are made
// by the same function.
#pragma once

#include <windows.h>

#include "byte_streams.h"
#include "charset.h"
#include "code_pages_windows.h"

namespace quillora {

struct CodePageCharset {
  // The charset of `code_page`, one that the program converts, followed
  // wherever it changes: Charset() when it is UTF-8, which it then stays.
  static Charset following(const UINT& code_page);

  // Charset::for_console with the code pages `pages` and the answers' code
  // page `answers`: warns on `warnings` of a console code page taken as
  // UTF-8.
  static Charset for_console(const CodePages& pages, const UINT& answers,
                             ByteSink& warnings);
};

}  // namespace quillora
