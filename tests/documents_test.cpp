// What the README and the manual show of the program, held to the program
// itself: the README's example session is run on a terminal, the manual's
// is the same screen, every row of the README's table of answers is run;
// the usage line, the options and the exit statuses that both give are those
// --help gives; and the manual that the build writes carries the version
// that --version prints. A text changed in the code and not in the
// documents, or a figure changed in the README and not in the code, fails
// here, naming the document.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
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

// The texts between backticks in a line of Markdown, in order.
std::vector<std::string> code_spans(std::string_view text) {
  std::vector<std::string> spans;
  for (std::size_t open = text.find('`'); open != std::string_view::npos;) {
    const std::size_t close = text.find('`', open + 1);
    if (close == std::string_view::npos) break;
    spans.emplace_back(text.substr(open + 1, close - open - 1));
    open = text.find('`', close + 1);
  }
  return spans;
}

// The cells of a Markdown table's row, "| a | b |", as written between the
// bars.
std::vector<std::string> table_cells(std::string_view row) {
  std::vector<std::string> cells;
  if (!row.starts_with('|') || !row.ends_with('|')) return cells;
  row = row.substr(1, row.size() - 2);
  for (std::size_t bar; (bar = row.find('|')) != std::string_view::npos;) {
    cells.emplace_back(row.substr(0, bar));
    row.remove_prefix(bar + 1);
  }
  cells.emplace_back(row);
  return cells;
}

// The rows of the first table after the line `after`, without its heading
// and the line under it.
std::vector<std::string> table_rows(const std::vector<std::string>& lines,
                                    const std::string& after) {
  auto row = std::ranges::find(lines, after);
  row = std::find_if(row, lines.end(), [](const std::string& line) {
    return line.starts_with('|');
  });
  std::vector<std::string> rows;
  for (; row != lines.end() && row->starts_with('|'); ++row) {
    rows.push_back(*row);
  }
  if (rows.size() < 2) return {};
  rows.erase(rows.begin(), rows.begin() + 2);
  return rows;
}

// The exit status that a cell names, "status 1, and ...".
std::optional<int> named_status(std::string_view cell) {
  constexpr std::string_view kWord = "status ";
  const std::size_t at = cell.find(kWord);
  if (at == std::string_view::npos) return std::nullopt;
  const char* first = cell.data() + at + kWord.size();
  int status = 0;
  if (std::from_chars(first, cell.data() + cell.size(), status).ec !=
      std::errc()) {
    return std::nullopt;
  }
  return status;
}

