#include "console/charset.h"

#include <iconv.h>
#include <langinfo.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>

namespace quillora {
namespace {

// Converted text is gathered a chunk at a time: a line of any length converts
// in time and memory proportional to it, and a limited conversion stops
// within a chunk of its limit.
constexpr std::size_t kChunkSize = std::size_t{16} * 1024;

constexpr std::string_view kReplacement = "\xef\xbf\xbd";  // U+FFFD

// ICU's own substitution replaces a whole ill-formed sequence with one
// character; the dialogue counts each invalid byte as a character of its own,
// as it does for invalid UTF-8.
void replace_each_byte(const void* /*context*/, UConverterToUnicodeArgs* args,
                       const char* /*code_units*/, int32_t length,
                       UConverterCallbackReason reason, UErrorCode* error) {
  if (reason > UCNV_IRREGULAR) return;  // reset, close or clone: not an error
  *error = U_ZERO_ERROR;
  static constexpr UChar kReplacementUnit = 0xFFFD;
  for (int32_t i = 0; i < length && U_SUCCESS(*error); ++i) {
    ucnv_cbToUWriteUChars(args, &kReplacementUnit, 1, 0, error);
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

bool is_utf8_continuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xc0) == 0x80;
}

// Gathers converted UTF-8 into `text`, counting its characters to tell when
// more than `max_characters` have arrived.
class Utf8Gatherer {
 public:
  Utf8Gatherer(std::string& text, std::size_t max_characters)
      : text_(text), max_characters_(max_characters) {
    text_.clear();
  }

  // Appends `piece`; returns whether the text now holds enough characters.
  bool add(std::string_view piece) {
    text_.append(piece);
    if (max_characters_ == SIZE_MAX) return false;  // no need to count
    for (const char byte : piece) {
      if (!is_utf8_continuation(byte)) ++characters_;
    }
    // One more than asked for: the last may still lack bytes that a chunk's
    // end held back.
    return characters_ > max_characters_;
  }

  // The text gathered, ending with a whole character.
  std::string_view text() {
    // Converters write well-formed UTF-8, so only a conversion stopped early
    // can end inside a character.
    std::size_t start = text_.size();
    for (std::size_t back = 1; start > 0 && back <= 4; ++back) {
      --start;
      if (is_utf8_continuation(text_[start])) continue;
      // A lead byte: 0xxxxxxx, 110xxxxx, 1110xxxx or 11110xxx.
      const auto lead = static_cast<unsigned char>(text_[start]);
      std::size_t length = 4;
      if (lead < 0x80) {
        length = 1;
      } else if (lead < 0xe0) {
        length = 2;
      } else if (lead < 0xf0) {
        length = 3;
      }
      if (length > back) text_.resize(start);
      break;
    }
    return text_;
  }

