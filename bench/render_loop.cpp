// A yardstick for the menu passes: a hand-written loop that does a pass's
// work every time. It upper-cases the menu answer, matches it against the
// keys, works out the figure (the floor division by 9.8 and the product with
// the destination's gravity) and renders it with std::to_chars, on every
// pass. Like Quillora it reads and writes in 64 KiB blocks.
//
// It writes Quillora's bytes for answers that are ASCII, a name of 2 to 50
// ASCII characters and a weight of plain digits whose figures lie between
// 1e-4 and 1e16, as in the benchmark's sessions; it leaves out the rest of
// Quillora's rules (Unicode, line ends other than LF, the failure stop).
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace {

struct Destination {
  std::string_view key;
  double gravity;
  std::string_view greeting;
  std::string_view verb;
  std::string_view closing;
};

constexpr Destination kDestinations[] = {
    {"M", 1.6, "Hey ", " , you weigh ", " luna on moon !!! \n"},
    {"ME", 3.7, "Hey ", " , you weigh ", " Kg on Mercury \n"},
    {"V", 8.87, "Hey ", " , you weigh ", " Kg on Venus \n"},
    {"MA", 3.7, " Hey ", " , you weigh ", " marshian on Mars !! \n"},
    {"J", 24.8, "Hey ", " , you weigh ", " Kg on Jupiter \n"},
    {"S", 10.4, "Hey ", " , you have ", " rings on Saturn !!! \n"},
    {"U", 8.9, " Hey ", " , you weigh ", " Kg on Uranus !!! \n"},
    {"N", 11.15, " Hey ", " , you weigh ", " Kg on Neptune !! \n"},
};

constexpr std::string_view kMenu =
    " Where on Universe do you like to find your weight ?\n"
    "\n"
    "        01. If (M)oon ----> press \"M\"\n"
    "        02. If (Me)rcury ----> press \"ME\"\n"
    "        03. If (V)enus ----> press \"V\"\n"
    "        04. If (E)arth ----> press \"E\"\n"
    "        05. If (Ma)rs -----> press \"MA\"\n"
    "        06. If (J)upiter -----> press \"J\"\n"
    "        07. If (S)aturn ----> press \"S\"\n"
    "        08. If (U)ranus ----> press \"U\"\n"
    "        09. If (N)eptune -----> press \"N\" \n"
    "        10. To (Q)uit ----> press \"Q\" \n"
    " \n"
    " ";
constexpr std::string_view kContinue =
    "To Test on different planets !! Please press (C) or To exit press (E) \n";

char out[64 * 1024];
std::size_t used = 0;

void flush() {
  if (used > 0 && write(1, out, used) < 0) _exit(1);
  used = 0;
}

void put(std::string_view text) {
  if (used + text.size() > sizeof out) flush();
  if (text.size() > sizeof out) {
    if (write(1, text.data(), text.size()) < 0) _exit(1);
    return;
  }
  std::memcpy(out + used, text.data(), text.size());
  used += text.size();
}

// The floor division of x by 9.8, exact for whole numbers below 2^53.
double floor_quotient(double x) {
  const double remainder = std::fmod(x, 9.8);
  double t = (x - remainder) / 9.8;
  if (remainder < 0) t -= 1;
  if (t == 0) return 0.0;
  double q = std::floor(t);
  if (t - q > 0.5) q += 1;
  return q;
}

// The shortest text of a figure, with ".0" after a whole number.
std::string_view render(double figure, char (&buffer)[32]) {
  char* end = std::to_chars(buffer, buffer + sizeof buffer - 2, figure).ptr;
  if (std::string_view(buffer, end).find_first_of(".e") ==
      std::string_view::npos) {
    *end++ = '.';
    *end++ = '0';
  }
  return {buffer, static_cast<std::size_t>(end - buffer)};
}

// The answer upper-cased into `buffer`, or empty when it is too long to be a
// key (no key has more than two characters).
std::string_view upper(std::string_view answer, char (&buffer)[2]) {
  if (answer.size() > sizeof buffer) return {};
  for (std::size_t i = 0; i < answer.size(); ++i) {
    const char c = answer[i];
    buffer[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return {buffer, answer.size()};
}

enum class Question { kName, kWeight, kMenu, kContinue, kDone };

class Dialogue {
 public:
  Dialogue() {
    put(" \n $$$$$$$$$$$$$$$$$$$ Welocome to Quillora $$$$$$$$$$$$$$$$$$$$ "
        "\n\n");
    put("Please enter your name !!! \n");
  }

  bool done() const { return question_ == Question::kDone; }

  void answer(std::string_view line) {
    switch (question_) {
      case Question::kName:
        name_ = line;
        put(name_);
        put(" , that's a nice name !! \n\n");
        put("Hey , ");
        put(name_);
        put(" , can you please tell me your weight in Kilograms ?? \n");
        question_ = Question::kWeight;
        break;
      case Question::kWeight:
        weight_text_ = line;
        weight_ = std::stod(weight_text_);
        put("So you weigh ");
        put(line);
        put("Kg , that's nice \n\n");
        put(kMenu);
        question_ = Question::kMenu;
        break;
      case Question::kMenu:
        menu(line);
        put(kContinue);
        question_ = Question::kContinue;
        break;
      case Question::kContinue: {
        char buffer[2];
        const std::string_view retest = upper(line, buffer);
        if (retest == "C") {
          put(kMenu);
          question_ = Question::kMenu;
          break;
        }
        put(retest == "E" ? "Thank you for using our software !!!\n"
                          : "You are an Alien or what ??\n");
        question_ = Question::kDone;
        break;
      }
      case Question::kDone:
        break;
    }
  }

 private:
  void menu(std::string_view line) {
    char buffer[2];
    const std::string_view input = upper(line, buffer);
    for (const Destination& destination : kDestinations) {
      if (input != destination.key) continue;
      char figure[32];
      put(destination.greeting);
      put(name_);
      put(destination.verb);
      put(render(floor_quotient(weight_) * destination.gravity, figure));
      put(destination.closing);
      put("\n");
      return;
    }
    if (input == "E") {
      put("You think I'm a fool !!! ");
      put(weight_text_);
      put(" Kg you'r too heavy for Earth !!!\n\n");
      return;
    }
    put(input == "Q"
            ? "Be carefull you may enconuter an Alien.............. "
              "bye....bye !!! \n\n"
            : "Ohh no , I'm sorry you are sucked up by a 'BLACK HOLE' !!!!! "
              "\n\n");
  }

  Question question_ = Question::kName;
  std::string name_;
  std::string weight_text_;
  double weight_ = 0;
};

}  // namespace

int main() {
  static char in[64 * 1024];
  std::string partial;  // a line begun in an earlier block
  Dialogue dialogue;
  for (ssize_t got; !dialogue.done() && (got = read(0, in, sizeof in)) > 0;) {
    const char* begin = in;
    const char* const end = in + got;
    while (const void* found = std::memchr(begin, '\n', end - begin)) {
      const char* const line_end = static_cast<const char*>(found);
      if (partial.empty()) {
        dialogue.answer({begin, static_cast<std::size_t>(line_end - begin)});
      } else {
        partial.append(begin, line_end);
        dialogue.answer(partial);
        partial.clear();
      }
      begin = line_end + 1;
    }
    partial.append(begin, end);
  }
  // Input that ends inside a line gives that part as the answer.
  if (!partial.empty() && !dialogue.done()) dialogue.answer(partial);
  flush();
  return 0;
}
