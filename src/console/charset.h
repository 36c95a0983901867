// The console's character encoding. Answers arrive in it; the dialogue reads
// them as UTF-8. Output needs no conversion: every fixed text is ASCII and a
// name is echoed as the very bytes that were typed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct UConverter;

namespace quillora {

class Charset {
 public:
  // UTF-8: answers are used as they are.
  Charset();
  // The encoding named `name` (an ICU converter name such as "ISO-8859-1").
  // Throws std::runtime_error when ICU does not know it.
  explicit Charset(const char* name);
  ~Charset();
  Charset(const Charset&) = delete;
  Charset& operator=(const Charset&) = delete;

  // The charset of the user's locale for LC_CTYPE (from LC_ALL, LC_CTYPE or
  // LANG), with the C/POSIX locale's ASCII read as UTF-8. Sets the C
  // library's LC_CTYPE to that locale unless its name alone tells the
  // charset. Falls back to UTF-8 when ICU has no converter for the charset.
  static std::unique_ptr<Charset> for_locale();

  // Returns `bytes` as UTF-8. In UTF-8 that is `bytes` itself, untouched:
  // invalid sequences stay as they are. Otherwise the text is converted into
  // `scratch`, each byte that is not valid in the charset becoming one U+FFFD,
  // and a view of `scratch` is returned.
  std::string_view to_utf8(std::string_view bytes, std::string& scratch);

 private:
  UConverter* converter_ = nullptr;  // the console's; null for UTF-8
  UConverter* utf8_ = nullptr;       // the target of conversions
};

// Whether a locale's name alone shows that its charset is read as UTF-8: an
// empty name, C, POSIX, or a name whose codeset part is UTF-8 in any spelling
// ("C.UTF-8", "en_US.utf8", "de_DE.UTF-8@euro").
bool locale_name_means_utf8(std::string_view name);

}  // namespace quillora
