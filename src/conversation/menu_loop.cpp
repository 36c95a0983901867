#include "menu_loop.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/report.h"
#include "console/sizes.h"
#include "numbers/figures.h"
#include "text.h"

namespace quillora {
namespace {

// The most characters a key has. Keys are ASCII, a byte per character; the
// other answers (E, Q, C) have one.
constexpr std::size_t longest_key() {
  std::size_t longest = 1;
  for (const Destination& destination : destination_table) {
    longest = std::max(longest, destination.key.size());
  }
  return longest;
}

// A character takes at most four bytes in the console's charset (GB18030 has
// four-byte characters), and upper-casing never removes one. So an answer of
// more bytes than this has more characters than any key and cannot match:
// only this many bytes of an answer are kept.
constexpr std::size_t kLongestKeyBytes =
    longest_character_bytes * longest_key();

// An answer as it is matched against the keys: upper-cased with the full
// Unicode mapping, and held in place, so that matching allocates nothing. It
// is empty, which matches no key, when the answer cannot equal any key.
class MatchingForm {
 public:
  explicit MatchingForm(const Charset::Decoded& answer) {
    if (!answer.whole) return;
    // An upper case too long for the room is longer than every key.
    if (const auto upper = upper_case(answer.text, chars_)) {
      size_ = upper->size();
    }
  }

  std::string_view text() const { return {chars_.data(), size_}; }

 private:
  std::array<char, longest_key()> chars_;
  std::size_t size_ = 0;
};

// The answer to a question that `prompt` asks, as it is matched against the
// keys: only its start is kept and decoded.
MatchingForm ask_for_key(Console& console, std::string_view prompt,
                         std::string_view question) {
  const Answer answer = console.ask({prompt}, question, kLongestKeyBytes);
  return MatchingForm(console.text(answer));
}

// The row of destination_table whose key is `key`, or nothing.
std::optional<std::size_t> find_destination(std::string_view key) {
  const auto* const found =
      std::ranges::find(destination_table, key, &Destination::key);
  if (found == destination_table.end()) return std::nullopt;
  return static_cast<std::size_t>(found - destination_table.begin());
}

// The text of each destination's figure, made the first time the destination
// is chosen: a figure depends only on the weight, which the opening fixed, so
// a run works each one out at most once. Working it out takes 1,077
// instructions (callgrind: the arithmetic 156, std::to_chars and the layout
// 921), more than the rest of a menu pass.
class FigureTexts {
 public:
  // The text of destination_table[row]'s figure for `weight`. A weight with
  // no double value is the failure stop, before any of the message is said.
  std::string_view of(Console& console, const Weight& weight, std::size_t row) {
    std::string& text = texts_[row];
    if (text.empty()) {
      const Destination& destination = destination_table[row];
      const std::optional<double> figure =
          planet_weight(weight, destination.gravity);
      if (!figure) {
        console.stop({"the weight ", quote(weight.text),
                      " is too large to compute a figure for ",
                      destination.planet});
      }
      text = render_result(*figure);
    }
    return text;
  }

 private:
  std::array<std::string, destination_table.size()> texts_;  // empty: not yet
};

// The one message for a menu answer.
void answer_menu(Console& console, const UserValues& user, FigureTexts& figures,
                 const MatchingForm& input) {
  if (const std::optional<std::size_t> row = find_destination(input.text())) {
    const Destination& destination = destination_table[*row];
    const std::string_view figure = figures.of(console, user.user_weight, *row);
    console.say({destination.greeting, user.name, destination.verb, figure,
                 destination.closing});
  } else if (input.text() == "E") {
    console.say({"You think I'm a fool !!! ", user.user_weight.text,
                 " Kg you'r too heavy for Earth !!!\n"});
  } else if (input.text() == "Q") {
    console.say(
        {"Be carefull you may enconuter an Alien.............. bye....bye "
         "!!! \n"});
  } else {
    console.say(
        {"Ohh no , I'm sorry you are sucked up by a 'BLACK HOLE' !!!!! \n"});
  }
}

}  // namespace

void run_menu_loop(Console& console, const UserValues& user) {
  FigureTexts figures;
  for (;;) {
    const MatchingForm user_input =
        ask_for_key(console, menu_text, "the menu question");
    answer_menu(console, user, figures, user_input);

    const MatchingForm retest =
        ask_for_key(console, continue_question, "the continue question");
    if (retest.text() == "C") continue;
    console.say({retest.text() == "E" ? "Thank you for using our software !!!"
                                      : "You are an Alien or what ??"});
    return;
  }
}

}  // namespace quillora
