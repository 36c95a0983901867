// A Windows handle of a test's making: reads that give what a script says,
// as wine's pipes and console never do (no bytes from an open pipe, a
// console read cut short, a broken pipe, an invalid handle), and writes
// that are recorded call by call, short or failing on demand.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "console/handles_windows.h"

namespace quillora::testing {

class FakeHandle final : public Handle {
 public:
  // What one read gives: bytes (of a file or a pipe) or units (of a
  // console), or the error code `error`; `writer_open` is what
  // pipe_writer_open says after it, when it gives nothing.
  struct Read {
    std::string bytes = {};
    std::u16string units = {};
    DWORD error = 0;
    bool writer_open = false;
  };

  explicit FakeHandle(bool console = false) : console_(console) {}

  // Reads give these, in turn, then nothing, as at a file's end, or at a
  // console ERROR_HANDLE_EOF, which a console never gives: a console has
  // no end but the Ctrl-Z that a script types. What a read has no room for
  // is what the next read gives first, as with a file, a pipe or a console.
  std::vector<Read> reads;
  // Each write moves at most this many bytes or units.
  std::size_t most_per_write = SIZE_MAX;
  // The write of this number (from 1) fails with `write_error`.
  std::size_t failing_write = 0;
  DWORD write_error = ERROR_NO_DATA;

  // Each successful write's bytes or units, call by call.
  std::vector<std::string> file_writes;
  std::vector<std::u16string> console_writes;
  std::size_t read_calls = 0;

  std::string file_text() const { return joined(file_writes); }
  std::u16string console_text() const { return joined(console_writes); }

  bool is_console() const override { return console_; }

  DWORD read_file(char* buffer, DWORD size, DWORD& moved) override {
    Read read = next_read();
    moved = static_cast<DWORD>(std::min<std::size_t>(size, read.bytes.size()));
    std::copy_n(read.bytes.data(), moved, buffer);
    if (moved < read.bytes.size()) {
      read.bytes.erase(0, moved);
      reads.insert(reads.begin(), std::move(read));
      return 0;
    }
    return read.error;
  }

  DWORD read_console(char16_t* units, DWORD size, DWORD& moved) override {
    Read read = next_read();
    moved = static_cast<DWORD>(std::min<std::size_t>(size, read.units.size()));
    std::copy_n(read.units.data(), moved, units);
    if (moved < read.units.size()) {
      read.units.erase(0, moved);
      reads.insert(reads.begin(), std::move(read));
      return 0;
    }
    return read.error;
  }

  DWORD write_file(const char* data, DWORD size, DWORD& moved) override {
    return put(data, size, moved, file_writes);
  }

  DWORD write_console(const char16_t* units, DWORD size,
                      DWORD& moved) override {
    return put(units, size, moved, console_writes);
  }

  bool pipe_writer_open() override { return writer_open_; }

 private:
  template <typename Text>
  static Text joined(const std::vector<Text>& pieces) {
    Text text;
    for (const Text& piece : pieces) text += piece;
    return text;
  }

  Read next_read() {
    ++read_calls;
    if (reads.empty()) {
      writer_open_ = false;
      return {.error = console_ ? DWORD{ERROR_HANDLE_EOF} : DWORD{0}};
    }
    Read read = reads.front();
    reads.erase(reads.begin());
    writer_open_ = read.writer_open;
    return read;
  }

  template <typename Unit>
  DWORD put(const Unit* data, DWORD size, DWORD& moved,
            std::vector<std::basic_string<Unit>>& writes) {
    moved = 0;
    if (++writes_ == failing_write) return write_error;
    moved = static_cast<DWORD>(std::min<std::size_t>(size, most_per_write));
    writes.emplace_back(data, moved);
    return 0;
  }

  bool console_;
  bool writer_open_ = false;
  std::size_t writes_ = 0;
};

}  // namespace quillora::testing
