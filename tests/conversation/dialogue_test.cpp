/*
 * Runs whole conversations from typed input to exit status and compares what was said, what was
 * reported and how the run ended. The answers given to converse follow the order of the questions:
 * a name, a weight, then a menu choice and a continue answer for each pass. The expected output is
 * joined from the same steps in the same order, so adding or dropping one answer moves every later
 * answer to a different question. Conversations that reach an ordinary goodbye end with status 0,
 * while a refused weight or a figure that cannot be computed ends with status 1 and one line in
 * errors.
 */
#include "conversation/dialogue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "conversation/menu_loop.h"
#include "numbers/figures.h"
#include "numbers/weight.h"
#include "support/memory_streams.h"
#include "support/repeat.h"
#include "support/same_bytes.h"
#include "support/transcript.h"

namespace quillora {
namespace {

using namespace quillora::testing;

TEST(Dialogue, LenaWeighs70OnJupiterThenLeaves) {
  // The j answers the menu and the e answers the continue question, where it means leaving; the
  // same e given at the menu would choose Earth.
  const Transcript run = converse("Lena\n70\nj\ne\n");
  EXPECT_EQ(run.output, opening("Lena", "70") + kMenu +
                            "Hey Lena , you weigh 173.6 Kg on Jupiter \n\n" +
                            kContinue + kThanks);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.status, 0);
}

// Menu keys match in either case but only as the whole answer: a space before or after, or a
// longer word such as mars, falls to the black hole. U+017F is a long s whose upper case is a
// plain S, so it reaches Saturn. The long figures are what the double products give for 70, so
// 11.2 in place of 11.200000000000001 would not match. Choosing q says its message and still leads
// to the continue question.
TEST(Dialogue, EveryMenuAnswerGetsItsMessage) {
  const struct {
    std::string answer;
    std::string message;
  } cases[] = {
      {"m", "Hey Lena , you weigh 11.200000000000001 luna on moon !!! \n\n"},
      {"ME", "Hey Lena , you weigh 25.900000000000002 Kg on Mercury \n\n"},
      {"mE", "Hey Lena , you weigh 25.900000000000002 Kg on Mercury \n\n"},
      {"v", "Hey Lena , you weigh 62.089999999999996 Kg on Venus \n\n"},
      {"ma",
       " Hey Lena , you weigh 25.900000000000002 marshian on Mars !! \n\n"},
      {"J", "Hey Lena , you weigh 173.6 Kg on Jupiter \n\n"},
      {"s", "Hey Lena , you have 72.8 rings on Saturn !!! \n\n"},
      {"\u017f", "Hey Lena , you have 72.8 rings on Saturn !!! \n\n"},
      {"u", " Hey Lena , you weigh 62.300000000000004 Kg on Uranus !!! \n\n"},
      {"n", " Hey Lena , you weigh 78.05 Kg on Neptune !! \n\n"},
      {"e", earth("70")},
      {"q", kQuit},
      {"", kBlackHole},
      {" m", kBlackHole},
      {"m ", kBlackHole},
      {"mars", kBlackHole},
      {"x", kBlackHole},
      {"\xff", kBlackHole},
      {std::string(100, 'm'), kBlackHole},
      {"\u00df", kBlackHole},  // SS, no key
      {"\u0390", kBlackHole},  // upper-cases to six bytes, longer than keys
  };
  for (const auto& c : cases) {
    // Every case gets its own conversation, and the closing e answers the continue question, which
    // follows the black hole as it follows a planet.
    const Transcript run = converse("Lena\n70\n" + c.answer + "\ne\n");
    EXPECT_EQ(run.output,
              opening("Lena", "70") + kMenu + c.message + kContinue + kThanks)
        << "for " << ::testing::PrintToString(c.answer);
    // An answer that matches no key is still an ordinary run, not an error.
    EXPECT_EQ(run.status, 0);
  }
}

// The continue answer is compared whole as well: an empty line, a padded c and a doubled e all end
// the run with the alien's message and status 0, and none of them is asked again.
TEST(Dialogue, ContinueAnswersOtherThanCOrEEndWithTheAlien) {
  for (const std::string retest : {"", "c ", " c", "x", "ee", "\u00e9"}) {
    const Transcript run = converse("Lena\n70\nq\n" + retest + "\n");
    EXPECT_EQ(run.output,
              opening("Lena", "70") + kMenu + kQuit + kContinue + kAlien)
        << "for " << retest;
    EXPECT_EQ(run.status, 0);
  }
}

TEST(Dialogue, CStartsAnotherPass) {
  // The answers pair up by pass: q then c, e then C, x then y. The e in the middle stands at the
  // menu, so it gives Earth's message rather than ending the run. The name and weight are asked
  // only once, and 070 is carried through the passes as 70.
  const Transcript run = converse("Lena\n070\nq\nc\ne\nC\nx\ny\n");
  EXPECT_EQ(run.output, opening("Lena", "70") + kMenu + kQuit + kContinue +
                            kMenu + earth("70") + kContinue + kMenu +
                            kBlackHole + kContinue + kAlien);
  EXPECT_EQ(run.status, 0);
}

TEST(Dialogue, ThousandPassesRunLikeTheFirst) {
  std::string input = "Lena\n70\n";
  std::string expected = opening("Lena", "70");
  // Input and expected output grow together, one pass at a time. Each of these passes ends in c,
  // so one more pass ending in e is needed after the loop to close the conversation.
  for (int pass = 0; pass < 1000; ++pass) {
    input += "j\nc\n";
    expected +=
        kMenu + "Hey Lena , you weigh 173.6 Kg on Jupiter \n\n" + kContinue;
  }
  input += "j\ne\n";
  expected += kMenu + "Hey Lena , you weigh 173.6 Kg on Jupiter \n\n" +
              kContinue + kThanks;
  const Transcript run = converse(input, 4096);
  EXPECT_EQ(run.output, expected);
  EXPECT_EQ(run.status, 0);
}

// A pass leaves nothing behind: a destination chosen again gets the very same
// message, and the other destinations' messages do not change, with a short
// name or a long one.
TEST(Dialogue, DestinationsChosenAgainGetTheSameMessage) {
  for (const std::size_t name_size :
       std::initializer_list<std::size_t>{4, 300}) {
    const std::string name(name_size, 'L');
    const std::string jupiter =
        "Hey " + name + " , you weigh 173.6 Kg on Jupiter \n\n";
    const std::string moon =
        "Hey " + name + " , you weigh 11.200000000000001 luna on moon !!! \n\n";
    const std::string mars =
        " Hey " + name +
        " , you weigh 25.900000000000002 marshian on Mars !! \n\n";
    // The choices are j, m, J, ma, e, m, j, with a c between them and an e at the end. Jupiter
    // comes three times, once by its capital key, and the moon twice, with other destinations in
    // between, so text left over from one message would show in a later one.
    const Transcript run =
        converse(name + "\n70\nj\nc\nm\nc\nJ\nc\nma\nc\ne\nc\nm\nc\nj\ne\n");
    // The remark changes above 50 characters; these names are plain ASCII, so their byte count is
    // their character count.
    const std::string remark = name_size > 50
                                   ? "Your name is pretty long !! \n\n"
                                   : name + " , that's a nice name !! \n\n";
    EXPECT_EQ(run.output, kBanner + kNamePrompt + remark + weight_prompt(name) +
                              "So you weigh 70Kg , that's nice \n\n" + kMenu +
                              jupiter + kContinue + kMenu + moon + kContinue +
                              kMenu + jupiter + kContinue + kMenu + mars +
                              kContinue + kMenu + earth("70") + kContinue +
                              kMenu + moon + kContinue + kMenu + jupiter +
                              kContinue + kThanks)
        << "for a name of " << name_size << " bytes";
    EXPECT_EQ(run.status, 0);
  }
}

// A destination's figure text is made the first time it is chosen and said
// again from then on: every message, the first and each repeat, must carry
// the figure worked out afresh from the weight, for weights of every size;
// and a weight with no double value must stop the run at whichever
// destination comes first, before any of its message.
TEST(Dialogue, EachFigureSaidIsTheOneWorkedOutAfresh) {
  // This has 17 + 292 = 309 digits and reads as the largest finite double, so the weight itself
  // still has a value although multiplying it by a factor above one does not stay finite.
  const std::string largest = "17976931348623157" + std::string(292, '0');
  const std::string weights[] = {
      "0",
      "-0",
      "1",
      "9",
      "10",
      "70",
      "-1",
      "-9",
      "-70",
      "4_9",
      "123456789012345678901",
      "-" + std::string(300, '9'),
      largest,
      "-" + largest,  // the products overflow to infinities
  };
  // Each destination twice: in the table's order, then back.
  std::vector<const Destination*> choices(2 * destination_table.size());
  for (std::size_t i = 0; i < destination_table.size(); ++i) {
    // Fills the list from both ends at once. With 8 entries, entry 0 goes to places 0 and 15 and
    // entry 7 to places 7 and 8, so the repeats range from immediate to as far apart as the list
    // allows.
    choices[i] = choices[choices.size() - 1 - i] = &destination_table[i];
  }
  for (const std::string& typed : weights) {
    const std::optional<Weight> weight = read_weight(typed);
    // The value must be present before the figures are worked out below, because the result of
    // planet_weight is dereferenced without a check of its own.
    ASSERT_TRUE(weight && weight->value) << typed;
    std::string input = "Lena\n" + typed + "\n";
    std::string output = opening("Lena", weight->text);
    // The expected message is put together from the table's own wording and a figure computed anew
    // for each choice, so a repeat is held to a fresh result and not to what the first message
    // said.
    for (const Destination* destination : choices) {
      input += std::string(destination->key) + "\nc\n";
      output += kMenu + std::string(destination->greeting) + "Lena" +
                std::string(destination->verb) +
                render_result(*planet_weight(*weight, destination->gravity)) +
                std::string(destination->closing) + "\n" + kContinue;
    }
    // The input ends in "c\n", so the c is the second character from the end. Turning it into e
    // makes the last continue answer leave; otherwise the run would go on to another menu with no
    // input left.
    input.replace(input.size() - 2, 1, "e");  // the last c
    const Transcript run = converse(input);
    EXPECT_TRUE(same_bytes(run.output, output + kThanks))
        << "for the weight " << typed;
  }
  // 400 nines are beyond the range of a double, yet the weight is accepted and echoed; only a
  // figure is impossible.
  const std::string no_value(400, '9');
  // A new run for each destination makes it the first one chosen. The output must stop right after
  // the menu, so the figure has to fail before the greeting is written.
  for (const Destination& destination : destination_table) {
    const Transcript run = converse("Lena\n" + no_value + "\n" +
                                    std::string(destination.key) + "\nc\n");
    const std::string shown = "for " + std::string(destination.planet);
    EXPECT_EQ(run.output, opening("Lena", no_value) + kMenu) << shown;
    EXPECT_TRUE(run.errors.ends_with(" is too large to compute a figure for " +
                                     std::string(destination.planet) + "\n"))
        << shown << ": " << run.errors;
    EXPECT_EQ(run.status, 1) << shown;
  }
}

// Fewer than 2 characters is invalid, 2 to 50 is nice, and more than 50 is long. Characters are
// code points, so e with a combining accent counts as two, and each byte that is not valid UTF-8
// counts as one: 25 stray bytes and 25 letters make exactly 50.
TEST(Dialogue, RemarksOnTheNameByItsLengthInCharacters) {
  const std::string invalid = " Please enter a valid name !! \n\n";
  const struct {
    std::string name;
    std::string remark;
  } cases[] = {
      {"", invalid},
      {"L", invalid},
      {"\U0001F680", invalid},  // one character, four bytes
      {"Lu", nice("Lu")},
      {"  ", nice("  ")},
      {std::string(50, 'a'), nice(std::string(50, 'a'))},
      {std::string(51, 'a'), kLongName},
      {repeat("\u0416", 50), nice(repeat("\u0416", 50))},  // two bytes each
      {repeat("\u0416", 51), kLongName},
      {"Zo\u00eb", nice("Zo\u00eb")},
      {"e\u0301", nice("e\u0301")},
      {"\xff", invalid},
      {"\xff\xfe", nice("\xff\xfe")},
      {std::string(25, '\xe9') + std::string(25, 'x'),
       nice(std::string(25, '\xe9') + std::string(25, 'x'))},
  };
  for (const auto& c : cases) {
    // Even an invalid name only earns a remark: the conversation goes on to the weight question
    // and uses the name as typed.
    const Transcript run = converse(c.name + "\n7\ne\ne\n");
    EXPECT_EQ(run.output, kBanner + kNamePrompt + c.remark +
                              weight_prompt(c.name) + weight_echo("7") + kMenu +
                              earth("7") + kContinue + kThanks)
        << "for " << ::testing::PrintToString(c.name);
  }
}

TEST(Dialogue, NameLineEndingsDoNotChangeTheName) {
  // CR LF must count as one line end, or the name would be followed by an empty answer to the
  // weight question. The last input also has no line end after its final e, which still counts as
  // an answer.
  for (const std::string input :
       {"Lena\r\n70\r\ne\r\ne\r\n", "Lena\r70\re\re\r", "Lena\n70\ne\ne"}) {
    const Transcript run = converse(input);
    EXPECT_EQ(run.output,
              opening("Lena", "70") + kMenu + earth("70") + kContinue + kThanks)
        << "for " << ::testing::PrintToString(input);
    EXPECT_EQ(run.status, 0);
  }
}

// Earth repeats the weight's digits and needs no figure, so weights that no double can hold still
// get their message. The second weight has 1 + 9,999,999 = 10,000,000 digits.
TEST(Dialogue, EarthShowsTheWholeWeightOfAnySize) {
  for (const std::string& digits :
       {std::string(400, '9'), "1" + std::string(9'999'999, '0')}) {
    const Transcript run = converse("Lena\n" + digits + "\ne\ne\n");
    // On a mismatch EXPECT_EQ would print both texts in full, with a weight of ten million digits
    // in them.
    EXPECT_TRUE(same_bytes(run.output, opening("Lena", digits) + kMenu +
                                           earth(digits) + kContinue + kThanks))
        << "for " << digits.size() << " digits";
    EXPECT_EQ(run.errors, "") << "for " << digits.size() << " digits";
    EXPECT_EQ(run.status, 0) << "for " << digits.size() << " digits";
  }
}

// A weight too large for a figure stops the run at the destination chosen,
// after everything said before it, and names the weight and the destination.
TEST(Dialogue, AWeightTooLargeForAFigureStopsAtTheDestination) {
  const std::string big(400, '9');
  const std::string huge = "9" + std::string(9'999'999, '0');
  // Holds the size 400, so it fits only reports about big; the report for huge spells out its own
  // count. The quote shows the first 40 bytes of the weight and then its full size.
  const std::string too_large = "\"... (400 bytes) is too large to compute ";
  const struct {
    std::string input;
    std::string output;
    std::string error;
  } cases[] = {
      {"Lena\n" + big + "\nq\nc\nm\n",
       opening("Lena", big) + kMenu + kQuit + kContinue + kMenu,
       "quillora: the weight \"" + big.substr(0, 40) + too_large +
           "a figure for Moon\n"},
      {"Lena\n" + big + "\nj\ne\n", opening("Lena", big) + kMenu,
       "quillora: the weight \"" + big.substr(0, 40) + too_large +
           "a figure for Jupiter\n"},
      {"Lena\n" + huge + "\nj\ne\n", opening("Lena", huge) + kMenu,
       "quillora: the weight \"" + huge.substr(0, 40) +
           "\"... (10000000 bytes) is too large to compute a figure for "
           "Jupiter\n"},
  };
  for (const auto& c : cases) {
    const Transcript run = converse(c.input);
    // Keeps the label of a failure short, since one input holds ten million digits.
    const std::string input = c.input.substr(0, 60);
    EXPECT_TRUE(same_bytes(run.output, c.output)) << "for " << input;
    EXPECT_EQ(run.errors, c.error) << "for " << input;
    EXPECT_EQ(run.status, 1) << "for " << input;
  }
  // Each destination by its own name.
  const struct {
    const char* key;
    const char* name;
  } destinations[] = {
      {"m", "Moon"},    {"me", "Mercury"}, {"v", "Venus"},  {"ma", "Mars"},
      {"j", "Jupiter"}, {"s", "Saturn"},   {"u", "Uranus"}, {"n", "Neptune"},
  };
  for (const auto& d : destinations) {
    const Transcript run = converse("Lena\n" + big + "\n" + d.key + "\ne\n");
    EXPECT_EQ(run.errors, "quillora: the weight \"" + big.substr(0, 40) +
                              too_large + "a figure for " + d.name + "\n")
        << "for " << d.key;
  }
}

// The run stops at the weight question, so the j and e that follow have no effect on the output.
// Underscores are accepted only singly and between digits, which refuses 1__5, _15 and 15_. The
// escape character in the last case must come back as the four visible characters \x1b, not as a
// raw byte.
TEST(Dialogue, RefusedWeightsEndTheRunWithTheAnswerQuoted) {
  const struct {
    std::string answer;
    std::string quoted;
  } cases[] = {
      {"70.5", "\"70.5\""}, {"7.0", "\"7.0\""},   {"1e3", "\"1e3\""},
      {"0x10", "\"0x10\""}, {"1__5", "\"1__5\""}, {"_15", "\"_15\""},
      {"15_", "\"15_\""},   {"1 5", "\"1 5\""},   {"- 5", "\"- 5\""},
      {" ", "\" \""},       {"", "\"\""},         {"\x1b[2J", R"("\x1b[2J")"},
  };
  for (const auto& c : cases) {
    const Transcript run = converse("Lena\n" + c.answer + "\nj\ne\n");
    EXPECT_EQ(run.output, asked_weight("Lena")) << "for " << c.quoted;
    EXPECT_EQ(run.errors,
              "quillora: the weight must be a whole number of kilograms, "
              "not " +
                  c.quoted + "\n")
        << "for " << c.quoted;
    EXPECT_EQ(run.status, 1) << "for " << c.quoted;
  }
}

// The canonical text drops a plus sign, leading zeros, underscores and surrounding blanks, turns
// -0 into 0, and writes other decimal digits in ASCII: U+0664 and U+0662 are the Arabic-Indic 4
// and 2. Both the echo after the question and Earth's message must use it instead of the answer as
// typed.
TEST(Dialogue, WeightFormsEchoTheirCanonicalText) {
  const struct {
    std::string answer;
    std::string text;
  } cases[] = {
      {"042", "42"},          {"+7", "7"},  {"-0", "0"},
      {"1_5", "15"},          {"-5", "-5"}, {"  70\t", "70"},
      {"\u0664\u0662", "42"},
  };
  for (const auto& c : cases) {
    const Transcript run = converse("Lena\n" + c.answer + "\ne\ne\n");
    EXPECT_EQ(run.output, opening("Lena", c.text) + kMenu + earth(c.text) +
                              kContinue + kThanks)
        << "for " << c.answer;
  }
}

}  // namespace
}  // namespace quillora
