#include "memory_reserve.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace quillora {
namespace {

// Enough for the exception and what unwinding allocates, many times over.
constexpr std::size_t kReserveSize = std::size_t{16} * 1024;

void* reserve = nullptr;

void give_back_reserve_and_throw() {
  std::free(reserve);
  reserve = nullptr;
  // Returning would let operator new try again, and a small request might
  // then succeed and leave no reserve for the next failure: the first
  // failure is the one reported.
  throw std::bad_alloc();
}

}  // namespace

bool set_aside_memory_reserve() {
  if (reserve == nullptr) reserve = std::malloc(kReserveSize);
  if (reserve == nullptr) return false;
  std::set_new_handler(give_back_reserve_and_throw);
  return true;
}

}  // namespace quillora
