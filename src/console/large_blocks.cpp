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
  // madvise takes whole pages: advise only those that lie in the block.
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  char* const start = static_cast<char*>(data);
  const std::size_t past_boundary =
      reinterpret_cast<std::uintptr_t>(start) % page;
  const std::size_t skipped = past_boundary == 0 ? 0 : page - past_boundary;
  if (size <= skipped) return;
  const std::size_t whole_pages = (size - skipped) / page * page;
  if (whole_pages > 0) {
    (void)madvise(start + skipped, whole_pages, MADV_HUGEPAGE);
  }
}
#else
// Elsewhere the block is used in ordinary pages.
void advise_huge_pages(void* /*data*/, std::size_t /*size*/) {}
#endif

std::string copy_of_large(std::string_view text) {
  std::string copy;
  copy.reserve(text.size());
  advise_huge_pages(copy.data(), copy.capacity());
  copy.append(text);
  return copy;
}

}  // namespace quillora
