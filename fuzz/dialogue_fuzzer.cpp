// Fuzzes the whole dialogue with arbitrary input bytes over in-memory
// streams, in UTF-8 and in locales of three other charsets (GB18030,
// ISO-8859-1, PT154). Besides the sanitizers' own checks, every run must
// start with the banner and end either with status 0, the farewell and no
// report, or with status 1 and one report; and a second run in UTF-8 on the
// same bytes, read a few bytes at a time, must write exactly the same.
//
// The charsets get a second opinion. The input, read as text typed in
// UTF-8, is typed again in each charset that has all its characters: iconv
// gives each character's bytes, and each byte that is not UTF-8 becomes a
// byte that is not GB18030 either (at the end of an answer, the first byte
// of a character that the answer's end cuts), which the dialogue must read
// as one U+FFFD, as it counts such a byte in UTF-8 as one character. Read a
// few bytes at a time, the dialogue must then say the same as in UTF-8: the
// same remarks, figures and messages, each name echoed as it was typed in
// that charset, and the same reports, the answers they quote aside. Where
// the input cannot be typed in a charset, its bytes are read there as they
// are, for the checks above.
//
// The locales come from LOCPATH, which tools/fuzz points at the ones the
// fuzz build makes.

#include <iconv.h>
#include <langinfo.h>
#include <unicode/utf8.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/charset.h"
#include "console/console.h"
#include "conversation/dialogue.h"
#include "support/memory_streams.h"
#include "support/transcript.h"

namespace {

using quillora::Charset;
using quillora::Console;
using quillora::testing::kAlien;
using quillora::testing::kBanner;
using quillora::testing::kThanks;
using quillora::testing::StringSink;
using quillora::testing::StringSource;
using quillora::testing::Transcript;

constexpr std::string_view kReplacement = "\xef\xbf\xbd";  // U+FFFD

[[noreturn]] void fail(const char* locale, const char* what,
                       const Transcript& run) {
  std::fprintf(stderr, "dialogue in %s: %s (status %d, %zu bytes of output)\n",
               locale, what, run.status, run.output.size());
  std::abort();
}

struct CloseIconv {
  void operator()(void* descriptor) const {
    iconv_close(static_cast<iconv_t>(descriptor));
  }
};
using Converter = std::unique_ptr<void, CloseIconv>;

// The bytes that type what is not a character in a charset that has them: one
// that starts no character, and one that starts a character of several bytes
// (an answer that ends after it ends inside a character).
struct InvalidBytes {
  char anywhere;
  char at_answer_end;
};

// A locale of another charset, and how to type text in it.
struct Locale {
  const char* name;
  std::optional<InvalidBytes> invalid;  // none when every byte is a character
  Charset charset;
  Converter from_utf8;
  Converter to_utf8;
};

// Opens a converter that the fuzzer cannot do without.
Converter open_iconv(const char* to, const char* from) {
  const iconv_t descriptor = iconv_open(to, from);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's failure value
  if (descriptor == reinterpret_cast<iconv_t>(-1)) {
    std::fprintf(stderr, "dialogue fuzzer: iconv cannot convert %s to %s\n",
                 from, to);
    std::exit(1);
  }
  return Converter(descriptor);
}

// The locale `name`, whose charset is `codeset`, with its charset taken from
// the environment as the program takes it.
Locale locale_named(const char* name, const char* codeset,
                    std::optional<InvalidBytes> invalid) {
  setenv("LC_ALL", name, 1);
  StringSink warnings;
  Charset charset = Charset::for_console(warnings);
  if (nl_langinfo(CODESET) != std::string_view(codeset) ||
      !warnings.text().empty()) {
    std::fprintf(stderr,
                 "dialogue fuzzer: the locale %s is not installed where "
                 "LOCPATH says (tools/fuzz sets it)\n%s",
                 name, warnings.text().c_str());
    std::exit(1);
  }
  return {name, invalid, std::move(charset), open_iconv(codeset, "UTF-8"),
          open_iconv("UTF-8", codeset)};
}

// The locales the dialogue runs in besides UTF-8. The environment is left in
// the last.
std::vector<Locale>& locales() {
  static std::vector<Locale> all = [] {
    std::vector<Locale> made;
    made.push_back(
        locale_named("zh_CN.GB18030", "GB18030", InvalidBytes{'\xff', '\x81'}));
    made.push_back(locale_named("en_US.ISO-8859-1", "ISO-8859-1", {}));
    made.push_back(locale_named("kk_KZ.PT154", "PT154", {}));
    return made;
  }();
  return all;
}

// Runs the whole dialogue on `input` in `charset`, read in chunks of `chunk`
// bytes.
Transcript converse(Charset& charset, const std::string& input,
                    std::size_t chunk = 1 << 16) {
  StringSource source(input, chunk);
  StringSink output;
  StringSink errors;
  Console console(source, output, errors, charset);
  const int status = quillora::run_dialogue(console);
  return {output.text(), errors.text(), status};
}

void check_ending(const char* locale, const Transcript& run) {
  if (!run.output.starts_with(kBanner)) {
    fail(locale, "output does not start with the banner", run);
  }
  if (run.status == 0) {
    if (!run.errors.empty()) fail(locale, "a report after a normal end", run);
    if (!run.output.ends_with(kThanks) && !run.output.ends_with(kAlien)) {
      fail(locale, "a normal end without the farewell", run);
    }
  } else if (run.status == 1) {
    if (!run.errors.starts_with("quillora: ") || !run.errors.ends_with('\n')) {
      fail(locale, "the failure stop without its report", run);
    }
  } else {
    fail(locale, "status neither 0 nor 1", run);
  }
}

// `text` converted by `descriptor`, each byte that starts no character of
// its charset as `replacement`. Nothing when there is such a byte and no
// replacement, or when a character has no place in the target charset.
std::optional<std::string> converted(const Converter& converter,
                                     std::string_view text,
                                     std::string_view replacement = {}) {
  auto* const descriptor = static_cast<iconv_t>(converter.get());
  iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
  std::string result;
  // iconv takes its input through a pointer to non-const but never writes it.
  char* source = const_cast<char*>(text.data());
  std::size_t source_left = text.size();
  while (source_left > 0) {
    std::array<char, 256> chunk;
    char* target = chunk.data();
    std::size_t target_left = chunk.size();
    const std::size_t done =
        iconv(descriptor, &source, &source_left, &target, &target_left);
    const int error = errno;
    result.append(chunk.data(), target);
    if (done != static_cast<std::size_t>(-1) || error == E2BIG) continue;
    if (replacement.empty()) return std::nullopt;
    result += replacement;
    ++source;
    --source_left;
  }
  return result;
}

// Steps `i` past the UTF-8 character that starts there and returns true, or
// past one byte and returns false when none does: each byte of an
// ill-formed sequence is a character of its own, as the dialogue counts.
bool step(std::string_view text, std::size_t& i) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  auto next = static_cast<int64_t>(i);
  UChar32 c;
  U8_NEXT(bytes, next, static_cast<int64_t>(text.size()), c);
  i = c < 0 ? i + 1 : static_cast<std::size_t>(next);
  return c >= 0;
}

