#include "console/large_blocks.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace quillora {

void advise_huge_pages(void* data, std::size_t size) {
  constexpr std::size_t kHugePage = std::size_t{2} * 1024 * 1024;
  if (size < kHugePage) return;
  // madvise takes whole pages: advise every page the block touches, so that
  // a block with a page of its own (as large blocks are) stays one mapping
  // that realloc can still move with mremap.
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  char* const block = static_cast<char*>(data);
  const std::size_t before = reinterpret_cast<std::uintptr_t>(block) % page;
  const std::size_t length = (before + size + page - 1) / page * page;
  (void)madvise(block - before, length, MADV_HUGEPAGE);
}

}  // namespace quillora
