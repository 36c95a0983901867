// Quillora: tells you what you would weigh on the Moon and the planets.
// Answers the command line, or wires the standard streams, in the locale's
// encoding, to the dialogue.

#include <unistd.h>

#include <memory>
#include <optional>

#include "command_line.h"
#include "console/charset.h"
#include "console/console.h"
#include "console/fd_streams.h"
#include "conversation/dialogue.h"

int main(int argc, char* argv[]) {
  quillora::FdSink output(STDOUT_FILENO);
  quillora::FdSink errors(STDERR_FILENO);
  if (const std::optional<int> status =
          quillora::answer_command_line(argc, argv, output, errors)) {
    return *status;
  }

  // Only the locale's character set matters: all fixed text is ASCII and
  // numbers are read and written without the C locale's help.
  const std::unique_ptr<quillora::Charset> charset =
      quillora::Charset::for_locale();

  quillora::FdSource input(STDIN_FILENO);
  quillora::Console console(input, output, errors, *charset);
  return quillora::run_dialogue(console);
}
