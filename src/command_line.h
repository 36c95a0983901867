// The command line: the options a user expects of a Unix program, and on
// Windows /? for help too. Run without arguments, the program holds its
// dialogue; --help and --version are answered at once, and any other
// argument is refused.
#pragma once

#include <optional>

#include "console/byte_streams.h"

namespace quillora {

// Reads the arguments after the program's name in argv[0..argc) and answers
// those that ask for something other than the dialogue; the first argument
// decides. -h or --help (and the platform's own, /? on Windows) writes the
// usage text and --version the version and licence to `output`, with status
// 0, or status 1 after a write error, which is reported on `errors`. Any
// other argument gets one line on `errors` naming it and pointing to --help,
// and status 2. A first argument "--" ends the options; the program takes no
// argument after it. Returns the exit status when the command line has been
// answered, and nothing when the dialogue should run: with no arguments, or
// with "--" alone.
std::optional<int> answer_command_line(int argc, const char* const* argv,
                                       ByteSink& output, ByteSink& errors);

}  // namespace quillora
