// How a charset's tests run their tables, for the code pages every platform
// decodes (console/charset_test.cpp) and for the charsets only iconv knows
// (console/charset_posix_test.cpp), and the charsets they are run in.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "console/charset.h"
#include "support/repeat.h"

namespace quillora::testing {

// The charset called `name`, made as the console's is: on POSIX iconv's
// (IconvCharset::named); on Windows "CP" and a code page's number
// (CodePageCharset::following), which glibc's iconv knows too. Nothing when
// the platform cannot decode it. In charset_called_posix.cpp and
// charset_called_windows.cpp.
std::optional<Charset> charset_called(const char* name);

// The charset called `name`, which the test needs to exist.
inline Charset charset_named(const char* name) {
  std::optional<Charset> charset = charset_called(name);
  if (!charset) {
    ADD_FAILURE() << "no converter for " << name;
    return {};
  }
  return std::move(*charset);
}

// Bytes in a charset and their UTF-8, in which each invalid byte is U+FFFD.
struct Decoding {
  const char* charset;
  std::string bytes;
  std::string utf8;
};

inline void expect_decoded(std::span<const Decoding> cases) {
  for (const Decoding& c : cases) {
    Charset charset = charset_named(c.charset);
    std::string scratch;
    const Charset::Decoded decoded = charset.to_utf8(c.bytes, scratch);
    EXPECT_EQ(decoded.text, c.utf8)
        << "for " << ::testing::PrintToString(c.bytes) << " in " << c.charset;
    EXPECT_TRUE(decoded.whole) << "in " << c.charset;
  }
}

// Text is converted a chunk at a time: characters of several bytes cut by a
// chunk's end, invalid bytes and converters that hold a letter back must
// all come out whole. Each case's bytes are one character.
inline void expect_long_texts_whole(std::span<const Decoding> cases) {
  constexpr std::size_t kLength = 1 << 16;
  for (const Decoding& c : cases) {
    Charset charset = charset_named(c.charset);
    std::string scratch;
    EXPECT_EQ(charset.to_utf8(repeat(c.bytes, kLength), scratch).text,
              repeat(c.utf8, kLength))
        << "in " << c.charset;
  }
}

// Only the start of a name is read: converting all of a long one cost
// several times its size in memory and time outside UTF-8. Each case's
// bytes are one character.
inline void expect_only_the_start_decoded(std::span<const Decoding> cases) {
  constexpr std::size_t kLength = 1 << 16;
  constexpr std::size_t kAskedFor = 51;
  for (const Decoding& c : cases) {
    Charset charset = charset_named(c.charset);
    std::string scratch;
    const std::string whole = repeat(c.utf8, kLength);
    const Charset::Decoded start =
        charset.to_utf8(repeat(c.bytes, kLength), scratch, kAskedFor);
    EXPECT_FALSE(start.whole) << "in " << c.charset;
    EXPECT_TRUE(whole.starts_with(start.text)) << "in " << c.charset;
    EXPECT_GE(start.text.size(), kAskedFor * c.utf8.size())
        << "in " << c.charset;
    EXPECT_LT(start.text.size(), whole.size() / 16) << "in " << c.charset;
    // A conversion left off early leaves no state behind.
    EXPECT_EQ(charset.to_utf8("bb", scratch, kAskedFor).text, "bb")
        << "in " << c.charset;
  }
}

}  // namespace quillora::testing
