// The charset on Windows: answers arrive in the dialogue's code page
// (code_pages_windows.h), which MultiByteToWideChar decodes.

#include <windows.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "charset.h"
#include "code_pages_windows.h"
#include "report.h"

namespace quillora {

namespace {

// Reports that `code_page`, a console's, is taken as UTF-8 (`as`).
void warn_taken_as_utf8(ByteSink& warnings, std::string_view what,
                        UINT code_page, std::string_view as) {
  std::array<char, 16> number;
  const auto [end, error] =
      std::to_chars(number.data(), number.data() + number.size(), code_page);
  (void)error;  // the room holds any UINT
  report(warnings, {"cannot ", what, " code page ",
                    std::string_view(number.data(), static_cast<std::size_t>(
                                                        end - number.data())),
                    "; ", as, " as UTF-8"});
}

}  // namespace

struct Charset::Decoder {
  UINT named = 0;  // the code page of a charset asked for by name
  // &named, or the dialogue's code page, which a byte-order mark at the
  // start of the input can make UTF-8.
  const UINT* code_page = nullptr;
  UINT longest_character = 1;  // in bytes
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
  std::unique_ptr<Decoder, DeleteDecoder> decoder(new Decoder);
  decoder->named = code_page;
  decoder->code_page = &decoder->named;
  decoder->longest_character = longest_character(code_page);
  return Charset(std::move(decoder));
}

Charset Charset::for_console(ByteSink& warnings) {
  const CodePages& pages = code_pages();
  if (pages.answers != pages.arriving) {
    warn_taken_as_utf8(warnings, "decode the console's", pages.arriving,
                       "reading answers");
  }
  if (pages.written != pages.output && !pages.output_is_console &&
      pages.output != pages.arriving) {
    warn_taken_as_utf8(warnings, "encode the console's output", pages.output,
                       "writing");
  }
  if (pages.answers == CP_UTF8) return {};
  std::unique_ptr<Decoder, DeleteDecoder> decoder(new Decoder);
  decoder->code_page = &pages.answers;
  decoder->longest_character = longest_character(pages.answers);
  return Charset(std::move(decoder));
}

namespace {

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
  const UINT code_page = *decoder_->code_page;
  if (code_page == CP_UTF8) return {.text = bytes};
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
        scratch += kReplacementCharacter;
        at += 1;
      }
    }
  }
  return {.text = scratch, .whole = at == bytes.size()};
}

}  // namespace quillora
