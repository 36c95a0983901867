// The console's character encoding. Answers arrive in it; the dialogue reads
// them as UTF-8. Output needs no conversion: every fixed text is ASCII and a
// name is echoed as the very bytes that were typed.
//
// A charset is decoded with ICU when ICU knows it, and otherwise with the C
// library's iconv, which knows every charset that a locale of its own can name
// (PT154, KOI8-T, ARMSCII-8, EUC-JISX0213, ...).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct UConverter;

namespace quillora {

struct LocaleCharset;

class Charset {
 public:
  // UTF-8: answers are used as they are.
  Charset();

  // The charset called `name` ("ISO-8859-1", "GB18030", "PT154"): ICU's
  // converter when ICU knows the name, else the C library's iconv. Returns
  // nothing when `name` is empty or neither knows it (or iconv cannot open
  // its converter, for want of a file descriptor, say). Throws std::bad_alloc
  // when memory runs out.
  static std::optional<Charset> named(const char* name);

  // The charset of the user's locale for LC_CTYPE (from LC_ALL, LC_CTYPE or
  // LANG), with the C/POSIX locale's ASCII read as UTF-8. Sets the C
  // library's LC_CTYPE to that locale unless its name alone tells the
  // charset. When neither ICU nor iconv can decode the locale's charset, it
  // is read as UTF-8 and `undecodable` names it. Throws std::bad_alloc when
  // memory runs out.
  static LocaleCharset for_locale();

  // Returns `bytes` as UTF-8, or at least its first `max_characters`
  // characters: the text may stop anywhere past them at the end of a whole
  // character (conversion goes in chunks of some thousands of characters),
  // so a caller that looks at no more than a few characters of a long answer
  // pays for those few. In UTF-8 that is `bytes` itself, whole and untouched
  // whatever the limit: invalid sequences stay as they are. In any other
  // charset the text is converted into `scratch`, each byte that is not valid
  // in the charset becoming one U+FFFD, and a view of `scratch` is returned.
  // Throws std::bad_alloc when `scratch` cannot grow.
  std::string_view to_utf8(std::string_view bytes, std::string& scratch,
                           std::size_t max_characters = SIZE_MAX);

 private:
  struct CloseIcu {
    void operator()(UConverter* converter) const;
  };
  struct CloseIconv {
    void operator()(void* descriptor) const;
  };
  using IcuConverter = std::unique_ptr<UConverter, CloseIcu>;
  using IconvDescriptor = std::unique_ptr<void, CloseIconv>;

  Charset(IcuConverter converter, IcuConverter utf8);
  explicit Charset(IconvDescriptor descriptor);

  std::string_view decode_with_icu(std::string_view bytes, std::string& scratch,
                                   std::size_t max_characters);
  std::string_view decode_with_iconv(std::string_view bytes,
                                     std::string& scratch,
                                     std::size_t max_characters);

  // At most one of the two decoders is set; with neither, text is UTF-8.
  IcuConverter converter_;  // from the console's charset
  IcuConverter utf8_;       // to UTF-8, for converter_
  IconvDescriptor iconv_;   // from the console's charset to UTF-8
};

// What Charset::for_locale found.
struct LocaleCharset {
  Charset charset;
  // The name the locale gives its charset when neither ICU nor iconv can
  // decode it and answers are read as UTF-8 instead; empty otherwise.
  std::string undecodable;
};

// Whether a locale's name alone shows that its charset is read as UTF-8: an
// empty name, C, POSIX, or a name whose codeset part is UTF-8 in any spelling
// ("C.UTF-8", "en_US.utf8", "de_DE.UTF-8@euro").
bool locale_name_means_utf8(std::string_view name);

}  // namespace quillora
