#include "console/large_blocks.h"

// Transparent huge pages are Linux's: the one platform-specific call in the
// program, asked for only where the system has it.
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdint>

namespace quillora {

#if defined(__linux__) && defined(MADV_HUGEPAGE)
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
#else
// Elsewhere the block is used in ordinary pages.
void advise_huge_pages(void* /*data*/, std::size_t /*size*/) {}
#endif

}  // namespace quillora
