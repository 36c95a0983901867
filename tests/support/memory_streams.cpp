/*
 * Runs the dialogue over strings: one converse wraps its input in a source, the other builds the
 * console and returns both sinks' text with the status.
 */
#include "support/memory_streams.h"

#include <algorithm>
#include <cstring>

#include "conversation/dialogue.h"

namespace quillora::testing {

IoResult StringSource::read(char* buffer, std::size_t size) {
  ++reads_;
  largest_request_ = std::max(largest_request_, size);
  // An error, like the end, comes only after all the input is delivered.
  if (offset_ == input_.size()) return {0, error_};
  // Ten bytes with a chunk of 4 arrive as 4, 4 and 2.
  const std::size_t count = std::min({size, chunk_, input_.size() - offset_});
  std::memcpy(buffer, input_.data() + offset_, count);
  offset_ += count;
  return {count, 0};
}

IoResult StringSink::write(const char* data, std::size_t size) {
  // Counted before the error check, so failed writes count too.
  ++writes_;
  if (error_ != 0) return {0, error_};
  text_.append(data, size);
  return {size, 0};
}

Transcript converse(const std::string& input, std::size_t chunk) {
  StringSource source(input, chunk);
  StringSink output;
  return converse(source, output);
}

Transcript converse(ByteSource& source, StringSink& output,
                    bool same_terminal) {
  StringSink errors;
  Charset utf8;
  Console console(source, output, errors, utf8, same_terminal);
  const int status = run_dialogue(console);
  return {output.text(), errors.text(), status};
}

}  // namespace quillora::testing
