// Character-level views of UTF-8 answers. A byte that is not part of a valid
// UTF-8 sequence counts as one character of its own and is kept as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quillora {

// The number of characters (code points) in `text`, each invalid byte
// counting as one; but no more than `limit`, where counting stops.
std::size_t count_characters(std::string_view text,
                             std::size_t limit = SIZE_MAX);

// `text` upper-cased with the full Unicode mapping of the root locale, so the
// user's locale never changes the result (i becomes I, also for Turkish
// users); invalid bytes pass through unchanged. Writes the result into
// `buffer`, allocating nothing, and returns a view of it, or nothing when it
// does not fit or ICU fails.
std::optional<std::string_view> upper_case(std::string_view text,
                                           std::span<char> buffer);

}  // namespace quillora
