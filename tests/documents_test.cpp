// What the README and the manual show of the program, held to the program
// itself: the README's example session is run on a terminal, the manual's
// is the same screen, and the usage line that both give is the one --help
// prints. A text changed in the code and not in the documents fails here,
// naming the document.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/pseudo_terminal.h"
#include "support/run_program.h"

namespace quillora {
namespace {

using namespace quillora::testing;

std::string read_source(const std::string& path) {
  std::ifstream file(std::string(QUILLORA_SOURCE_DIR) + "/" + path);
  return {std::istreambuf_iterator<char>(file),
          std::istreambuf_iterator<char>()};
}

std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The lines of the first fenced code block after the line `after` (the
// first in the file when `after` is empty); empty when there is none.
std::vector<std::string> fenced_block(const std::vector<std::string>& lines,
                                      const std::string& after = "") {
  std::vector<std::string> block;
  bool found = after.empty();
  bool inside = false;
  for (const std::string& line : lines) {
    if (!found) {
      found = line == after;
    } else if (line.starts_with("```")) {
      if (inside) return block;
      inside = true;
    } else if (inside) {
      block.push_back(line);
    }
  }
  return {};
}

// The line as the screen shows it when it ends in the mark of a typed
// answer ("70    <- typed"); nothing for any other line.
std::optional<std::string> typed_line(const std::string& line) {
  constexpr std::string_view kMark = "<- typed";
  if (!line.ends_with(kMark)) return std::nullopt;
  const std::string shown = line.substr(0, line.size() - kMark.size());
  return shown.substr(0, shown.find_last_not_of(' ') + 1);
}

// A line feed as a terminal shows it, after a carriage return.
std::string on_terminal(const std::string& text) {
  std::string shown;
  for (const char c : text) {
    if (c == '\n') shown += '\r';
    shown += c;
  }
  return shown;
}

// The lines of a manual page's section, after its heading.
std::vector<std::string> section(const std::vector<std::string>& page,
                                 const std::string& heading) {
  const auto start = std::ranges::find(page, heading);
  if (start == page.end()) return {};
  return {start + 1, std::find_if(start + 1, page.end(), [](const auto& line) {
            return line.starts_with(".SH");
          })};
}

// The text of one line of roff, as far as the synopsis writes it: a font
// macro or plain text, with \- for a hyphen. Nothing for any other markup,
// so that the test is not fooled by what it does not know.
std::optional<std::string> plain_text(const std::string& line) {
  std::string words = line;
  bool alternate = false;  // arguments joined without spaces, as .RB does
  if (line.starts_with('.')) {
    const std::string macro = line.substr(0, line.find(' '));
    if (macro != ".B" && macro != ".RB" && macro != ".BR") return std::nullopt;
    alternate = macro != ".B";
    words = line.substr(std::min(line.size(), macro.size() + 1));
  }
  std::string text;
  bool quoted = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const char c = words[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (c == '\\') {
      if (i + 1 == words.size() || words[i + 1] != '-') return std::nullopt;
      text += '-';
      ++i;
    } else if (c != ' ' || quoted || !alternate) {
      text += c;
    }
  }
  return text;
}

TEST(Documents, TheReadmeExampleIsWhatATerminalShows) {
  const std::vector<std::string> example =
      fenced_block(split_lines(read_source("README.md")));
  ASSERT_FALSE(example.empty()) << "README.md has no example session";
#if !QUILLORA_HAVE_FORKPTY
  GTEST_SKIP() << "needs forkpty from <pty.h> to run the program on a "
                  "pseudo-terminal";
#endif
  PseudoTerminal terminal(TerminalMode::kEcho);
  std::string expected;
  for (const std::string& line : example) {
    const std::optional<std::string> shown = typed_line(line);
    if (!shown) {
      expected += line + "\n";
      continue;
    }
    // The answer is what follows the prompt's spaces on the marked line.
    const std::size_t answer_at =
        std::min(shown->find_first_not_of(' '), shown->size());
    expected += shown->substr(0, answer_at);
    ASSERT_TRUE(terminal.shows(on_terminal(expected)))
        << "README.md's example, up to the answer " << *shown
        << ", differs from the screen:\n"
        << terminal.screen();
    terminal.type(shown->substr(answer_at) + "\n");
    expected += shown->substr(answer_at) + "\n";
  }
  EXPECT_EQ(terminal.exit_status(), 0);
  EXPECT_EQ(terminal.screen(), on_terminal(expected))
      << "README.md's example differs from the screen";
}

// The manual's example session is the README's screen, so it is the
// program's too.
TEST(Documents, TheManualShowsTheReadmeExample) {
  std::vector<std::string> screen;
  for (const std::string& line :
       fenced_block(split_lines(read_source("README.md")))) {
    screen.push_back(typed_line(line).value_or(line));
  }
  const std::vector<std::string> page =
      split_lines(read_source("doc/quillora.1"));
  const auto start = std::ranges::find(page, "$ quillora");
  ASSERT_NE(start, page.end()) << "doc/quillora.1 has no example session";
  const std::vector<std::string> session(start + 1,
                                         std::find(start, page.end(), ".EE"));
  EXPECT_EQ(session, screen) << "doc/quillora.1's example session";
}

TEST(Documents, GiveTheUsageLineOfHelp) {
  ProgramSetup help;
  help.arguments = {"--help"};
  const std::string output = run_program("", help).output;
  const std::string usage = output.substr(0, output.find('\n'));
  ASSERT_TRUE(usage.starts_with("Usage: ")) << usage;

  const std::vector<std::string> readme_usage =
      fenced_block(split_lines(read_source("README.md")), "## Usage");
  std::string manual_synopsis;
  for (const std::string& line :
       section(split_lines(read_source("doc/quillora.1")), ".SH SYNOPSIS")) {
    const std::optional<std::string> text = plain_text(line);
    ASSERT_TRUE(text) << "doc/quillora.1's SYNOPSIS has markup that this "
                         "test does not read: "
                      << line;
    manual_synopsis += (manual_synopsis.empty() ? "" : " ") + *text;
  }
  const struct {
    std::string document;
    std::string synopsis;
  } documents[] = {
      {"README.md, the block under ## Usage",
       readme_usage.empty() ? "" : readme_usage.front()},
      {"doc/quillora.1, SYNOPSIS", manual_synopsis},
  };
  for (const auto& d : documents) {
    EXPECT_EQ("Usage: " + d.synopsis, usage) << "in " << d.document;
  }
}

}  // namespace
}  // namespace quillora
