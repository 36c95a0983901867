// The console's character encoding. Answers arrive in it; the dialogue reads
// them as UTF-8, decoded by the C library's iconv, which knows every charset
// that a locale of its own can name. Output needs no conversion: every fixed
// text is ASCII and a name is echoed as the very bytes that were typed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "byte_streams.h"

namespace quillora {

class Charset {
 public:
  // UTF-8: answers are used as they are.
  Charset() = default;

  // The charset called `name` ("ISO-8859-1", "GB18030", "PT154"), or nothing
  // when `name` is empty or iconv cannot open a converter from it to UTF-8.
  // Throws std::bad_alloc when iconv runs out of memory.
  static std::optional<Charset> named(const char* name);

  // The charset of the user's locale for LC_CTYPE (LC_ALL, LC_CTYPE or LANG),
  // which it sets. ASCII (the C/POSIX locale's), a locale not installed and a
  // charset iconv cannot decode (reported on `warnings`) are read as UTF-8.
  // Throws std::bad_alloc when memory runs out, loading the locale included.
  static Charset for_locale(ByteSink& warnings);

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
    if (!iconv_) return {.text = bytes};
    return converted(bytes, scratch, characters);
  }

 private:
  struct CloseIconv {
    void operator()(void* descriptor) const;
  };
  using IconvDescriptor = std::unique_ptr<void, CloseIconv>;

  explicit Charset(IconvDescriptor descriptor)
      : iconv_(std::move(descriptor)) {}

  // to_utf8 through iconv_.
  Decoded converted(std::string_view bytes, std::string& scratch,
                    std::size_t characters);

  IconvDescriptor iconv_;  // to UTF-8; none when answers are UTF-8
};

}  // namespace quillora
