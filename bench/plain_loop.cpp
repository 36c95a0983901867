// A yardstick for a scripted session: the dialogue as the plainest C++ writes
// it, with iostreams, std::getline and a table of destinations, and the same
// bytes as Quillora's for the sessions that bench/session.sh runs (ASCII
// answers, weights of a few digits). It shows no prompt before a read waits,
// as cin is not tied to cout, and knows no charset, no long answer and no
// failure report: it is the cost of the texts alone.
#include <array>
#include <charconv>
#include <cmath>
#include <iostream>
#include <string>
#include <string_view>

namespace {

// The views point at string literals, which live as long as the program, so copying or pointing at
// an entry is cheap and never dangles.
struct Destination {
  std::string_view key;
  double gravity;
  std::string_view greeting;
  std::string_view verb;
  // Ends in one newline; main writes a second after it to leave the blank line.
  std::string_view closing;
};

// Keys are compared whole, so "M" does not catch "ME" and the order of the entries does not affect
// the match. E and Q have no entry because main answers them without a figure.
constexpr std::array<Destination, 8> kDestinations{{
    {"M", 1.6, "Hey ", " , you weigh ", " luna on moon !!! \n"},
    {"ME", 3.7, "Hey ", " , you weigh ", " Kg on Mercury \n"},
    {"V", 8.87, "Hey ", " , you weigh ", " Kg on Venus \n"},
    {"MA", 3.7, " Hey ", " , you weigh ", " marshian on Mars !! \n"},
    {"J", 24.8, "Hey ", " , you weigh ", " Kg on Jupiter \n"},
    {"S", 10.4, "Hey ", " , you have ", " rings on Saturn !!! \n"},
    {"U", 8.9, " Hey ", " , you weigh ", " Kg on Uranus !!! \n"},
    {"N", 11.15, " Hey ", " , you weigh ", " Kg on Neptune !! \n"},
}};

// Ends in a space with no newline, so the answer follows on the same line.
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

// Works on its own copy, so the caller's line keeps its case. Bytes outside a to z pass through
// unchanged: "mE" gives "ME".
std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string figure_text(double figure) {
  std::array<char, 32> text;
  const auto end =
      std::to_chars(text.data(), text.data() + text.size(), figure);
  return {text.data(), end.ptr};
}

bool ask(std::string_view prompt, std::string& answer) {
  std::cout << prompt;
  // False only when input ends before any character is read; a last line without its newline still
  // counts as an answer.
  return static_cast<bool>(std::getline(std::cin, answer));
}

}  // namespace

int main() {
  // Has to precede all input and output on the standard streams to take effect reliably.
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  std::cout << " \n $$$$$$$$$$$$$$$$$$$ Welocome to Quillora "
               "$$$$$$$$$$$$$$$$$$$$ \n\n";
  std::string name;
  if (!ask("Please enter your name !!! \n", name)) return 1;
  std::size_t length = 0;
  // Counts UTF-8 characters rather than bytes by skipping continuation bytes (10xxxxxx): a
  // two-byte letter such as "é" adds 1.
  for (const char c : name) length += (c & 0xc0) != 0x80 ? 1 : 0;
  // The length only picks the remark; the dialogue goes on with the name whichever is shown.
  if (length < 2) {
    std::cout << " Please enter a valid name !! \n\n";
  } else if (length > 50) {
    std::cout << "Your name is pretty long !! \n\n";
  } else {
    std::cout << name << " , that's a nice name !! \n\n";
  }
  std::string line;
  if (!ask("Hey , " + name +
               " , can you please tell me your weight in Kilograms ?? \n",
           line)) {
    return 1;
  }
  // Reads the leading whole number and ignores what follows it, so "70.5" gives 70. The line must
  // start with a number that fits, or std::stoll throws.
  const long long weight = std::stoll(line);
  std::cout << "So you weigh " << weight << "Kg , that's nice \n\n";
  for (;;) {
    if (!ask(kMenu, line)) return 1;
    const std::string input = upper(line);
    const Destination* chosen = nullptr;
    for (const Destination& destination : kDestinations) {
      if (input == destination.key) {
        chosen = &destination;
        break;
      }
    }
    if (chosen != nullptr) {
      // Rounds down before multiplying: 70 / 9.8 is about 7.14, so 7 * 24.8 gives 173.6 on
      // Jupiter.
      const double figure =
          std::floor(static_cast<double>(weight) / 9.8) * chosen->gravity;
      std::cout << chosen->greeting << name << chosen->verb
                << figure_text(figure) << chosen->closing << '\n';
    } else if (input == "E") {
      std::cout << "You think I'm a fool !!! " << weight
                << " Kg you'r too heavy for Earth !!!\n\n";
    } else if (input == "Q") {
      std::cout << "Be carefull you may enconuter an Alien.............. "
                   "bye....bye !!! \n\n";
    } else {
      std::cout << "Ohh no , I'm sorry you are sucked up by a 'BLACK HOLE' "
                   "!!!!! \n\n";
    }
    // Asked after every menu answer, Q included. E, which meant Earth in the menu, means exit
    // here.
    if (!ask("To Test on different planets !! Please press (C) or To exit "
             "press (E) \n",
             line)) {
      return 1;
    }
    const std::string retest = upper(line);
    // Another pass keeps the name and weight and asks only for a destination.
    if (retest == "C") continue;
    std::cout << (retest == "E" ? "Thank you for using our software !!!\n"
                                : "You are an Alien or what ??\n");
    return 0;
  }
}
