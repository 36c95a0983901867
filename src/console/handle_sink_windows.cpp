#include <algorithm>

#include "handle_streams_windows.h"

namespace quillora {
namespace {

DWORD clamped(std::size_t size) {
  return static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
}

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
  if (code_page == CP_UTF8) {
    // Back to the first byte of a character that the cut would split.
    std::size_t end = most;
    while (end > most - 3 &&
           (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) {
      --end;
    }
    return end;
  }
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

}  // namespace

IoResult HandleSink::write(const char* data, std::size_t size) {
  const std::string_view text(data, size);
  // Bytes that need neither a CR nor a conversion go out as they are, in
  // one call whatever their size: a long name among them.
  if (!console_ && pages_.answers == pages_.written &&
      text.find('\n') == std::string_view::npos) {
    if (!write_file(text)) return {.error = static_cast<int>(error_)};
    return {.bytes = size};
  }
  std::size_t done = 0;
  while (done < size) {
    const std::string_view rest = text.substr(done);
    const std::size_t end = whole_characters(rest, kPiece, pages_.answers);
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
  if (pages_.answers == pages_.written) return write_file(staged);
  const std::u16string_view units = units_of(staged);
  // A character that the code page lacks becomes its default character,
  // not the nearest it has (é for e): WC_NO_BEST_FIT_CHARS, which UTF-8 and
  // GB18030, lacking none, do not take.
  const UINT to = pages_.written;
  const DWORD flags = to == CP_UTF8 || to == 54936 ? 0 : WC_NO_BEST_FIT_CHARS;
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
  if (pages_.answers == CP_UTF8) {
    return {units_.data(), console_units(bytes, units_).units};
  }
  const int count = MultiByteToWideChar(
      pages_.answers, 0, bytes.data(), static_cast<int>(bytes.size()),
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
