// The destination menu: pass after pass, the user picks the Moon, a planet,
// Earth or Quit, gets one message, and says whether to go on.
#pragma once

#include <array>
#include <string_view>

#include "console/console.h"
#include "opening.h"

namespace quillora {

// A menu answer that computes a figure, and the pieces of its message:
// greeting, name, verb, figure, closing.
struct Destination {
  std::string_view key;  // the upper-cased answer that selects it
  std::string_view planet;
  double gravity;  // the multiplier of the figure
  std::string_view greeting;
  std::string_view verb;
  std::string_view closing;
};

// The computing answers, in the order they are tested.
inline constexpr std::array<Destination, 8> destination_table{{
    {"M", "Moon", 1.6, "Hey ", " , you weigh ", " luna on moon !!! \n"},
    {"ME", "Mercury", 3.7, "Hey ", " , you weigh ", " Kg on Mercury \n"},
    {"V", "Venus", 8.87, "Hey ", " , you weigh ", " Kg on Venus \n"},
    {"MA", "Mars", 3.7, " Hey ", " , you weigh ", " marshian on Mars !! \n"},
    {"J", "Jupiter", 24.8, "Hey ", " , you weigh ", " Kg on Jupiter \n"},
    {"S", "Saturn", 10.4, "Hey ", " , you have ", " rings on Saturn !!! \n"},
    {"U", "Uranus", 8.9, " Hey ", " , you weigh ", " Kg on Uranus !!! \n"},
    {"N", "Neptune", 11.15, " Hey ", " , you weigh ", " Kg on Neptune !! \n"},
}};

// The menu question; the user types after its final space.
inline constexpr std::string_view menu_text =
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

inline constexpr std::string_view continue_question =
    "To Test on different planets !! Please press (C) or To exit press (E) \n";

// Runs menu passes through `console` until the continue answer is not C. A
// computing answer while the weight has no double value, or the end of
// input, is the failure stop.
void run_menu_loop(Console& console, const UserValues& user);

}  // namespace quillora
