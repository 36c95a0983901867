// Quillora: tells you what you would weigh on the Moon and the planets.
// Wires the standard streams, in the locale's encoding, to the dialogue.

#include <unistd.h>

#include <string>

#include "console/charset.h"
#include "console/console.h"
#include "console/fd_streams.h"
#include "conversation/dialogue.h"

int main() {
  // Only the locale's character set matters: all fixed text is ASCII and
  // numbers are read and written without the C locale's help.
  quillora::LocaleCharset locale = quillora::Charset::for_locale();

  quillora::FdSource input(STDIN_FILENO);
  quillora::FdSink output(STDOUT_FILENO);
  quillora::FdSink errors(STDERR_FILENO);
  if (!locale.undecodable.empty()) {
    const std::string warning =
        "quillora: cannot decode the locale's charset " + locale.undecodable +
        "; reading answers as UTF-8\n";
    (void)errors.write(warning.data(), warning.size());
  }
  quillora::Console console(input, output, errors, locale.charset);
  return quillora::run_dialogue(console);
}
