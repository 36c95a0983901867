// The console on POSIX systems: the standard streams are file descriptors 0,
// 1 and 2, read and written with read(2) and write(2), and answers arrive in
// the charset of the user's locale, which iconv decodes.

#include <iconv.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>

#include "charset.h"
#include "report.h"
#include "standard_streams.h"

namespace quillora {
namespace {

// After a read or write of `fd` failed and set errno: nothing when the call
// is to be tried again, or the failure to report, after the `done` bytes
// moved before it. A signal only interrupted the call; a non-blocking
// descriptor says EAGAIN instead of waiting, so wait here until it is ready.
std::optional<IoResult> failure(std::size_t done, int fd, short event) {
  const int error = errno;
  if (error == EINTR) return std::nullopt;
  if (error == EAGAIN || error == EWOULDBLOCK) {
    pollfd ready{fd, event, 0};
    if (poll(&ready, 1, -1) >= 0 || errno == EINTR) return std::nullopt;
  }
  return IoResult{.bytes = done, .error = errno};
}

// Reads from an open file descriptor, retrying reads cut short by a signal
// and waiting on a descriptor that its owner made non-blocking.
class FdSource : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  IoResult read(char* buffer, std::size_t size) override;

 private:
  int fd_;
};

// Writes to an open file descriptor, resuming partial and interrupted writes
// and waiting on a descriptor that its owner made non-blocking.
class FdSink : public ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  IoResult write(const char* data, std::size_t size) override;

 private:
  int fd_;
};

IoResult FdSource::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, size);
    if (got >= 0) return {.bytes = static_cast<std::size_t>(got)};
    if (const std::optional<IoResult> failed = failure(0, fd_, POLLIN)) {
      return *failed;
    }
  }
}

IoResult FdSink::write(const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t put = ::write(fd_, data + done, size - done);
    if (put > 0) {
      done += static_cast<std::size_t>(put);
      continue;
    }
    // A zero-byte write of a non-empty buffer means that no progress is
    // possible: report it rather than spin.
    if (put == 0) return {.bytes = done, .error = EIO};
    if (const std::optional<IoResult> failed = failure(done, fd_, POLLOUT)) {
      return *failed;
    }
  }
  return {.bytes = done};
}

// Whether both descriptors are open on one and the same terminal.
bool same_terminal(int fd, int other_fd) {
  struct stat file;
  struct stat other_file;
  return isatty(fd) == 1 && isatty(other_fd) == 1 && fstat(fd, &file) == 0 &&
         fstat(other_fd, &other_file) == 0 &&
         file.st_rdev == other_file.st_rdev;
}

constexpr std::string_view kReplacement = "\xef\xbf\xbd";  // U+FFFD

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

const char* error_text(int error) { return std::strerror(error); }

ByteSource& standard_input() {
  static FdSource input(STDIN_FILENO);
  return input;
}

ByteSink& standard_output() {
  static FdSink output(STDOUT_FILENO);
  return output;
}

ByteSink& standard_error() {
  static FdSink errors(STDERR_FILENO);
  return errors;
}

bool outputs_share_a_terminal() {
  return same_terminal(STDOUT_FILENO, STDERR_FILENO);
}

struct Charset::Decoder {
  iconv_t descriptor;  // to UTF-8
};

void Charset::DeleteDecoder::operator()(Decoder* decoder) const {
  iconv_close(decoder->descriptor);
  delete decoder;
}

std::optional<Charset> Charset::named(const char* name) {
  if (*name == '\0') return std::nullopt;
  auto decoder = std::make_unique<Decoder>();
  decoder->descriptor = iconv_open("UTF-8", name);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's failure value
  if (decoder->descriptor == reinterpret_cast<iconv_t>(-1)) {
    if (errno == ENOMEM) throw std::bad_alloc();
    return std::nullopt;
  }
  return Charset(std::unique_ptr<Decoder, DeleteDecoder>(decoder.release()));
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
  std::optional<Charset> charset = named(codeset);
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
  while (source_left > 0 && scratch.size() / 4 < characters) {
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
  return {.text = scratch, .whole = source_left == 0};
}

}  // namespace quillora
