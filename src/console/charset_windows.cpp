// The console on Windows. A console window is read and written in UTF-16
// (ReadConsoleW, WriteConsoleW), so every character shows whatever the
// window's code page; a pipe or a file carries bytes in the console's code
// page, or in the ANSI code page when the program has no console, which
// MultiByteToWideChar and WideCharToMultiByte convert. Every line feed goes
// out as CR LF. Nothing here changes the console's code pages or modes: the
// change would outlive the program in the user's window.

#include <windows.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "charset.h"
#include "report.h"
#include "standard_streams.h"
#include "utf16.h"

namespace quillora {
namespace {

// Bytes converted in one go: the buffers below are sized by it.
constexpr std::size_t kSlice = 4096;

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// Whether Windows converts bytes of `code_page` to UTF-16, checking them:
// some code pages take no check (MB_ERR_INVALID_CHARS), and invalid bytes
// could not then be kept apart.
bool converts(UINT code_page) {
  WCHAR unit = 0;
  return MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, "a", 1, &unit,
                             1) == 1;
}

// The code page of the bytes that arrive on standard input: UTF-8 when the
// answers are typed at a console, whose characters are read as such.
UINT arriving_code_page() {
  if (is_console(GetStdHandle(STD_INPUT_HANDLE))) return CP_UTF8;
  const UINT console = GetConsoleCP();  // 0 when the program has no console
  return console != 0 ? console : GetACP();
}

// The code page of the bytes that the dialogue reads, and writes back when
// it echoes a name: that of the bytes that arrive, or UTF-8 when Windows
// cannot convert those.
UINT answers_code_page() {
  const UINT arriving = arriving_code_page();
  return converts(arriving) ? arriving : CP_UTF8;
}

// The code page of the bytes written to a pipe or a file.
UINT written_code_page() {
  const UINT console = GetConsoleOutputCP();
  return console != 0 ? console : GetACP();
}

// UTF-16 as Windows' calls take it: WCHAR is a UTF-16 unit, as char16_t is.
const WCHAR* wide(const char16_t* units) {
  return reinterpret_cast<const WCHAR*>(units);
}

// The result of a call that failed after `done` bytes moved.
IoResult failed(std::size_t done) {
  return {.bytes = done, .error = static_cast<int>(GetLastError())};
}

DWORD clamped(std::size_t size) {
  return static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
}

// Reads a standard handle: a console in UTF-16, given on as UTF-8, or a
// pipe or a file as the bytes that arrive.
class HandleSource : public ByteSource {
 public:
  explicit HandleSource(DWORD which)
      : handle_(GetStdHandle(which)), console_(is_console(handle_)) {}

  IoResult read(char* buffer, std::size_t size) override {
    if (console_) return read_console(buffer, size);
    DWORD got = 0;
    if (ReadFile(handle_, buffer, clamped(size), &got, nullptr) != 0) {
      return {.bytes = got};
    }
    // A pipe whose writer has closed it has ended, as a file does.
    if (GetLastError() == ERROR_BROKEN_PIPE) return {};
    return failed(0);
  }

 private:
  // As many units as make at most kSlice bytes.
  static constexpr std::size_t kUnits = (kSlice / 3) - 1;

  // Gives the bytes of what the console gave last, reading again when all of
  // them have been given: a read may have less room than one line's bytes.
  IoResult read_console(char* buffer, std::size_t size) {
    // A read may give no bytes, and must then not pass for the end of
    // input: a read cut short by Ctrl-C gives no units, and half a pair is
    // held back until the next read.
    while (given_ == typed_.size()) {
      DWORD got = 0;
      if (ReadConsoleW(handle_, units_.data(), kUnits, &got, nullptr) == 0) {
        return failed(0);
      }
      const std::optional<std::size_t> bytes = typing_.to_bytes(
          {reinterpret_cast<const char16_t*>(units_.data()), got},
          bytes_.data());
      if (!bytes) return {};  // a line of Ctrl-Z: the end of input
      typed_ = {bytes_.data(), *bytes};
      given_ = 0;
    }
    const std::size_t count = std::min(size, typed_.size() - given_);
    std::copy_n(typed_.data() + given_, count, buffer);
    given_ += count;
    return {.bytes = count};
  }

