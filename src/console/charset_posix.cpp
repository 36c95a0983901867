// The charset on POSIX systems: answers arrive in the charset of the user's
// locale, which the C library's iconv decodes.

#include "charset_posix.h"

#include <iconv.h>
#include <langinfo.h>
#include <sys/mman.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <memory>
#include <new>
#include <optional>

#include "report.h"
#include "sizes.h"

namespace quillora {
namespace {

// After a locale or converter failed to load with an error other than
// ENOMEM, the C library cannot say whether it is missing or could not be
// mapped: glibc reports the error of the last file name it tried (ENOENT),
// and iconv_open says EINVAL for a converter module it could not load. A
// locale's character data (about 350 KiB in glibc) and a converter are
// mapped read-only; when a read-only mapping larger than both cannot be had
// now, memory ran out, and that must not pass for missing: answers would be
// read in the wrong charset. The mapping is address space only, as theirs
// is, so a limit on data alone never makes a missing locale look like this.
void throw_if_no_room_to_load() {
  constexpr std::size_t kLoadingRoom = std::size_t{1} << 20;
  void* const room = mmap(nullptr, kLoadingRoom, PROT_NONE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (room == MAP_FAILED) throw std::bad_alloc();
  munmap(room, kLoadingRoom);
}

}  // namespace

struct Charset::Decoder {
  iconv_t descriptor;  // to UTF-8
};

void Charset::DeleteDecoder::operator()(Decoder* decoder) const {
  iconv_close(decoder->descriptor);
  delete decoder;
}

std::optional<Charset> IconvCharset::named(const char* name,
                                           IconvOpenCall open_call) {
  if (*name == '\0') return std::nullopt;
  auto decoder = std::make_unique<Charset::Decoder>();
  decoder->descriptor = open_call("UTF-8", name);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's failure value
  if (decoder->descriptor == reinterpret_cast<iconv_t>(-1)) {
    if (errno == ENOMEM) throw std::bad_alloc();
    return std::nullopt;
  }
  return Charset(std::unique_ptr<Charset::Decoder, Charset::DeleteDecoder>(
      decoder.release()));
}

Charset Charset::for_console(ByteSink& warnings) {
  // A locale that is not installed leaves the C locale, read as UTF-8.
  errno = 0;
  if (std::setlocale(LC_CTYPE, "") == nullptr) {
    if (errno == ENOMEM) throw std::bad_alloc();
    throw_if_no_room_to_load();
  }
  // ASCII, the C/POSIX locale's charset, is read as UTF-8, of which it is a
  // part, as modern tools do.
  const char* const codeset = nl_langinfo(CODESET);
  for (const std::string_view utf8 : {"UTF-8", "ANSI_X3.4-1968", "US-ASCII"}) {
    if (codeset == utf8) return {};
  }
  std::optional<Charset> charset = IconvCharset::named(codeset);
  if (charset) return std::move(*charset);
  throw_if_no_room_to_load();
  report(warnings, {"cannot decode the locale's charset ", codeset,
                    "; reading answers as UTF-8"});
  return {};
}

Charset::Decoded Charset::converted(std::string_view bytes,
                                    std::string& scratch,
                                    std::size_t characters) {
  const iconv_t descriptor = decoder_->descriptor;
  // Each answer starts in the charset's initial state, in which the call
  // that ends every conversion (below) leaves the converter.
  scratch.clear();
  // iconv takes its input through a pointer to non-const but never writes it.
  char* source = const_cast<char*>(bytes.data());
  std::size_t source_left = bytes.size();
  std::array<char, 4096> chunk;
  char* target = nullptr;
  std::size_t target_left = 0;
  // A UTF-8 character takes at most four bytes: past four bytes for each
  // character asked for, the rest of a long answer need not be converted.
  while (source_left > 0 &&
         scratch.size() / longest_character_bytes < characters) {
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
    for (std::size_t i = 0; i < invalid; ++i) scratch += kReplacementCharacter;
    source += invalid;
    source_left -= invalid;
  }
  // A call without input writes what the converter held back: TCVN5712-1
  // keeps a letter to join an accent that may follow.
  target = chunk.data();
  target_left = chunk.size();
  iconv(descriptor, nullptr, nullptr, &target, &target_left);
  scratch.append(chunk.data(), target);
  return {.text = scratch, .whole = source_left == 0};
}

}  // namespace quillora