// The first of `words` that `text` lacks, each looked for after the one
// before it; nothing when it has them all in that order.
std::optional<std::string> first_missing(
    const std::string& text, const std::vector<std::string>& words) {
  std::size_t from = 0;
  for (const std::string& word : words) {
    const std::size_t at = text.find(word, from);
    if (at == std::string::npos) return word;
    from = at + word.size();
  }
  return std::nullopt;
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

// Each row of the table under "## What each answer gets" is a run: the
// answers after the name, what standard output then shows, in order, and
// the exit status with what standard error shows (nothing, when the cell
// quotes nothing). Text between backticks is exact; the rest is the
// README's explanation and is not read.
TEST(Documents, TheReadmeAnswersAreWhatTheProgramSays) {
  const std::vector<std::string> rows = table_rows(
      split_lines(read_source("README.md")), "## What each answer gets");
  ASSERT_FALSE(rows.empty())
      << "README.md has no table under ## What each answer gets";
  for (const std::string& row : rows) {
    const std::vector<std::string> cells = table_cells(row);
    ASSERT_EQ(cells.size(), 3U) << "README.md's row has not 3 cells: " << row;
    const std::vector<std::string> answers = code_spans(cells[0]);
    const std::optional<int> status = named_status(cells[2]);
    ASSERT_FALSE(answers.empty()) << "README.md's row types nothing: " << row;
    ASSERT_TRUE(status) << "README.md's row names no status: " << row;

    std::string input = "Lena\n";
    for (const std::string& answer : answers) input += answer + "\n";
    const ProgramRun run = run_program(input);
    EXPECT_EQ(run.status, *status) << "README.md: " << row;
    EXPECT_EQ(first_missing(run.output, code_spans(cells[1])), std::nullopt)
        << "README.md: " << row << "\nstandard output:\n"
        << run.output;
    const std::vector<std::string> errors = code_spans(cells[2]);
    if (errors.empty()) {
      EXPECT_EQ(run.errors, "") << "README.md: " << row;
    } else {
      EXPECT_EQ(first_missing(run.errors, errors), std::nullopt)
          << "README.md: " << row << "\nstandard error:\n"
          << run.errors;
    }
  }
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
  const auto start = std::ranges::find(page, "\\*[prompt]quillora");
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

// The words of a text, split at white space and at the punctuation that
// follows a word in a sentence.
std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : std::string(text) + " ") {
    if (c == ' ' || c == '\n' || c == ',' || c == ';' || c == ':' || c == '(' ||
        c == ')') {
      while (word.ends_with('.')) word.pop_back();
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

// The paragraph of `text` that starts at `start`, up to an empty line.
std::string paragraph_from(const std::string& text, const std::string& start) {
  const std::size_t at = text.find(start);
  if (at == std::string::npos) return "";
  return text.substr(at, text.find("\n\n", at) - at);
}

// The statuses that an "Exit status: 0 when ...; 1 after ...; 2 for ..."
// sentence names: the number that opens it and each that opens a part after
// a semicolon.
std::vector<int> statuses_named(const std::string& paragraph) {
  std::vector<int> statuses;
  std::size_t from = paragraph.find(':');
  while (from != std::string::npos) {
    const std::size_t digit = paragraph.find_first_not_of(" \n", from + 1);
    int status = 0;
    if (digit != std::string::npos &&
        std::from_chars(paragraph.data() + digit,
                        paragraph.data() + paragraph.size(), status)
                .ec == std::errc()) {
      statuses.push_back(status);
    }
    from = paragraph.find(';', from + 1);
  }
  return statuses;
}

std::string help_text() {
  ProgramSetup help;
  help.arguments = {"--help"};
  return run_program("", help).output;
}

// The README's section under `heading`, up to the next one.
std::string readme_section(const std::string& heading) {
  const std::string readme = read_source("README.md");
  const std::size_t at = readme.find("\n" + heading + "\n");
  if (at == std::string::npos) return "";
  return readme.substr(at, readme.find("\n## ", at + 1) - at);
}

// Every exit status is said alike by --help, the README's usage and the
// manual's EXIT STATUS, whose entries are ".TP" then ".B N".
TEST(Documents, NameTheExitStatusesOfHelp) {
  const std::vector<int> help =
      statuses_named(paragraph_from(help_text(), "Exit status:"));
  ASSERT_FALSE(help.empty()) << "--help names no exit status:\n" << help_text();
  std::vector<int> manual;
  const std::vector<std::string> page =
      section(split_lines(read_source("doc/quillora.1")), ".SH EXIT STATUS");
  for (std::size_t i = 0; i + 1 < page.size(); ++i) {
    int status = 0;
    const std::string& entry = page[i + 1];
    if (page[i] == ".TP" && entry.starts_with(".B ") &&
        std::from_chars(entry.data() + 3, entry.data() + entry.size(), status)
                .ec == std::errc()) {
      manual.push_back(status);
    }
  }
  const struct {
    std::string document;
    std::vector<int> statuses;
  } documents[] = {
      {"README.md, under ## Usage",
       statuses_named(
           paragraph_from(readme_section("## Usage"), "Exit status:"))},
      {"doc/quillora.1, EXIT STATUS", manual},
  };
  for (const auto& d : documents) {
    EXPECT_EQ(d.statuses, help) << "in " << d.document;
  }
}

// Every option is named alike by --help, the README's usage (between
// backticks) and the manual's OPTIONS (its tags, as the POSIX page gives
// them).
TEST(Documents, NameTheOptionsOfHelp) {
  const std::string help = help_text();
  std::vector<std::string> in_help;
  for (const std::string& line :
       split_lines(paragraph_from(help, "Options:"))) {
    for (const std::string& word : words_of(line)) {
      if (word.starts_with('-')) in_help.push_back(word);
    }
  }
  ASSERT_FALSE(in_help.empty()) << "--help names no option:\n" << help;

  std::vector<std::string> in_manual;
  const std::vector<std::string> page =
      section(split_lines(read_source("doc/quillora.1")), ".SH OPTIONS");
  for (auto line = page.begin(); line != page.end(); ++line) {
    if (*line != ".TP" || line + 1 == page.end()) continue;
    // A tag that differs on Windows: the POSIX page's is the second line.
    const std::string windows = R"(.if \n[windows] )";
    const std::string posix = R"(.if !\n[windows] )";
    std::string tag = *(line + 1);
    if (tag.starts_with(windows) && line + 2 != page.end()) {
      tag = *(line + 2);
    }
    if (tag.starts_with(posix)) tag = tag.substr(posix.size());
    const std::optional<std::string> text = plain_text(tag);
    ASSERT_TRUE(text) << "doc/quillora.1's OPTIONS has a tag that this test "
                         "does not read: "
                      << tag;
    for (const std::string& option : words_of(*text)) {
      in_manual.push_back(option);
    }
  }
  const std::vector<std::string> readme =
      code_spans(readme_section("## Usage"));
  const std::vector<std::string> help_words = words_of(help);

  for (const std::string& option : in_help) {
    EXPECT_NE(std::ranges::find(in_manual, option), in_manual.end())
        << "doc/quillora.1's OPTIONS lacks " << option;
  }
  for (const std::string& option : in_manual) {
    EXPECT_NE(std::ranges::find(readme, option), readme.end())
        << "README.md's ## Usage lacks `" << option << "`";
    EXPECT_NE(std::ranges::find(help_words, option), help_words.end())
        << "--help lacks " << option;
  }
}

// The manual that the build installs is doc/quillora.1 with the version that
// --version gives and a date in its heading.
TEST(Documents, TheBuiltManualCarriesTheProgramsVersion) {
  ProgramSetup version;
  version.arguments = {"--version"};
  const std::string output = run_program("", version).output;
  const std::string first = output.substr(0, output.find('\n'));
  ASSERT_TRUE(first.starts_with("quillora ")) << first;
  const std::string number = first.substr(std::string("quillora ").size());

  std::ifstream file(QUILLORA_BUILT_MANUAL);
  const std::string built{std::istreambuf_iterator<char>(file),
                          std::istreambuf_iterator<char>()};
  const std::vector<std::string> page = split_lines(built);
  const std::vector<std::string> source =
      split_lines(read_source("doc/quillora.1"));
  ASSERT_EQ(page.size(), source.size()) << QUILLORA_BUILT_MANUAL;
  for (std::size_t i = 0; i < page.size(); ++i) {
    if (!source[i].starts_with(".TH ")) {
      EXPECT_EQ(page[i], source[i]) << "line " << i + 1;
      continue;
    }
    const std::string start = ".TH QUILLORA 1 ";
    const std::string end = " \"Quillora " + number + R"(" "User Commands")";
    const std::string& heading = page[i];
    EXPECT_TRUE(heading.starts_with(start) && heading.ends_with(end) &&
                heading.size() == start.size() + 10 + end.size())
        << "the built manual's heading is not " << start << "YYYY-MM-DD" << end
        << ": " << heading;
  }
}

}  // namespace
}  // namespace quillora
