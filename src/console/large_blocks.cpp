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
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(data) / page * page;
  const std::uintptr_t end =
      (reinterpret_cast<std::uintptr_t>(data) + size + page - 1) / page * page;
  (void)madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

}  // namespace quillora
