// Byte streams on Windows handles: a console read and written in UTF-16, and
// a pipe or a file in the dialogue's code pages (code_pages_windows.h). The
// dialogue's own bytes are those of the answers' code page; every line feed
// goes out as CR LF.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "byte_streams.h"
#include "handles_windows.h"
#include "sizes.h"
#include "utf16.h"

namespace quillora {

// Reads a handle: a console's UTF-16 given on as UTF-8, or a pipe's or a
// file's bytes as they arrive. At the very start of a pipe or a file, a
// byte-order mark says the encoding, as Windows' own tools take it: UTF-8's
// is dropped and makes the answers UTF-8; after UTF-16's (little or big
// endian) the units are given on as UTF-8, and the answers are UTF-8 too. A
// read of no bytes from a pipe whose writer still holds it is read again:
// only the writer's closing ends it.
class HandleSource : public ByteSource {
 public:
  // `answers`: the code page of the bytes until a byte-order mark.
  HandleSource(Handle& handle, UINT answers)
      : handle_(handle), answers_(answers), console_(handle.is_console()) {}
  IoResult read(char* buffer, std::size_t size) override;

  // The code page of the bytes given, which the sinks that echo them and
  // the charset that decodes them follow: the one given at the start, or
  // UTF-8 from a byte-order mark on. Lives as long as the source.
  const UINT& answers() const { return answers_; }

 private:
  // As many units as make at most 4 KiB.
  static constexpr std::size_t kUnits = (4096 / 3) - 1;

  enum class Encoding : std::uint8_t { kBytes, kUtf16Little, kUtf16Big };

  IoResult read_start(char* buffer, std::size_t size);
  IoResult read_file(char* buffer, std::size_t size);
  IoResult read_console(char* buffer, std::size_t size);
  IoResult read_utf16(char* buffer, std::size_t size);
  // The UTF-16 file's bytes in raw_ as UTF-8 in bytes_; returns how many.
  std::size_t utf16_to_bytes();
  // Gives the bytes of typed_ not given yet.
  IoResult give(char* buffer, std::size_t size);

  Handle& handle_;
  UINT answers_;
  bool console_;
  bool started_ = false;  // a pipe's or a file's first bytes were read
  Encoding encoding_ = Encoding::kBytes;
  bool ended_ = false;  // a UTF-16 file has ended
  ConsoleTyping typing_;
  ConsoleTyping file_typing_{false};
  std::array<char, 2 * kUnits> raw_;  // a UTF-16 file's bytes, read
  std::size_t raw_size_ = 0;
  std::array<char16_t, kUnits> units_;
  // Three more for the U+FFFD of a UTF-16 file's last, odd byte.
  std::array<char, ConsoleTyping::most_bytes(kUnits) + 3> bytes_;
  std::string_view typed_;  // the bytes of the last conversion, in bytes_
  std::size_t given_ = 0;   // how many of them have been given
};

// Writes a handle: a console in UTF-16, or a pipe or a file in its code
// page, the dialogue's bytes converted when theirs differs, with each
// character the code page lacks as its default character ('?'). Each write
// is one WriteFile or WriteConsoleW when it is at most piece_size bytes or,
// unconverted, holds no line feed; a longer one goes out in pieces of at
// most piece_size bytes that end at a character's end, so that each
// character is converted whole, wherever the pieces are cut.
class HandleSink : public ByteSink {
 public:
  // `answers`: the code page of the bytes written, which may change between
  // writes (HandleSource::answers); `written`: that of a pipe or a file.
  HandleSink(Handle& handle, const UINT& answers, UINT written)
      : handle_(handle),
        answers_(answers),
        written_(written),
        console_(handle.is_console()) {}

  // The bytes written hold whole characters: the console writes the pieces
  // of its texts, a name among them, never part of one.
  IoResult write(const char* data, std::size_t size) override;

 private:
  // Where the first piece of `text` ends.
  std::size_t piece_end(std::string_view text) const;
  // Writes one piece; false when a call failed, with its code in error_.
  bool write_piece(std::string_view piece);
  // The UTF-16 of `bytes`, in units_.
  std::u16string_view units_of(std::string_view bytes);
  bool write_file(std::string_view bytes);
  bool write_console(std::u16string_view units);

  Handle& handle_;
  const UINT& answers_;
  UINT written_;
  bool console_;
  DWORD error_ = 0;  // the code of the call that failed last
  // A piece with each LF as CR LF; its UTF-16, a unit a byte at most; and
  // that in the code page written.
  std::array<char, 2 * piece_size> staged_;
  std::array<char16_t, 2 * piece_size> units_;
  std::array<char, longest_character_bytes * 2 * piece_size> encoded_;
};

}  // namespace quillora
