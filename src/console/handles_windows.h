// A standard handle as the program reads and writes it on Windows: the few
// calls through which its bytes move, behind an interface so that tests can
// make them give what wine never does (a pipe read of no bytes, a short
// write, a console read cut short).
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstddef>

namespace quillora {

// `size` as a call's DWORD count: at most MAXDWORD, the rest left to the
// next call.
inline DWORD clamped(std::size_t size) {
  return static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
}

class Handle {
 public:
  virtual ~Handle() = default;

  // Whether the handle is a console, read and written in UTF-16.
  virtual bool is_console() const = 0;

  // Each call below returns 0 when it succeeded, or the error code that
  // GetLastError gives, with what moved in `moved`.

  // ReadFile: at most `size` bytes into `buffer`.
  virtual DWORD read_file(char* buffer, DWORD size, DWORD& moved) = 0;
  // ReadConsoleW: at most `size` UTF-16 units into `units`.
  virtual DWORD read_console(char16_t* units, DWORD size, DWORD& moved) = 0;
  // WriteFile: at most `size` bytes of `data`.
  virtual DWORD write_file(const char* data, DWORD size, DWORD& moved) = 0;
  // WriteConsoleW: at most `size` UTF-16 units of `units`.
  virtual DWORD write_console(const char16_t* units, DWORD size,
                              DWORD& moved) = 0;

  // Whether the handle is a pipe that its writer still holds open
  // (PeekNamedPipe succeeds): a read of no bytes from it came from a write
  // of no bytes. False for a file, a pipe whose writer has closed it, and a
  // pipe that cannot say (wine's, over a Unix pipe).
  virtual bool pipe_writer_open() = 0;
};

// A handle of the process, GetStdHandle's.
class SystemHandle final : public Handle {
 public:
  explicit SystemHandle(HANDLE handle);
  bool is_console() const override { return console_; }
  DWORD read_file(char* buffer, DWORD size, DWORD& moved) override;
  DWORD read_console(char16_t* units, DWORD size, DWORD& moved) override;
  DWORD write_file(const char* data, DWORD size, DWORD& moved) override;
  DWORD write_console(const char16_t* units, DWORD size, DWORD& moved) override;
  bool pipe_writer_open() override;

 private:
  HANDLE handle_;
  bool console_;
};

}  // namespace quillora
