// The program's texts written out independently of the code, for tests that
// compare whole transcripts byte for byte. They repeat src/conversation's
// texts (menu_text, the destination table's lines) on purpose: an oracle
// built from the code's own constants would pass whatever those said.
#pragma once

#include <string>

namespace quillora::testing {

inline const std::string kBanner =
    " \n $$$$$$$$$$$$$$$$$$$ Welocome to Quillora $$$$$$$$$$$$$$$$$$$$ \n\n";
inline const std::string kNamePrompt = "Please enter your name !!! \n";

inline std::string weight_prompt(const std::string& name) {
  return "Hey , " + name +
         " , can you please tell me your weight in Kilograms ?? \n";
}

// The remark on a name of 2 to 50 characters, and on a longer one.
inline std::string nice(const std::string& name) {
  return name + " , that's a nice name !! \n\n";
}
inline const std::string kLongName = "Your name is pretty long !! \n\n";

// The echo of an accepted weight, in its canonical text.
inline std::string weight_echo(const std::string& text) {
  return "So you weigh " + text + "Kg , that's nice \n\n";
}

// Banner, name prompt, nice-name remark and weight prompt: all that is said
// before the weight is read.
inline std::string asked_weight(const std::string& name) {
  return kBanner + kNamePrompt + nice(name) + weight_prompt(name);
}

// Banner, name prompt, nice-name remark, weight prompt and echo.
inline std::string opening(const std::string& name, const std::string& text) {
  return asked_weight(name) + weight_echo(text);
}

inline const std::string kMenu =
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
inline const std::string kContinue =
    "To Test on different planets !! Please press (C) or To exit press (E) \n";
inline const std::string kThanks = "Thank you for using our software !!!\n";
inline const std::string kAlien = "You are an Alien or what ??\n";
inline const std::string kBlackHole =
    "Ohh no , I'm sorry you are sucked up by a 'BLACK HOLE' !!!!! \n\n";
inline const std::string kQuit =
    "Be carefull you may enconuter an Alien.............. bye....bye !!! \n\n";

inline std::string earth(const std::string& text) {
  return "You think I'm a fool !!! " + text +
         " Kg you'r too heavy for Earth !!!\n\n";
}

}  // namespace quillora::testing
