#include "opening.h"

#include <optional>
#include <utility>

#include "console/report.h"
#include "text.h"

namespace quillora {
namespace {

constexpr std::string_view kBanner =
    " \n $$$$$$$$$$$$$$$$$$$ Welocome to Quillora $$$$$$$$$$$$$$$$$$$$ \n";

// The longest name that is not long: past it, the count makes no difference,
// so a name of millions of characters is not counted to its end.
constexpr std::size_t kLongestNiceName = 50;

// The one remark on a name, by its length in characters.
void remark_on_name(Console& console, const Answer& name) {
  const std::size_t length = count_characters(
      console.text(name, kLongestNiceName + 1).text, kLongestNiceName + 1);
  if (length < 2) {
    console.say({" Please enter a valid name !! \n"});
  } else if (length > kLongestNiceName) {
    console.say({"Your name is pretty long !! \n"});
  } else {
    console.say({name.bytes, " , that's a nice name !! \n"});
  }
}

// How many characters of a weight answer are decoded before any more: most
// answers that are no whole number show it within them.
constexpr std::size_t kWeightStart = 64;

// The weight that `answer` gives, or nothing. An answer whose start already
// shows that it is no whole number is refused without decoding the rest: in
// a charset other than UTF-8 all of a long answer would cost several times
// its size.
std::optional<Weight> read_weight_answer(Console& console,
                                         const Answer& answer) {
  const Charset::Decoded start = console.text(answer, kWeightStart);
  if (!start.whole && !may_begin_weight(start.text)) return std::nullopt;
  return read_weight(console.text(answer).text);
}

}  // namespace

UserValues run_opening(Console& console) {
  console.say({kBanner});

  const Answer name =
      console.ask({"Please enter your name !!! \n"}, "the name question");
  remark_on_name(console, name);
  UserValues user{.name = std::string(name.bytes), .user_weight = {}};

  const Answer weight =
      console.ask({"Hey , ", user.name,
                   " , can you please tell me your weight in Kilograms ?? \n"},
                  "the weight question");
  std::optional<Weight> user_weight = read_weight_answer(console, weight);
  if (!user_weight) {
    console.stop({"the weight must be a whole number of kilograms, not ",
                  quote(weight.bytes)});
  }
  user.user_weight = std::move(*user_weight);

  console.say({"So you weigh ", user.user_weight.text, "Kg , that's nice \n"});
  return user;
}

}  // namespace quillora
