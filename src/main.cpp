// Quillora: tells you what you would weigh on the Moon and the planets.
// Wires the standard streams, in the locale's encoding, to the dialogue.

#include <unistd.h>

#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "command_line.h"
#include "console/charset.h"
#include "console/console.h"
#include "console/fd_streams.h"
#include "console/memory_reserve.h"
#include "conversation/dialogue.h"

namespace {

// Memory that runs out before the console exists: nothing has been written
// yet, so the report is all there is to say. Allocates nothing.
int out_of_memory_at_start_up() {
  constexpr std::string_view kReport = "quillora: out of memory at start-up\n";
  quillora::FdSink errors(STDERR_FILENO);
  (void)errors.write(kReport.data(), kReport.size());
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!quillora::set_aside_memory_reserve()) return out_of_memory_at_start_up();
  try {
    quillora::FdSink output(STDOUT_FILENO);
    quillora::FdSink errors(STDERR_FILENO);
    if (const std::optional<int> status =
            quillora::answer_command_line(argc, argv, output, errors)) {
      return *status;
    }

    // Only the locale's character set matters: all fixed text is ASCII and
    // numbers are read and written without the C locale's help.
    quillora::LocaleCharset locale = quillora::Charset::for_locale();

    quillora::FdSource input(STDIN_FILENO);
    if (!locale.undecodable.empty()) {
      const std::string warning =
          "quillora: cannot decode the locale's charset " + locale.undecodable +
          "; reading answers as UTF-8\n";
      (void)errors.write(warning.data(), warning.size());
    }
    quillora::Console console(
        input, output, errors, locale.charset,
        quillora::same_terminal(STDOUT_FILENO, STDERR_FILENO));
    return quillora::run_dialogue(console);
  } catch (const std::bad_alloc&) {
    return out_of_memory_at_start_up();
  }
}