  HANDLE handle_;
  bool console_;
  ConsoleTyping typing_;
  std::array<WCHAR, kUnits> units_;
  std::array<char, ConsoleTyping::most_bytes(kUnits)> bytes_;
  std::string_view typed_;  // the bytes of the last read, in bytes_
  std::size_t given_ = 0;   // how many of them have been given
};

// Writes a standard handle: a console in UTF-16, or a pipe or a file in its
// code page, the dialogue's bytes converted when theirs differs, and every
// line feed as CR LF.
class HandleSink : public ByteSink {
 public:
  explicit HandleSink(DWORD which)
      : handle_(GetStdHandle(which)),
        console_(is_console(handle_)),
        from_(answers_code_page()),
        to_(console_ ? 0 : written_code_page()) {}

  // The bytes written hold whole characters: the console writes the pieces
  // of its texts, a name among them, never part of one.
  IoResult write(const char* data, std::size_t size) override {
    std::string_view text(data, size);
    std::size_t done = 0;
    while (done < size) {
      const std::size_t taken = write_start(text);
      if (taken == 0) return failed(done);
      done += taken;
      text.remove_prefix(taken);
    }
    return {.bytes = done};
  }

 private:
  // Each of the functions below writes the start of `text` and returns how
  // many of its bytes it wrote, or 0 when writing failed.

  std::size_t write_start(std::string_view text) {
    if (console_) return write_console(text);
    if (from_ == to_) return write_bytes(text);
    return write_converted(text);
  }

  // To a console, as UTF-16.
  std::size_t write_console(std::string_view text) {
    const auto [read, units] = utf16_of_start(text);
    DWORD written = 0;
    for (std::size_t done = 0; done < units; done += written) {
      if (WriteConsoleW(handle_, wide(units_.data() + done),
                        clamped(units - done), &written, nullptr) == 0) {
        return 0;
      }
    }
    return read;
  }

  // To a pipe or a file in the dialogue's own code page: the bytes as they
  // are, a name as it was typed, invalid bytes and all.
  std::size_t write_bytes(std::string_view text) {
    const std::string_view slice = text.substr(0, kSlice);
    std::size_t size = 0;
    for (const char c : slice) {
      if (c == '\n') bytes_[size++] = '\r';
      bytes_[size++] = c;
    }
    return write_all({bytes_.data(), size}) ? slice.size() : 0;
  }

  // To a pipe or a file in another code page.
  std::size_t write_converted(std::string_view text) {
    const auto [read, units] = utf16_of_start(text);
    // Characters the code page lacks become its default character ('?').
    const int size = WideCharToMultiByte(
        to_, 0, wide(units_.data()), static_cast<int>(units), bytes_.data(),
        static_cast<int>(bytes_.size()), nullptr, nullptr);
    if (size == 0) return 0;
    return write_all({bytes_.data(), static_cast<std::size_t>(size)}) ? read
                                                                      : 0;
  }

  // The UTF-16 of the start of `text` in units_, each LF as CR LF: the bytes
  // read and the units written.
  UnitsWritten utf16_of_start(std::string_view text) {
    if (from_ == CP_UTF8) return console_units(text, units_);
    const std::string_view slice = text.substr(0, slice_end(text));
    std::array<WCHAR, kSlice> plain;
    const int count = MultiByteToWideChar(
        from_, 0, slice.data(), static_cast<int>(slice.size()), plain.data(),
        static_cast<int>(plain.size()));
    std::size_t units = 0;
    for (int i = 0; i < count; ++i) {
      const auto unit =
          static_cast<char16_t>(plain[static_cast<std::size_t>(i)]);
      if (unit == u'\n') units_[units++] = u'\r';
      units_[units++] = unit;
    }
    return {.bytes_read = slice.size(), .units = units};
  }

