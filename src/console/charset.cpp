#include "console/charset.h"

#include <langinfo.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace quillora {
namespace {

// ICU's own substitution replaces a whole ill-formed sequence with one
// character; the dialogue counts each invalid byte as a character of its own,
// as it does for invalid UTF-8.
void replace_each_byte(const void* /*context*/, UConverterToUnicodeArgs* args,
                       const char* /*code_units*/, int32_t length,
                       UConverterCallbackReason reason, UErrorCode* error) {
  if (reason > UCNV_IRREGULAR) return;  // reset, close or clone: not an error
  *error = U_ZERO_ERROR;
  static constexpr UChar kReplacement = 0xFFFD;
  for (int32_t i = 0; i < length && U_SUCCESS(*error); ++i) {
    ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, error);
  }
}

bool is_utf8_or_ascii(const char* name) {
  // The C/POSIX locale says ASCII; it is read as UTF-8, which ASCII is a
  // part of, as modern tools do.
  for (const char* alias : {"UTF-8", "ANSI_X3.4-1968", "US-ASCII"}) {
    if (ucnv_compareNames(name, alias) == 0) return true;
  }
  return false;
}

}  // namespace

Charset::Charset() = default;

Charset::Charset(const char* name) {
  UErrorCode error = U_ZERO_ERROR;
  converter_ = ucnv_open(name, &error);
  utf8_ = ucnv_open("UTF-8", &error);
  if (U_SUCCESS(error)) {
    ucnv_setToUCallBack(converter_, replace_each_byte, nullptr, nullptr,
                        nullptr, &error);
  }
  if (U_FAILURE(error)) {
    ucnv_close(converter_);
    ucnv_close(utf8_);
    throw std::runtime_error(std::string("unknown character set ") + name +
                             ": " + u_errorName(error));
  }
}

Charset::~Charset() {
  ucnv_close(converter_);
  ucnv_close(utf8_);
}

bool locale_name_means_utf8(std::string_view name) {
  if (name.empty() || name == "C" || name == "POSIX") return true;
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return false;
  const std::size_t modifier = name.find('@', dot);
  const std::string codeset(name.substr(
      dot + 1,
      modifier == std::string_view::npos ? modifier : modifier - dot - 1));
  return ucnv_compareNames(codeset.c_str(), "UTF-8") == 0;
}

std::unique_ptr<Charset> Charset::for_locale() {
  // Loading a locale reads several files, about a millisecond: much of the
  // start-up of a short session. A name that settles the charset by itself,
  // the usual case, spares that.
  const char* name = nullptr;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    name = std::getenv(variable);
    if (name != nullptr && *name != '\0') break;
  }
  if (locale_name_means_utf8(name == nullptr ? "" : name)) {
    return std::make_unique<Charset>();
  }

  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  if (codeset == nullptr || *codeset == '\0' || is_utf8_or_ascii(codeset)) {
    return std::make_unique<Charset>();
  }
  try {
    return std::make_unique<Charset>(codeset);
  } catch (const std::runtime_error&) {
    return std::make_unique<Charset>();
  }
}

std::string_view Charset::to_utf8(std::string_view bytes,
                                  std::string& scratch) {
  if (converter_ == nullptr) return bytes;

  // Converts through ICU's pivot in fixed-size pieces, so a line of any
  // length converts in time and memory proportional to it.
  scratch.clear();
  const char* source = bytes.data();
  const char* const source_end = source + bytes.size();
  std::array<char, std::size_t{16} * 1024> chunk;
  std::array<UChar, 1024> pivot;
  UChar* pivot_source = pivot.data();
  UChar* pivot_target = pivot.data();
  bool reset = true;
  UErrorCode error;
  do {
    error = U_ZERO_ERROR;
    char* target = chunk.data();
    ucnv_convertEx(utf8_, converter_, &target, chunk.data() + chunk.size(),
                   &source, source_end, pivot.data(), &pivot_source,
                   &pivot_target, pivot.data() + pivot.size(),
                   static_cast<UBool>(reset),
                   /*flush=*/true, &error);
    scratch.append(chunk.data(), target);
    reset = false;
  } while (error == U_BUFFER_OVERFLOW_ERROR);
  return scratch;
}

}  // namespace quillora
