// Sizes that the console, on every platform, and the dialogue share.
#pragma once

#include <cstddef>

namespace quillora {

// The most bytes one character takes in any charset that answers are read
// in: UTF-8's four, and GB18030's. An answer of n characters has at most
// this many times n bytes.
inline constexpr std::size_t longest_character_bytes = 4;

// How many bytes the console moves at once: a read of standard input, the
// output buffer, and a piece of a long write that Windows converts. Large,
// so that system calls are few for scripted sessions and long lines.
inline constexpr std::size_t piece_size = std::size_t{64} * 1024;

}  // namespace quillora
