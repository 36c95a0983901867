// What the command line says and takes differently on each platform: where
// the manual is, and the platform's own way of asking for help. One source
// file for each platform, which the build chooses.
#pragma once

#include <string_view>

namespace quillora {

// The option lines that --help adds for this platform, each ending in a line
// feed; empty when the platform has none of its own.
std::string_view platform_help_options();

// The last paragraph of --help: where the manual is and what reading it
// needs, ending in a line feed.
std::string_view manual_pointer();

// Whether `argument` asks for help in the platform's own convention, beyond
// -h and --help: /? on Windows, as its own commands take it; nothing on
// POSIX systems, where /? is an argument like any other.
bool asks_for_help_natively(std::string_view argument);

}  // namespace quillora
