#include "conversation/menu_loop.h"

#include <algorithm>
#include <optional>
#include <string>

#include "conversation/text.h"
#include "numbers/figures.h"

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

// Each character takes at most four bytes and upper-casing never removes
// one, so an answer of more bytes than this has more characters than any key
// and cannot match. Such answers are not upper-cased at all.
constexpr std::size_t kLongestKeyBytes = 4 * longest_key();

}  // namespace

std::optional<std::string> matching_form(const Answer& answer) {
  if (answer.cut || answer.text.size() > kLongestKeyBytes) return std::nullopt;
  return upper_case(answer.text);
}

const Destination* find_destination(std::string_view key) {
  for (const Destination& destination : destination_table) {
    if (destination.key == key) return &destination;
  }
  return nullptr;
}

namespace {

void say_figure(Console& console, const UserValues& user,
                const Destination& destination) {
  const std::optional<double> figure =
      planet_weight(user.user_weight, destination.gravity);
  if (!figure) {
    console.stop("the weight " + quote(user.user_weight.text) +
                 " is too large to compute a figure for " +
                 std::string(destination.planet));
  }
  FigureBuffer figure_text;
  console.say({destination.greeting, user.name, destination.verb,
               render_result(*figure, figure_text), destination.closing});
}

// The one message for a menu answer.
void answer_menu(Console& console, const UserValues& user,
                 const std::optional<std::string>& input) {
  const Destination* destination = input ? find_destination(*input) : nullptr;
  if (destination) {
    say_figure(console, user, *destination);
  } else if (input == "E") {
    console.say({"You think I'm a fool !!! ", user.user_weight.text,
                 " Kg you'r too heavy for Earth !!!\n"});
  } else if (input == "Q") {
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
  for (;;) {
    const std::optional<std::string> user_input = matching_form(
        console.ask({menu_text}, "the menu question", kLongestKeyBytes));
    answer_menu(console, user, user_input);

    const std::optional<std::string> retest = matching_form(console.ask(
        {continue_question}, "the continue question", kLongestKeyBytes));
    if (retest == "C") continue;
    console.say({retest == "E" ? "Thank you for using our software !!!"
                               : "You are an Alien or what ??"});
    return;
  }
}

}  // namespace quillora
