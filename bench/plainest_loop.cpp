// The yardstick of a scripted session: the dialogue as the plainest loop
// writes it, with Quillora's bytes for the sessions bench/session.sh runs
// (which compares them). It reads with read(2) into a 64 KiB block, finds
// line ends with memchr, keeps each answer in a std::string, upper-cases
// ASCII letters only, works out and writes each figure on every pass, and
// writes its output in one write(2) past 64 KiB and before every read. It
// knows no charset, no long answer, no ".0" of a whole figure and no failure
// report. Its texts are a copy of Quillora's on purpose: a yardstick that
// shared the program's code would move with it. It is never changed to meet
// a budget.
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kBlock = 64 * 1024;
char block[kBlock];
std::size_t next = 0, held = 0;  // the unread bytes are block[next, held)
std::string out;

void flush() {
  if (write(1, out.data(), out.size()) != std::ssize(out)) _exit(1);
  out.clear();
}

void say(std::string_view text) {
  out += text;
  if (out.size() > kBlock) flush();
}

void ask(std::string_view prompt, std::string& line) {
  say(prompt);
  line.clear();
  for (;;) {
    const char* from = block + next;
    if (const auto* end =
            static_cast<const char*>(std::memchr(from, '\n', held - next))) {
      line.append(from, end - from);
      next = static_cast<std::size_t>(end + 1 - block);
      return;
    }
    line.append(from, held - next);
    flush();
    const ssize_t got = read(0, block, kBlock);
    if (got <= 0) _exit(1);
    next = 0;
    held = static_cast<std::size_t>(got);
  }
}

void ask_upper(std::string_view prompt, std::string& line) {
  ask(prompt, line);
  for (char& c : line) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

struct Destination {
  std::string_view key;
  double gravity;
  std::string_view greeting, verb, closing;
};

constexpr Destination kDestinations[] = {
    {"M", 1.6, "Hey ", " , you weigh ", " luna on moon !!! \n\n"},
    {"ME", 3.7, "Hey ", " , you weigh ", " Kg on Mercury \n\n"},
    {"V", 8.87, "Hey ", " , you weigh ", " Kg on Venus \n\n"},
    {"MA", 3.7, " Hey ", " , you weigh ", " marshian on Mars !! \n\n"},
    {"J", 24.8, "Hey ", " , you weigh ", " Kg on Jupiter \n\n"},
    {"S", 10.4, "Hey ", " , you have ", " rings on Saturn !!! \n\n"},
    {"U", 8.9, " Hey ", " , you weigh ", " Kg on Uranus !!! \n\n"},
    {"N", 11.15, " Hey ", " , you weigh ", " Kg on Neptune !! \n\n"},
};

}  // namespace

int main() {
  say(" \n $$$$$$$$$$$$$$$$$$$ Welocome to Quillora $$$$$$$$$$$$$$$$$$$$ \n\n"
      "Please enter your name !!! \n");
  std::string name, weight_text, input, retest;
  ask("", name);
  if (name.size() < 2) {
    say(" Please enter a valid name !! \n\n");
  } else if (name.size() > 50) {
    say("Your name is pretty long !! \n\n");
  } else {
    say(name + " , that's a nice name !! \n\n");
  }
  ask("Hey , " + name +
          " , can you please tell me your weight in Kilograms ?? \n",
      weight_text);
  double weight = 0;
  std::from_chars(weight_text.data(), weight_text.data() + weight_text.size(),
                  weight);
  say("So you weigh " + weight_text + "Kg , that's nice \n\n");
  for (;;) {
    ask_upper(
        " Where on Universe do you like to find your weight ?\n\n"
        "        01. If (M)oon ----> press \"M\"\n"
        "        02. If (Me)rcury ----> press \"ME\"\n"
        "        03. If (V)enus ----> press \"V\"\n"
        "        04. If (E)arth ----> press \"E\"\n"
        "        05. If (Ma)rs -----> press \"MA\"\n"
        "        06. If (J)upiter -----> press \"J\"\n"
        "        07. If (S)aturn ----> press \"S\"\n"
        "        08. If (U)ranus ----> press \"U\"\n"
        "        09. If (N)eptune -----> press \"N\" \n"
        "        10. To (Q)uit ----> press \"Q\" \n \n ",
        input);
    const Destination* chosen = nullptr;
    for (const Destination& destination : kDestinations) {
      if (input == destination.key) {
        chosen = &destination;
        break;
      }
    }
    if (chosen != nullptr) {
      const double rest = std::fmod(weight, 9.8);
      const double quotient =
          std::round((weight - rest) / 9.8) - (rest < 0 ? 1 : 0);
      char figure[32];
      const auto written = std::to_chars(figure, figure + sizeof figure,
                                         quotient * chosen->gravity);
      say(chosen->greeting);
      say(name);
      say(chosen->verb);
      say({figure, written.ptr});
      say(chosen->closing);
    } else if (input == "E") {
      say("You think I'm a fool !!! " + weight_text +
          " Kg you'r too heavy for Earth !!!\n\n");
    } else if (input == "Q") {
      say("Be carefull you may enconuter an Alien.............. bye....bye "
          "!!! \n\n");
    } else {
      say("Ohh no , I'm sorry you are sucked up by a 'BLACK HOLE' !!!!! \n\n");
    }
    ask_upper(
        "To Test on different planets !! Please press (C) or To exit press "
        "(E) \n",
        retest);
    if (retest == "C") continue;
    say(retest == "E" ? "Thank you for using our software !!!\n"
                      : "You are an Alien or what ??\n");
    flush();
    return 0;
  }
}
