#include <algorithm>
#include <span>

#include "code_pages_windows.h"
#include "handle_streams_windows.h"

namespace quillora {
namespace {

// `text` with each LF as CR LF, at `out`, which has room for twice its
// bytes; returns the bytes written. Every code page that the program
// converts has LF as the byte 0x0A and no other character with that byte.
std::size_t with_crlf(std::string_view text, char* out) {
  char* end = out;
  for (const char c : text) {
    if (c == '\n') *end++ = '\r';
    *end++ = c;
  }
  return static_cast<std::size_t>(end - out);
}

// Where the start of `text`, at most `most` bytes, ends if it is not to end
// inside a character of `code_page`.
std::size_t whole_characters(std::string_view text, std::size_t most,
                             UINT code_page) {
  if (text.size() <= most) return text.size();
  // UTF-8 as units_of reads it, invalid bytes and all.
  if (code_page == CP_UTF8) return character_end(text, most);
  const UINT longest = longest_character(code_page);
  if (longest <= 1) return most;
  // A start that converts, checked, ends after a whole character.
  for (std::size_t end = most; end > most - longest; --end) {
    if (MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(),
                            static_cast<int>(end), nullptr, 0) > 0) {
      return end;
    }
  }
  // Invalid bytes before the cut: Windows' own steps through the characters.
  const char* const start = text.data();
  const char* end = start;
  for (;;) {
    const char* const next = CharNextExA(static_cast<WORD>(code_page), end, 0);
    if (next == end || next - start > static_cast<std::ptrdiff_t>(most)) break;
    end = next;
  }
  return std::max<std::size_t>(static_cast<std::size_t>(end - start), 1);
}

// Makes each pair of the first `size` units of `units` one U+FFFD, which no
// code page but UTF-8 and GB18030 has either; returns the units left.
std::u16string_view one_unit_for_each_pair(std::span<char16_t> units,
                                           std::size_t size) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const bool pair = i + 1 < size && units[i] >= 0xd800 &&
                      units[i] <= 0xdbff && units[i + 1] >= 0xdc00 &&
                      units[i + 1] <= 0xdfff;
    units[kept++] = pair ? u'\ufffd' : units[i];
    if (pair) ++i;
  }
  return {units.data(), kept};
}

}  // namespace

IoResult HandleSink::write(const char* data, std::size_t size) {
  const std::string_view text(data, size);
  // Bytes that need neither a CR nor a conversion go out as they are, in
  // one call whatever their size: a long name among them.
  if (!console_ && answers_ == written_ &&
      text.find('\n') == std::string_view::npos) {
    if (!write_file(text)) return {.error = static_cast<int>(error_)};
    return {.bytes = size};
  }
  std::size_t done = 0;
  while (done < size) {
    const std::string_view rest = text.substr(done);
    const std::size_t end = whole_characters(rest, piece_size, answers_);
    if (!write_piece(rest.substr(0, end))) {
      return {.bytes = done, .error = static_cast<int>(error_)};
    }
    done += end;
  }
  return {.bytes = done};
}

bool HandleSink::write_piece(std::string_view piece) {
  const std::string_view staged(staged_.data(),
                                with_crlf(piece, staged_.data()));
  if (console_) return write_console(units_of(staged));
  if (answers_ == written_) return write_file(staged);
  std::u16string_view units = units_of(staged);
  // A character that the code page lacks becomes its default character,
  // not the nearest it has (é for e): WC_NO_BEST_FIT_CHARS, which UTF-8 and
  // GB18030, lacking none, do not take.
  const UINT to = written_;
  const bool lacks_none = to == CP_UTF8 || to == 54936;
  const DWORD flags = lacks_none ? 0 : WC_NO_BEST_FIT_CHARS;
  // No other code page has a character beyond U+FFFF, and Windows writes
  // the default character for each unit of its pair: one is written.
  if (!lacks_none) units = one_unit_for_each_pair(units_, units.size());
  const int size = WideCharToMultiByte(
      to, flags, reinterpret_cast<const WCHAR*>(units.data()),
      static_cast<int>(units.size()), encoded_.data(),
      static_cast<int>(encoded_.size()), nullptr, nullptr);
  if (size == 0 && !units.empty()) {
    error_ = GetLastError();
    return false;
  }
  return write_file({encoded_.data(), static_cast<std::size_t>(size)});
}

std::u16string_view HandleSink::units_of(std::string_view bytes) {
  // UTF-8 as a console reads it: halves of pairs kept as typed.
  if (answers_ == CP_UTF8) {
    return {units_.data(), console_units(bytes, units_)};
  }
  const int count = MultiByteToWideChar(
      answers_, 0, bytes.data(), static_cast<int>(bytes.size()),
      reinterpret_cast<WCHAR*>(units_.data()), static_cast<int>(units_.size()));
  return {units_.data(), static_cast<std::size_t>(count)};
}

bool HandleSink::write_file(std::string_view bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    DWORD written = 0;
    error_ = handle_.write_file(bytes.data() + done,
                                clamped(bytes.size() - done), written);
    if (error_ != 0) return false;
    done += written;
  }
  return true;
}

bool HandleSink::write_console(std::u16string_view units) {
  for (std::size_t done = 0; done < units.size();) {
    DWORD written = 0;
    error_ = handle_.write_console(units.data() + done,
                                   clamped(units.size() - done), written);
    if (error_ != 0) return false;
    done += written;
  }
  return true;
}

}  // namespace quillora
