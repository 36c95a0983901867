/*
 * Carries out Handle's calls through the Win32 functions, turning each BOOL result into 0 or the
 * GetLastError code read right after the call.
 */
#include "handles_windows.h"

namespace quillora {
namespace {

// A call's result as Handle gives it.
DWORD outcome(BOOL succeeded) { return succeeded != 0 ? 0 : GetLastError(); }

// UTF-16 as Windows' calls take it: WCHAR is a UTF-16 unit, as char16_t is.
WCHAR* wide(char16_t* units) { return reinterpret_cast<WCHAR*>(units); }
const WCHAR* wide(const char16_t* units) {
  return reinterpret_cast<const WCHAR*>(units);
}

}  // namespace

SystemHandle::SystemHandle(HANDLE handle) : handle_(handle) {
  DWORD mode = 0;
  // GetConsoleMode fails for a pipe or a file, so its success alone tells a console; the mode
  // itself is not used.
  console_ = GetConsoleMode(handle_, &mode) != 0;
}

DWORD SystemHandle::read_file(char* buffer, DWORD size, DWORD& moved) {
  // A call that fails before it sets the count leaves 0 here, not the caller's old value.
  moved = 0;
  return outcome(ReadFile(handle_, buffer, size, &moved, nullptr));
}

DWORD SystemHandle::read_console(char16_t* units, DWORD size, DWORD& moved) {
  moved = 0;
  return outcome(ReadConsoleW(handle_, wide(units), size, &moved, nullptr));
}

DWORD SystemHandle::write_file(const char* data, DWORD size, DWORD& moved) {
  moved = 0;
  return outcome(WriteFile(handle_, data, size, &moved, nullptr));
}

DWORD SystemHandle::write_console(const char16_t* units, DWORD size,
                                  DWORD& moved) {
  moved = 0;
  return outcome(WriteConsoleW(handle_, wide(units), size, &moved, nullptr));
}

bool SystemHandle::pipe_writer_open() {
  DWORD available = 0;
  // The type check keeps files away from PeekNamedPipe, which, given no buffer, takes no bytes out
  // of the pipe.
  return GetFileType(handle_) == FILE_TYPE_PIPE &&
         PeekNamedPipe(handle_, nullptr, 0, nullptr, &available, nullptr) != 0;
}

}  // namespace quillora
