#include "charset.h"

#include <iconv.h>
#include <langinfo.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <new>

#include "console.h"

namespace quillora {
namespace {

constexpr std::string_view kReplacement = "\xef\xbf\xbd";  // U+FFFD

// A charset's name as the C library compares names, in lower-case letters
// and digits only ("UTF-8", "utf8" and "UTF_8" are all "utf8").
std::string normalized(std::string_view name) {
  std::string letters_and_digits;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0) {
      letters_and_digits += static_cast<char>(std::tolower(byte));
    }
  }
  return letters_and_digits;
}

// Loading a locale's files or a converter takes far less memory than this:
// after one failed to load, whether this much can still be had tells a
// missing one from one that could not be loaded for want of memory, which
// must not pass for missing (answers would be read in the wrong charset).
void throw_if_short_of_memory() {
  constexpr std::size_t kLoadingRoom = std::size_t{8} << 20;
  void* const room = std::malloc(kLoadingRoom);  // address space, untouched
  if (room == nullptr) throw std::bad_alloc();
  std::free(room);
}

}  // namespace

void Charset::CloseIconv::operator()(void* descriptor) const {
  iconv_close(static_cast<iconv_t>(descriptor));
}

std::optional<Charset> Charset::named(const char* name) {
  if (*name == '\0') return std::nullopt;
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
  const std::string_view codeset = name.substr(dot + 1);
  return normalized(codeset.substr(0, codeset.find('@'))) == "utf8";
}

Charset Charset::for_locale(ByteSink& warnings) {
  // Loading a locale takes a good part of a short session's start-up; a
  // name that settles the charset, the usual case, spares that.
  const char* name = nullptr;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    name = std::getenv(variable);
    if (name != nullptr && *name != '\0') break;
  }
  if (locale_name_means_utf8(name == nullptr ? "" : name)) return {};

  // A locale that is not installed leaves the C locale, read as UTF-8.
  if (std::setlocale(LC_CTYPE, "") == nullptr) throw_if_short_of_memory();
  // ASCII, the C/POSIX locale's charset, is read as UTF-8, of which it is a
  // part, as modern tools do.
  const char* const codeset = nl_langinfo(CODESET);
  for (const std::string_view utf8 : {"UTF-8", "ANSI_X3.4-1968", "US-ASCII"}) {
    if (codeset == utf8) return {};
  }
  std::optional<Charset> charset = named(codeset);
  if (charset) return std::move(*charset);
  throw_if_short_of_memory();
  report(warnings, {"cannot decode the locale's charset ", codeset,
                    "; reading answers as UTF-8"});
  return {};
}

std::string_view Charset::to_utf8(std::string_view bytes,
                                  std::string& scratch) {
  if (!iconv_) return bytes;
  auto* const descriptor = static_cast<iconv_t>(iconv_.get());
  // Each answer starts in the charset's initial state.
  iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
  scratch.clear();
  // iconv takes its input through a pointer to non-const but never writes it.
  char* source = const_cast<char*>(bytes.data());
  std::size_t source_left = bytes.size();
  std::array<char, 4096> chunk;
  char* target = nullptr;
  std::size_t target_left = 0;
  while (source_left > 0) {
    target = chunk.data();
    target_left = chunk.size();
    const std::size_t result =
        iconv(descriptor, &source, &source_left, &target, &target_left);
    const int error = errno;
    scratch.append(chunk.data(), target);
    if (result != static_cast<std::size_t>(-1) || error == E2BIG) continue;
    // EILSEQ: an invalid sequence starts here, and its first byte is
    // replaced before the rest is tried again. EINVAL: the input ends in
    // the middle of a sequence, all of whose bytes are replaced.
    const std::size_t invalid = error == EILSEQ ? 1 : source_left;
    for (std::size_t i = 0; i < invalid; ++i) scratch += kReplacement;
    source += invalid;
    source_left -= invalid;
  }
  // A call without input writes what the converter held back: TCVN5712-1
  // keeps a letter to join an accent that may follow.
  target = chunk.data();
  target_left = chunk.size();
  iconv(descriptor, nullptr, nullptr, &target, &target_left);
  scratch.append(chunk.data(), target);
  return scratch;
}

}  // namespace quillora
