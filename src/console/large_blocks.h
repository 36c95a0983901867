// Memory for answers of hundreds of megabytes. Fresh memory costs a page
// fault when it is first written, and on a virtual machine a fault takes
// microseconds: filling 256 MiB in 4 KiB pages takes over a second there.
// Blocks that large are therefore asked to be backed by transparent huge
// pages (2 MiB each), which the kernel may grant or ignore.
#pragma once

#include <cstddef>

namespace quillora {

// Asks for huge pages for the block at `data` of `size` bytes, before the
// rest of it is first written, when it can hold at least one. The advice
// covers every page the block touches, so a block that has pages of its own
// stays a single mapping. Has no other effect.
void advise_huge_pages(void* data, std::size_t size);

}  // namespace quillora
