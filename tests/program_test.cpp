// End-to-end tests: the built program, bytes in, bytes out, exit status.
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"
#include "support/transcript.h"

namespace quillora {
namespace {

using namespace quillora::testing;

TEST(Program, LenaWeighs70AndLeavesFromTheMenu) {
  const ProgramRun run = run_program("Lena\n70\nj\nc\nma\ne\n");
  EXPECT_EQ(run.output,
            opening("Lena", "70") + kMenu +
                "Hey Lena , you weigh 173.6 Kg on Jupiter \n\n" + kContinue +
                kMenu +
                " Hey Lena , you weigh 25.900000000000002 marshian on Mars !! "
                "\n\n" +
                kContinue + kThanks);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.status, 0);
}

TEST(Program, RefusedWeightsEndTheRunAfterTheQuestion) {
  for (const std::string answer : {"70.5", "1__5", "_15", "15_", "1 5", "- 5",
                                   "7.0", "1e3", "0x10", " ", ""}) {
    const ProgramRun run = run_program("Lena\n" + answer + "\nj\ne\n");
    EXPECT_EQ(run.output, kBanner + kNamePrompt +
                              "Lena , that's a nice name !! \n\n" +
                              weight_prompt("Lena"))
        << "for " << answer;
    EXPECT_EQ(run.status, 1) << "for " << answer;
    EXPECT_EQ(run.errors.rfind("quillora: ", 0), 0U) << "for " << answer;
    EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << "for " << answer;
  }
}

TEST(Program, EchoesATenMillionDigitWeightWhole) {
  const std::string digits = "1" + std::string(9'999'999, '0');
  const ProgramRun run = run_program("Lena\n" + digits + "\ne\ne\n");
  EXPECT_EQ(run.output, opening("Lena", digits) + kMenu + earth(digits) +
                            kContinue + kThanks);
  EXPECT_EQ(run.status, 0);
}

TEST(Program, TooLargeAWeightForAFigureStopsBeforeTheMessage) {
  const std::string digits(400, '9');
  const ProgramRun run = run_program("Lena\n" + digits + "\nj\ne\n");
  EXPECT_EQ(run.output, opening("Lena", digits) + kMenu);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("too large"), std::string::npos);
}

}  // namespace
}  // namespace quillora
