// The character encoding that answers arrive in. The dialogue reads answers
// as UTF-8; in any other charset the platform's converter decodes them
// (charset_posix.h: the C library's iconv, which knows every charset that a
// locale of its own can name; charset_windows.h: Windows' code pages).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "byte_streams.h"

namespace quillora {

// U+FFFD in UTF-8, the character that each byte stands for that is not valid
// in its charset.
inline constexpr std::string_view kReplacementCharacter = "\xef\xbf\xbd";

class Charset {
 public:
  // UTF-8: answers are used as they are.
  Charset() = default;

  // The charset that answers arrive in on standard input. On POSIX, that of
  // the user's locale for LC_CTYPE (LC_ALL, LC_CTYPE or LANG), which it sets;
  // ASCII (the C/POSIX locale's) and a locale not installed are read as
  // UTF-8. On Windows, UTF-8 when standard input is a console, whose
  // characters are read as such; otherwise the console's input code page, or
  // the ANSI code page when the program has no console. A charset the
  // platform cannot decode is read as UTF-8 after a warning on `warnings`.
  // Throws std::bad_alloc when memory runs out, loading the locale included.
  static Charset for_console(ByteSink& warnings);

  // Text in UTF-8: all of some bytes, or only the start of them.
  struct Decoded {
    std::string_view text;
    bool whole = true;  // text is all of the bytes, not only their start
  };

  // Returns `bytes` as UTF-8, whole or at least their first `characters`
  // characters: in UTF-8 `bytes` itself, invalid sequences and all; in any
  // other charset a view of `scratch`, into which they are converted with
  // each invalid byte as one U+FFFD. Throws std::bad_alloc when `scratch`
  // cannot grow.
  Decoded to_utf8(std::string_view bytes, std::string& scratch,
                  std::size_t characters = SIZE_MAX) {
    if (!decoder_) return {.text = bytes};
    return converted(bytes, scratch, characters);
  }

 private:
  // How the platform's are made: iconv's (charset_posix.h), code pages'
  // (charset_windows.h).
  friend struct IconvCharset;
  friend struct CodePageCharset;

  struct Decoder;  // the platform's converter to UTF-8
  struct DeleteDecoder {
    void operator()(Decoder* decoder) const;
  };

  explicit Charset(std::unique_ptr<Decoder, DeleteDecoder> decoder)
      : decoder_(std::move(decoder)) {}

  // to_utf8 through decoder_.
  Decoded converted(std::string_view bytes, std::string& scratch,
                    std::size_t characters);

  std::unique_ptr<Decoder, DeleteDecoder> decoder_;  // none for UTF-8
};

}  // namespace quillora
