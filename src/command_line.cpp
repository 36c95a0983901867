#include "command_line.h"

#include <string>
#include <string_view>

#include "console/report.h"
#include "platform_help.h"

namespace quillora {
namespace {

// The help, in pieces around what differs by platform (platform_help.h):
// its own options, then the exit statuses, then where the manual is.
constexpr std::string_view kHelpStart =
    "Usage: quillora [--help | --version]\n"
    "Tells you what you would weigh on the Moon and on the planets.\n"
    "\n"
    "Run without arguments, or with -- alone, quillora asks for your name and\n"
    "your weight in kilograms, then offers a menu of destinations, pass after\n"
    "pass. It reads the answers from standard input, one per line, and writes\n"
    "the dialogue to standard output.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and the licence and exit\n";

constexpr std::string_view kHelpStatuses =
    "\n"
    "Exit status: 0 when the dialogue ends or an option is answered; 1 after\n"
    "a failure, reported in one line on standard error; 2 for any other\n"
    "argument, which is refused.\n"
    "\n";

// QUILLORA_VERSION is the project's version, defined by the build.
constexpr std::string_view kVersion =
    "quillora " QUILLORA_VERSION
    "\n"
    "Copyright (c) 2026 the Quillora authors\n"
    "MIT License: free to use, change and share, with no warranty.\n";

// The whole help, in one piece, so that it goes out in one write.
std::string help_text() {
  std::string text(kHelpStart);
  text += platform_help_options();
  text += kHelpStatuses;
  text += manual_pointer();
  return text;
}

// Writes `text` to `output`; a failure is reported on `errors` the way the
// dialogue reports one. Returns the exit status.
int show(std::string_view text, ByteSink& output, ByteSink& errors) {
  const IoResult written = output.write(text.data(), text.size());
  if (written.error == 0) return 0;
  report_write_error(errors, written.error);
  return 1;
}

// Refuses an argument in one line, quoted as the dialogue quotes an answer
// so that control characters and long arguments stay readable.
int refuse(std::string_view argument, ByteSink& errors) {
  report(errors,
         {"unknown argument ", quote(argument), "; try quillora --help"});
  return 2;
}

}  // namespace

std::optional<int> answer_command_line(int argc, const char* const* argv,
                                       ByteSink& output, ByteSink& errors) {
  if (argc < 2) return std::nullopt;
  const std::string_view first = argv[1];
  if (first == "--help" || first == "-h" || asks_for_help_natively(first)) {
    return show(help_text(), output, errors);
  }
  if (first == "--version") return show(kVersion, output, errors);
  if (first != "--") return refuse(first, errors);
  // "--" ends the options, and the program takes no other arguments.
  if (argc > 2) return refuse(argv[2], errors);
  return std::nullopt;
}

}  // namespace quillora
