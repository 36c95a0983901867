// The charset on Windows: answers arrive in the dialogue's code page
// (code_pages_windows.h), which MultiByteToWideChar decodes.

#include "charset_windows.h"

#include <windows.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "report.h"
#include "sizes.h"
#include "standard_streams_windows.h"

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
  // The answers' code page, which a byte-order mark at the start of the
  // input can make UTF-8.
  const UINT& code_page;
};

void Charset::DeleteDecoder::operator()(Decoder* decoder) const {
  delete decoder;
}

Charset CodePageCharset::following(const UINT& code_page) {
  if (code_page == CP_UTF8) return {};
  return Charset(std::unique_ptr<Charset::Decoder, Charset::DeleteDecoder>(
      new Charset::Decoder{code_page}));
}

Charset CodePageCharset::for_console(const CodePages& pages,
                                     const UINT& answers, ByteSink& warnings) {
  if (pages.answers != pages.arriving) {
    warn_taken_as_utf8(warnings, "decode the console's", pages.arriving,
                       "reading answers");
  }
  if (pages.written != pages.output && !pages.output_is_console &&
      pages.output != pages.arriving) {
    warn_taken_as_utf8(warnings, "encode the console's output", pages.output,
                       "writing");
  }
  return following(answers);
}

Charset Charset::for_console(ByteSink& warnings) {
  const StandardCodePages standard = standard_code_pages();
  return CodePageCharset::for_console(standard.chosen, standard.answers,
                                      warnings);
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
  const UINT code_page = decoder_->code_page;
  if (code_page == CP_UTF8) return {.text = bytes};
  const std::size_t longest = longest_character(code_page);
  std::array<WCHAR, kChunk> units;
  scratch.clear();
  std::size_t at = 0;
  // A UTF-8 character takes at most four bytes: past four bytes for each
  // character asked for, the rest of a long answer need not be converted.
  while (at < bytes.size() &&
         scratch.size() / longest_character_bytes < characters) {
    // A chunk that ends inside a character converts once the start of that
    // character is left for the next chunk.
    std::string_view chunk = bytes.substr(at, kChunk);
    int count = 0;
    for (std::size_t cut = 0; count == 0 && cut < longest && cut < chunk.size();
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
      for (; length <= longest && at + length <= bytes.size(); ++length) {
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
