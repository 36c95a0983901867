// Long test texts made of one piece repeated.
#pragma once

#include <cstddef>
#include <string>

namespace quillora::testing {

// `piece` `times` times over.
template <typename Text>
Text repeated(const Text& piece, std::size_t times) {
  Text text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

inline std::string repeat(const std::string& piece, std::size_t times) {
  return repeated(piece, times);
}

inline std::u16string repeat(const std::u16string& piece, std::size_t times) {
  return repeated(piece, times);
}

}  // namespace quillora::testing
