// The answers to --help and --version written out independently of the
// code. The version is the project's, which the build defines for the tests.
#pragma once

#include <string>

namespace quillora::testing {

inline const std::string kUsage =
    "Usage: quillora [--help | --version]\n"
    "Tells you what you would weigh on the Moon and on the planets.\n"
    "\n"
    "Run without arguments, quillora asks for your name and your weight in\n"
    "kilograms, then offers a menu of destinations, pass after pass. It reads\n"
    "the answers from standard input, one per line, and writes the dialogue\n"
    "to standard output; a failure is reported on standard error, with exit\n"
    "status 1.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and the licence and exit\n"
    "\n"
    "The manual: man quillora once installed, or man ./doc/quillora.1 in the\n"
    "source folder\n";
inline const std::string kVersion =
    "quillora " QUILLORA_VERSION
    "\n"
    "Copyright (c) 2026 the Quillora authors\n"
    "MIT License: free to use, change and share, with no warranty.\n";

}  // namespace quillora::testing
