/*
 * Asks the kernel to back big blocks with huge pages, and copies text into a string whose storage
 * is advised before being filled.
 */
#include "conversation/large_blocks.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace quillora {

void advise_huge_pages(void* data, std::size_t size) {
  constexpr std::size_t kHugePage = 2 * 1024 * 1024;
  if (size < kHugePage) return;
  // madvise takes whole pages: advise only those that lie in the block.
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  // With 4096-byte pages, a 2097152-byte block at address 5000 gives first 8192 and end 2101248.
  const std::uintptr_t first = (start + page - 1) & ~(page - 1);
  const std::uintptr_t end = (start + size) & ~(page - 1);
  if (end > first) {
    (void)madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
  }
}

std::string copy_of_large(std::string_view text) {
  std::string copy;
  copy.reserve(text.size());
  // Comes before append, since pages the copy had already touched would be faulted in by then.
  advise_huge_pages(copy.data(), copy.capacity());
  copy.append(text);
  return copy;
}

}  // namespace quillora