  // Where the first slice of `text` ends: at most kSlice bytes, and not
  // inside a character of the dialogue's code page.
  std::size_t slice_end(std::string_view text) const {
    if (text.size() <= kSlice) return text.size();
    const char* const start = text.data();
    const char* end = start;
    for (;;) {
      const char* const next = CharNextExA(static_cast<WORD>(from_), end, 0);
      if (next == end || next - start > static_cast<std::ptrdiff_t>(kSlice)) {
        break;
      }
      end = next;
    }
    // A slice of one byte at least, whatever CharNextExA says.
    return std::max<std::size_t>(static_cast<std::size_t>(end - start), 1);
  }

  bool write_all(std::string_view bytes) {
    DWORD written = 0;
    for (std::size_t done = 0; done < bytes.size(); done += written) {
      if (WriteFile(handle_, bytes.data() + done, clamped(bytes.size() - done),
                    &written, nullptr) == 0) {
        return false;
      }
    }
    return true;
  }

  HANDLE handle_;
  bool console_;
  UINT from_;  // the code page of the dialogue's bytes
  UINT to_;    // the code page of a pipe's or a file's bytes
  std::array<char16_t, 2 * kSlice> units_;  // UTF-16, as WCHAR is
  // A UTF-16 unit takes at most three bytes in any code page; a byte, with
  // its CR, two.
  std::array<char, std::size_t{3} * 2 * kSlice> bytes_;
};

// Allocation-free text of a number, for an error code without words.
std::string_view number_text(unsigned long number, std::span<char> room) {
  const auto [end, error] =
      std::to_chars(room.data(), room.data() + room.size(), number);
  (void)error;  // the room holds any unsigned long
  return {room.data(), static_cast<std::size_t>(end - room.data())};
}

}  // namespace

const char* error_text(int error) {
  // Windows' own words, in English like the rest of the program, without
  // the final point and line break. Kept until the next call.
  static std::array<char, 512> text;
  DWORD size = 0;
  // The user's language where Windows lacks English words.
  for (const DWORD language :
       {DWORD{MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)}, DWORD{0}}) {
    size = FormatMessageA(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(error), language, text.data(),
        static_cast<DWORD>(text.size()), nullptr);
    if (size != 0) break;
  }
  std::string_view words(text.data(), size);
  while (!words.empty() && (words.back() == '\n' || words.back() == '\r' ||
                            words.back() == ' ' || words.back() == '.')) {
    words.remove_suffix(1);
  }
  if (words.empty()) {
    constexpr std::string_view kUnknown = "error ";
    std::ranges::copy(kUnknown, text.begin());
    words = {text.data(),
             kUnknown.size() +
                 number_text(static_cast<unsigned long>(error),
                             std::span(text).subspan(kUnknown.size(), 24))
                     .size()};
  }
  text[words.size()] = '\0';
  return text.data();
}

ByteSource& standard_input() {
  static HandleSource input(STD_INPUT_HANDLE);
  return input;
}

ByteSink& standard_output() {
  static HandleSink output(STD_OUTPUT_HANDLE);
  return output;
}

ByteSink& standard_error() {
  static HandleSink errors(STD_ERROR_HANDLE);
  return errors;
}

bool outputs_share_a_terminal() {
  // A program has one console at most: two handles on a console are on the
  // same window.
  return is_console(GetStdHandle(STD_OUTPUT_HANDLE)) &&
         is_console(GetStdHandle(STD_ERROR_HANDLE));
}

struct Charset::Decoder {
  UINT code_page;
  UINT longest_character;  // in bytes
};

void Charset::DeleteDecoder::operator()(Decoder* decoder) const {
  delete decoder;
}