 private:
  std::string& text_;
  std::size_t max_characters_;
  std::size_t characters_ = 0;
};

}  // namespace

void Charset::CloseIcu::operator()(UConverter* converter) const {
  ucnv_close(converter);
}

void Charset::CloseIconv::operator()(void* descriptor) const {
  iconv_close(static_cast<iconv_t>(descriptor));
}

Charset::Charset() = default;

Charset::Charset(IcuConverter converter, IcuConverter utf8)
    : converter_(std::move(converter)), utf8_(std::move(utf8)) {}

Charset::Charset(IconvDescriptor descriptor) : iconv_(std::move(descriptor)) {}

std::optional<Charset> Charset::named(const char* name) {
  // ICU would open its default converter for an empty name.
  if (*name == '\0') return std::nullopt;

  UErrorCode error = U_ZERO_ERROR;
  IcuConverter converter(ucnv_open(name, &error));
  if (U_SUCCESS(error)) {
    IcuConverter utf8(ucnv_open("UTF-8", &error));
    ucnv_setToUCallBack(converter.get(), replace_each_byte, nullptr, nullptr,
                        nullptr, &error);
    // Neither fails but for memory once the charset itself has opened.
    if (U_FAILURE(error)) throw std::bad_alloc();
    return Charset(std::move(converter), std::move(utf8));
  }
  if (error == U_MEMORY_ALLOCATION_ERROR) throw std::bad_alloc();

  // ICU lacks many of the charsets that glibc's locales use (PT154, KOI8-T,
  // ARMSCII-8, GEORGIAN-PS, EUC-JISX0213, ...); the C library that named the
  // charset knows it.
  const iconv_t descriptor = iconv_open("UTF-8", name);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's failure value
  if (descriptor == reinterpret_cast<iconv_t>(-1)) {
    if (errno == ENOMEM) throw std::bad_alloc();
    return std::nullopt;
  }
  return Charset(IconvDescriptor(descriptor));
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

LocaleCharset Charset::for_locale() {
  // Loading a locale reads several files, about a millisecond: much of the
  // start-up of a short session. A name that settles the charset by itself,
  // the usual case, spares that.
  const char* name = nullptr;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    name = std::getenv(variable);
    if (name != nullptr && *name != '\0') break;
  }
  if (locale_name_means_utf8(name == nullptr ? "" : name)) return {};

  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  if (codeset == nullptr || *codeset == '\0' || is_utf8_or_ascii(codeset)) {
    return {};
  }
  std::optional<Charset> charset = named(codeset);
  if (!charset) return {.charset = Charset(), .undecodable = codeset};
  return {.charset = std::move(*charset), .undecodable = {}};
}

std::string_view Charset::to_utf8(std::string_view bytes, std::string& scratch,
                                  std::size_t max_characters) {
  if (converter_) return decode_with_icu(bytes, scratch, max_characters);
  if (iconv_) return decode_with_iconv(bytes, scratch, max_characters);
  return bytes;
}

std::string_view Charset::decode_with_icu(std::string_view bytes,
                                          std::string& scratch,
                                          std::size_t max_characters) {
  // Converts through ICU's pivot into one chunk at a time.
  Utf8Gatherer output(scratch, max_characters);
  const char* source = bytes.data();
  const char* const source_end = source + bytes.size();
  std::array<char, kChunkSize> chunk;
  std::array<UChar, 1024> pivot;
  UChar* pivot_source = pivot.data();
  UChar* pivot_target = pivot.data();
  bool reset = true;
  UErrorCode error;
  do {
    error = U_ZERO_ERROR;
    char* target = chunk.data();
    ucnv_convertEx(utf8_.get(), converter_.get(), &target,
                   chunk.data() + chunk.size(), &source, source_end,
                   pivot.data(), &pivot_source, &pivot_target,
                   pivot.data() + pivot.size(), static_cast<UBool>(reset),
                   /*flush=*/true, &error);
    if (output.add(
            {chunk.data(), static_cast<std::size_t>(target - chunk.data())})) {
      break;
    }
    reset = false;
  } while (error == U_BUFFER_OVERFLOW_ERROR);
  return output.text();
}

std::string_view Charset::decode_with_iconv(std::string_view bytes,
                                            std::string& scratch,
                                            std::size_t max_characters) {
  auto* const descriptor = static_cast<iconv_t>(iconv_.get());
  // Each answer starts in the charset's initial state, whatever the last one
  // left behind (a stopped conversion, a shift sequence).
  iconv(descriptor, nullptr, nullptr, nullptr, nullptr);

  Utf8Gatherer output(scratch, max_characters);
  std::array<char, kChunkSize> chunk;
  // iconv takes its input through a pointer to non-const but never writes it.
  char* source = const_cast<char*>(bytes.data());
  std::size_t source_left = bytes.size();
  for (bool done = false; !done;) {
    char* target = chunk.data();
    std::size_t target_left = chunk.size();
    // Once the input is used up, a call without input writes what the
    // converter holds back: TCVN5712-1 keeps a letter until it sees whether
    // an accent follows to join it.
    const bool flushing = source_left == 0;
    const std::size_t result =
        flushing
            ? iconv(descriptor, nullptr, nullptr, &target, &target_left)
            : iconv(descriptor, &source, &source_left, &target, &target_left);
    const int error = errno;
    if (output.add(
            {chunk.data(), static_cast<std::size_t>(target - chunk.data())})) {
      break;
    }
    if (result != static_cast<std::size_t>(-1)) {
      done = flushing;
    } else if (error != E2BIG) {
      if (flushing) break;  // nothing is left to replace
      // EILSEQ: an invalid sequence starts here, and its first byte is
      // replaced before the rest is tried again. EINVAL: the input ends in
      // the middle of a sequence, all of whose bytes are replaced.
      const std::size_t invalid = error == EILSEQ ? 1 : source_left;
      for (std::size_t i = 0; i < invalid; ++i) {
        if (output.add(kReplacement)) return output.text();
      }
      source += invalid;
      source_left -= invalid;
    }
  }
  return output.text();
}

}  // namespace quillora
