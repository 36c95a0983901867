#include "conversation/menu_loop.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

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

// An answer as it is matched against the keys: upper-cased with the full
// Unicode mapping, and held in place, so that matching allocates nothing. It
// is empty, which matches no key, when the answer cannot equal any key.
class MatchingForm {
 public:
  explicit MatchingForm(const Answer& answer) {
    const std::string_view text = answer.text;
    if (answer.cut || text.size() > kLongestKeyBytes) return;
    // An upper case too long for the room is longer than every key.
    if (const auto upper = upper_case(text, chars_)) size_ = upper->size();
  }

  std::string_view text() const { return {chars_.data(), size_}; }

 private:
  std::array<char, longest_key()> chars_;
  std::size_t size_ = 0;
};

// The row of destination_table whose key is `key`, or nothing.
std::optional<std::size_t> find_destination(std::string_view key) {
  for (std::size_t row = 0; row < destination_table.size(); ++row) {
    if (destination_table[row].key == key) return row;
  }
  return std::nullopt;
}

// The room for a message kept whole: a name of up to about two hundred bytes
// with the longest pieces and figure.
constexpr std::size_t kMessageRoom = 256;

// The messages of the destinations chosen so far. A message depends only on
// the name, the weight and the destination, all fixed once the opening is
// over, so it is made the first time its destination is chosen and then said
// again as it is: a pass that repeats a destination does no arithmetic and
// copies one piece. The room is fixed whatever the name: a message is kept
// whole only when it fits in kMessageRoom bytes. For a longer name (it may
// run to hundreds of megabytes) only the figure's text is kept, and the
// pieces are said one by one; copying the name then costs far more than
// joining them would save.
class Messages {
 public:
  explicit Messages(const UserValues& user) : user_(user) {}
  Messages(const Messages&) = delete;
  Messages& operator=(const Messages&) = delete;

  // Says the message of destination_table[row]. A weight with no double
  // value is the failure stop, with nothing of the message written.
  void say(Console& console, std::size_t row);

 private:
  struct Made {
    FigureBuffer figure_buffer;
    std::string_view figure;  // the figure's text; empty until made
    std::array<char, kMessageRoom> whole;
    std::size_t whole_size = 0;  // 0 when the message is not kept whole
  };

  // Makes the figure of destination_table[row] and, when it fits, the whole
  // message.
  void make(Console& console, std::size_t row);

  const UserValues& user_;
  std::array<Made, destination_table.size()> made_;
};

void Messages::say(Console& console, std::size_t row) {
  Made& made = made_[row];
  if (made.figure.empty()) make(console, row);
  if (made.whole_size > 0) {
    console.say({std::string_view(made.whole.data(), made.whole_size)});
    return;
  }
  const Destination& destination = destination_table[row];
  console.say({destination.greeting, user_.name, destination.verb, made.figure,
               destination.closing});
}

void Messages::make(Console& console, std::size_t row) {
  const Destination& destination = destination_table[row];
  const std::optional<double> figure =
      planet_weight(user_.user_weight, destination.gravity);
  if (!figure) {
    console.stop("the weight " + quote(user_.user_weight.text) +
                 " is too large to compute a figure for " +
                 std::string(destination.planet));
  }
  Made& made = made_[row];
  made.figure = render_result(*figure, made.figure_buffer);

  const std::initializer_list<std::string_view> pieces = {
      destination.greeting, user_.name, destination.verb, made.figure,
      destination.closing};
  std::size_t size = 0;
  for (const std::string_view piece : pieces) size += piece.size();
  if (size > made.whole.size()) return;
  char* end = made.whole.data();
  for (const std::string_view piece : pieces) {
    end = std::ranges::copy(piece, end).out;
  }
  made.whole_size = size;
}

// The one message for a menu answer.
void answer_menu(Console& console, const UserValues& user, Messages& messages,
                 const MatchingForm& input) {
  if (const std::optional<std::size_t> row = find_destination(input.text())) {
    messages.say(console, *row);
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
  Messages messages(user);
  for (;;) {
    const MatchingForm user_input(console.ask(
        {menu_text}, "the menu question", {.keep_bytes = kLongestKeyBytes}));
    answer_menu(console, user, messages, user_input);

    const MatchingForm retest(console.ask({continue_question},
                                          "the continue question",
                                          {.keep_bytes = kLongestKeyBytes}));
    if (retest.text() == "C") continue;
    console.say({retest.text() == "E" ? "Thank you for using our software !!!"
                                      : "You are an Alien or what ??"});
    return;
  }
}

}  // namespace quillora