std::optional<Charset> Charset::named(const char* name) {
  const std::string_view text = name;
  if (!text.starts_with("CP")) return std::nullopt;
  UINT code_page = 0;
  const auto [end, error] =
      std::from_chars(text.data() + 2, text.data() + text.size(), code_page);
  if (error != std::errc() || end != text.data() + text.size() ||
      !converts(code_page)) {
    return std::nullopt;
  }
  if (code_page == CP_UTF8) return Charset();
  CPINFO info;
  if (GetCPInfo(code_page, &info) == 0) return std::nullopt;
  return Charset(std::unique_ptr<Decoder, DeleteDecoder>(
      new Decoder{code_page, info.MaxCharSize}));
}

Charset Charset::for_console(ByteSink& warnings) {
  const UINT code_page = arriving_code_page();
  if (code_page == CP_UTF8) return {};
  std::array<char, 16> name = {'C', 'P'};
  const std::string_view number =
      number_text(code_page, std::span(name).subspan(2, 12));
  if (std::optional<Charset> charset = named(name.data())) {
    return std::move(*charset);
  }
  report(warnings, {"cannot decode the console's code page ", number,
                    "; reading answers as UTF-8"});
  return {};
}

namespace {

constexpr std::string_view kReplacement = "\xef\xbf\xbd";  // U+FFFD

// Appends the UTF-8 of `units` to `utf8`.
void append_utf8(std::span<const WCHAR> units, std::string& utf8) {
  if (units.empty()) return;
  const auto count = static_cast<int>(units.size());
  const int size = WideCharToMultiByte(CP_UTF8, 0, units.data(), count, nullptr,
                                       0, nullptr, nullptr);
  const std::size_t at = utf8.size();
  utf8.resize(at + static_cast<std::size_t>(size));
  WideCharToMultiByte(CP_UTF8, 0, units.data(), count, utf8.data() + at, size,
                      nullptr, nullptr);
}

// Converts `bytes` of `code_page` to UTF-16 in `units`, checking them;
// returns how many units, or 0 when a byte is invalid or `bytes` ends inside
// a character.
int checked_units(UINT code_page, std::string_view bytes,
                  std::span<WCHAR> units) {
  return MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(),
                             static_cast<int>(bytes.size()), units.data(),
                             static_cast<int>(units.size()));
}

}  // namespace

Charset::Decoded Charset::converted(std::string_view bytes,
                                    std::string& scratch,
                                    std::size_t characters) {
  constexpr std::size_t kChunk = 1024;
  const UINT code_page = decoder_->code_page;
  std::array<WCHAR, kChunk> units;
  scratch.clear();
  std::size_t at = 0;
  // A UTF-8 character takes at most four bytes: past four bytes for each
  // character asked for, the rest of a long answer need not be converted.
  while (at < bytes.size() && scratch.size() / 4 < characters) {
    // A chunk that ends inside a character converts once the start of that
    // character is left for the next chunk.
    std::string_view chunk = bytes.substr(at, kChunk);
    int count = 0;
    for (std::size_t cut = 0;
         count == 0 && cut < decoder_->longest_character && cut < chunk.size();
         ++cut) {
      count =
          checked_units(code_page, chunk.substr(0, chunk.size() - cut), units);
      if (count > 0) chunk.remove_suffix(cut);
    }
    if (count > 0) {
      append_utf8(std::span(units).first(static_cast<std::size_t>(count)),
                  scratch);
      at += chunk.size();
      continue;
    }
    // The chunk holds an invalid byte: it is taken a character at a time,
    // and each invalid byte becomes U+FFFD before the bytes after it are
    // tried again.
    for (const std::size_t end = at + chunk.size(); at < end;) {
      std::size_t length = 1;
      count = 0;
      for (;
           length <= decoder_->longest_character && at + length <= bytes.size();
           ++length) {
        count = checked_units(code_page, bytes.substr(at, length), units);
        if (count > 0) break;
      }
      if (count > 0) {
        append_utf8(std::span(units).first(static_cast<std::size_t>(count)),
                    scratch);
        at += length;
      } else {
        scratch += kReplacement;
        at += 1;
      }
    }
  }
  return {.text = scratch, .whole = at == bytes.size()};
}

}  // namespace quillora