bool ends_answer(std::string_view text, std::size_t i) {
  return i == text.size() || text[i] == '\n' || text[i] == '\r';
}

// `input`, read as UTF-8, typed in `locale`'s charset; nothing when it
// cannot be.
std::optional<std::string> typed_in(const Locale& locale,
                                    std::string_view input) {
  std::string typed;
  std::size_t pending = 0;  // where the characters not yet typed start
  const auto type_up_to = [&](std::size_t end) {
    const std::optional<std::string> characters =
        converted(locale.from_utf8, input.substr(pending, end - pending));
    if (characters) typed += *characters;
    pending = end;
    return characters.has_value();
  };
  for (std::size_t i = 0; i < input.size();) {
    const std::size_t start = i;
    if (step(input, i)) continue;
    if (!locale.invalid || !type_up_to(start)) return std::nullopt;
    const InvalidBytes& invalid = *locale.invalid;
    typed += ends_answer(input, i) ? invalid.at_answer_end : invalid.anywhere;
    pending = i;
  }
  if (!type_up_to(input.size())) return std::nullopt;
  return typed;
}

// `text` in UTF-8 with each byte that is not part of a character as one
// U+FFFD, as the dialogue reads it.
std::string with_replacements(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    if (step(text, i)) {
      result += text.substr(start, i - start);
    } else {
      result += kReplacement;
    }
  }
  return result;
}

// A report's cause up to the answer it quotes, which is quoted as typed.
std::string_view cause(std::string_view errors) {
  return errors.substr(0, errors.find('"'));
}

}  // namespace

// Makes the locales' charsets before the first input, so that what they hold
// is not taken for memory that a run leaked.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  (void)locales();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  Charset utf8;
  const Transcript run = converse(utf8, input);
  check_ending("UTF-8", run);

  // The same bytes in small reads must give the same dialogue: line ends
  // split between reads, a CR LF among them, change nothing.
  const std::size_t chunk = 1 + (size % 16);
  const Transcript again = converse(utf8, input, chunk);
  if (again.output != run.output || again.errors != run.errors ||
      again.status != run.status) {
    fail("UTF-8", "a second run on the same input differs", again);
  }

  const std::string expected = with_replacements(run.output);
  for (Locale& locale : locales()) {
    const std::optional<std::string> typed = typed_in(locale, input);
    if (typed) {
      const Transcript there = converse(locale.charset, *typed, chunk);
      check_ending(locale.name, there);
      if (there.status != run.status ||
          cause(there.errors) != cause(run.errors)) {
        fail(locale.name, "the answers typed in UTF-8 end otherwise", there);
      }
      if (converted(locale.to_utf8, there.output, kReplacement) != expected) {
        fail(locale.name, "the answers typed in UTF-8 get other messages",
             there);
      }
    }
    if (typed != input) {
      check_ending(locale.name, converse(locale.charset, input));
    }
  }
  return 0;
}
