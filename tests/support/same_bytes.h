// Comparing outputs that may be megabytes long: on a difference, the failure
// shows where the texts part and a little of each around it, not all of
// both.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace quillora::testing {

inline ::testing::AssertionResult same_bytes(const std::string& actual,
                                             const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  const auto parted = std::ranges::mismatch(actual, expected);
  const auto at = static_cast<std::size_t>(parted.in1 - actual.begin());
  const std::size_t from = at < 40 ? 0 : at - 40;
  return ::testing::AssertionFailure()
         << "the texts part at byte " << at << " (" << actual.size()
         << " bytes, " << expected.size() << " expected)\n  actual:   "
         << ::testing::PrintToString(actual.substr(from, 80))
         << "\n  expected: "
         << ::testing::PrintToString(expected.substr(from, 80));
}

}  // namespace quillora::testing
