// Long test texts made of one piece repeated.
#pragma once

#include <cstddef>
#include <string>

namespace quillora::testing {

// `piece` `times` times over.
inline std::string repeat(const std::string& piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

}  // namespace quillora::testing
