// What the standard streams on Windows tell the console's charset: the code
// pages chosen once from the three standard handles (code_pages_windows.h),
// and the answers' code page, which standard input's byte-order mark can make
// UTF-8 (HandleSource::answers).
#pragma once

#include <windows.h>

#include "code_pages_windows.h"

namespace quillora {

struct StandardCodePages {
  const CodePages& chosen;
  const UINT& answers;
};

// The standard handles' code pages, asked of the system the first time any
// standard stream is asked for.
StandardCodePages standard_code_pages();

}  // namespace quillora
