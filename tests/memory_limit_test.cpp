// The program when memory runs out, from start-up on, under an address-space
// limit: each run ends in its one-line report and status 1, or goes on
// where it can. Left out of the suite where an emulator runs the program,
// since the limit would land on the emulator itself.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/repeat.h"
#include "support/run_program.h"
#include "support/transcript.h"

namespace quillora {
namespace {

using namespace quillora::testing;

constexpr std::size_t kMiB = std::size_t{1} << 20;

// Runs the program built without sanitizers, which alone can run under an
// address-space limit, with its address space limited to `bytes`, in the
// environment given.
ProgramRun run_limited(const std::string& input, std::size_t bytes,
                       std::vector<std::string> environment = {
                           "LC_ALL=C.UTF-8"}) {
  ProgramSetup setup;
  setup.program = QUILLORA_UNSANITIZED_PROGRAM;
  setup.address_space_limit = bytes;
  setup.environment = std::move(environment);
  return run_program(input, setup);
}

// Whether the dynamic loader gets as far as starting the program under an
// address-space limit of `bytes`. Below what it needs it gives up, with
// status 127, or, in glibc 2.41's loader, in a crash, where a memory
// allocation of its own (its table of thread-local storage) goes unchecked;
// a crash of the program at start-up is the fault this file looks for, so
// the loader's is told apart by what the loader does last before it runs
// the libraries' initialisers and the program: with LD_DEBUG=statistics, it
// prints its statistics.
bool loader_starts_program(std::size_t bytes) {
  const ProgramRun run =
      run_limited("", bytes, {"LC_ALL=C.UTF-8", "LD_DEBUG=statistics"});
  return run.errors.find("runtime linker statistics") != std::string::npos;
}

// The smallest address-space limit, to a page, under which the loader starts
// the program. Found by bisection once; it depends on the system's
// libraries.
std::size_t loader_needs() {
  static const std::size_t needs = [] {
    constexpr std::size_t kPage = 4096;
    std::size_t too_little = 0;
    std::size_t enough = std::size_t{1} << 30;
    EXPECT_TRUE(loader_starts_program(enough)) << "not even with 1 GiB";
    while (enough - too_little > kPage) {
      const std::size_t middle = (too_little + enough) / 2 / kPage * kPage;
      (loader_starts_program(middle) ? enough : too_little) = middle;
    }
    return enough;
  }();
  return needs;
}

bool is_out_of_memory_report(const std::string& errors) {
  const std::string start = "quillora: out of memory at ";
  return errors.starts_with(start) && errors.find('\n') == errors.size() - 1;
}

// Under a limit just above what the loader needs, allocations fail at
// start-up: the output buffer's ended in std::terminate (status 134), and
// below it, throwing std::bad_alloc itself failed for want of memory. In a
// locale of another charset, a locale or converter that could not be loaded
// for want of memory passed for a missing one: the answers were read as
// UTF-8, where C5 BF is the long s that picks Saturn, or a false warning
// that the charset could not be decoded came first.
TEST(Failure, MemoryRunningOutAnywhereFromStartUpIsReported) {
  const std::string opened = opening("Lena", "70") + kMenu;
  const struct {
    const char* what;
    std::vector<std::string> environment;
    std::string input;
    std::string output;
  } cases[] = {
      {"in UTF-8",
       {"LC_ALL=C.UTF-8"},
       "Lena\n70\nj\ne\n",
       opened + "Hey Lena , you weigh 173.6 Kg on Jupiter \n\n" + kContinue +
           kThanks},
      {"in PT154",
       {"LC_ALL=kk_KZ.PT154"},
       "Lena\n70\n\xc5\xbf\ne\n",
       opened + kBlackHole + kContinue + kThanks},
  };
  const char* locales = std::getenv("QUILLORA_TEST_LOCPATH");
  const std::size_t needs = loader_needs();
  for (auto c : cases) {
    if (c.environment[0] != "LC_ALL=C.UTF-8") {
      if (locales == nullptr) continue;  // no test locales on this system
      c.environment.push_back(std::string("LOCPATH=") + locales);
    }
    int reports = 0;
    // Steps of 8 KiB: the narrowest band of faults found was 84 KiB wide.
    for (std::size_t limit = needs; limit <= needs + kMiB; limit += 8192) {
      const ProgramRun run = run_limited(c.input, limit, c.environment);
      const std::string where = std::to_string((limit - needs) / 1024) +
                                " KiB above the loader's needs " + c.what;
      if (run.status == 0) {
        EXPECT_EQ(run.output, c.output) << where;
        EXPECT_EQ(run.errors, "") << where;
        continue;
      }
      ++reports;
      EXPECT_EQ(run.status, 1) << where;
      EXPECT_TRUE(is_out_of_memory_report(run.errors)) << run.errors << where;
      EXPECT_EQ(c.output.compare(0, run.output.size(), run.output), 0) << where;
    }
    EXPECT_GT(reports, 0) << "memory never ran out " << c.what
                          << ": the limits tried are wrong";
    EXPECT_EQ(run_limited(c.input, needs + kMiB, c.environment).output,
              c.output)
        << c.what;
  }
}

// A locale that is not installed acts as the C locale, and a charset that
// iconv cannot open is read as UTF-8 after a warning. Neither may pass for
// memory running out while the C locale would still run the dialogue: they
// once needed 8 MiB more than it, which a tight data limit did not leave.
TEST(Failure, AMissingLocaleRunsWhereTheCLocaleRuns) {
  const std::string input = "Lena\n70\nj\ne\n";
  const std::string output = opening("Lena", "70") + kMenu +
                             "Hey Lena , you weigh 173.6 Kg on Jupiter \n\n" +
                             kContinue + kThanks;
  std::size_t c_needs = loader_needs();
  while (run_limited(input, c_needs).status != 0 &&
         c_needs < loader_needs() + (16 * kMiB)) {
    c_needs += 8192;
  }
  const char* locales = std::getenv("QUILLORA_TEST_LOCPATH");
  const struct {
    const char* locale;
    std::string errors;
  } cases[] = {
      {"LC_ALL=xx_XX.UTF-8", ""},
      {"LC_ALL=en_US.X-UNDECODABLE",
       "quillora: cannot decode the locale's charset X-UNDECODABLE; reading "
       "answers as UTF-8\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> environment = {c.locale};
    if (locales != nullptr) {
      environment.push_back(std::string("LOCPATH=") + locales);
    } else if (!c.errors.empty()) {
      continue;  // no test locales on this system
    }
    // The room kept for telling a missing locale from one that could not be
    // loaded is address space, and less than 2 MiB of it.
    const ProgramRun run =
        run_limited(input, c_needs + (2 * kMiB), std::move(environment));
    EXPECT_EQ(run.status, 0) << c.locale;
    EXPECT_EQ(run.output, output) << c.locale;
    EXPECT_EQ(run.errors, c.errors) << c.locale;
  }
}

// A weight answer outside UTF-8 was converted whole before its first
// character was looked at: a long answer of letters cost several times its
// size, and ran out of memory where UTF-8 refused it.
TEST(Failure, ARefusedWeightCostsTheSameInEveryCharset) {
  const std::string answer(6 * kMiB, '\xff');  // a letter or invalid in each
  const std::string quoted = repeat("\\xff", 40);
  const char* locales = std::getenv("QUILLORA_TEST_LOCPATH");
  // Room for the answer as read, which the line buffer doubles to 8 MiB,
  // and not for it decoded.
  const std::size_t limit = loader_needs() + (16 * kMiB);
  for (const char* locale :
       {"C.UTF-8", "en_US.ISO-8859-1", "zh_CN.GB18030", "kk_KZ.PT154"}) {
    std::vector<std::string> environment = {std::string("LC_ALL=") + locale};
    if (environment[0] != "LC_ALL=C.UTF-8") {
      if (locales == nullptr) continue;  // no test locales on this system
      environment.push_back(std::string("LOCPATH=") + locales);
    }
    const ProgramRun run =
        run_limited("Lena\n" + answer + "\n", limit, environment);
    EXPECT_EQ(run.errors,
              "quillora: the weight must be a whole number of kilograms, "
              "not \"" +
                  quoted + "\"... (6291456 bytes)\n")
        << "in " << locale;
    EXPECT_EQ(run.status, 1) << "in " << locale;
  }
}

// Each question decodes only as much of its answer as its reply depends on:
// the name the characters its remark counts, a menu or continue answer the
// few bytes that a key can take, a refused weight the start that shows it is
// no whole number. Each answer here is hundreds of MiB in a charset whose
// UTF-8 takes two or three times its bytes, under a limit that leaves room
// for what the question keeps and not for all of the answer decoded; the
// name's share was untested, and decoding every character of it passed.
TEST(Failure, EachQuestionDecodesOnlyWhatItsReplyNeeds) {
  const char* locales = std::getenv("QUILLORA_TEST_LOCPATH");
  if (locales == nullptr) GTEST_SKIP() << "no test locales on this system";
  constexpr std::size_t kAnswer = 200 * kMiB;
  const struct {
    const char* question;
    const char* locale;
    std::string before;  // the answers before the long one
    char byte;           // the long answer's every byte
    std::string after;
    std::size_t room;  // above what the loader needs
    std::string errors;
    int status;
  } cases[] = {
      // The line read and the name kept: 256 MiB of buffer and 200 MiB;
      // decoded, 400 MiB more.
      {"the name question", "en_US.ISO-8859-1", "", '\xe9', "70\ne\ne\n",
       512 * kMiB, "", 0},
      {"the menu question", "zh_CN.GB18030", "Lena\n70\n", '\xff', "e\n",
       16 * kMiB, "", 0},
      {"the continue question", "zh_CN.GB18030", "Lena\n70\nq\n", '\xff', "",
       16 * kMiB, "", 0},
      // The line read, in a buffer of 256 MiB; decoded, 600 MiB more.
      {"the weight question", "zh_CN.GB18030", "Lena\n", '\xff', "", 320 * kMiB,
       "quillora: the weight must be a whole number of kilograms, not \"" +
           repeat("\\xff", 40) + "\"... (209715200 bytes)\n",
       1},
  };
  for (const auto& c : cases) {
    ProgramSetup setup;
    setup.program = QUILLORA_UNSANITIZED_PROGRAM;
    setup.address_space_limit = loader_needs() + c.room;
    setup.environment = {std::string("LC_ALL=") + c.locale,
                         std::string("LOCPATH=") + locales};
    setup.output_path = "/dev/null";  // the name is echoed in every prompt
    const ProgramRun run = run_program(
        c.before + std::string(kAnswer, c.byte) + "\n" + c.after, setup);
    EXPECT_EQ(run.errors, c.errors) << "at " << c.question;
    EXPECT_EQ(run.status, c.status) << "at " << c.question;
  }
}

// Each answer too long for the memory left ends in its report, or the run
// goes on where the answer is not needed whole.
TEST(Failure, EachEndsInItsReportOrTheRunGoesOn) {
  const std::string asked_weight = kBanner + kNamePrompt +
                                   "Lena , that's a nice name !! \n\n" +
                                   weight_prompt("Lena");
  // Answers that, held whole, would not fit in what the limit leaves.
  const std::string huge(32 * kMiB, '7');
  const std::size_t limit = loader_needs() + (16 * kMiB);
  const auto limited = [limit](std::string input) {
    return
        [input = std::move(input), limit] { return run_limited(input, limit); };
  };

  const struct {
    const char* what;
    std::function<ProgramRun()> run;
    std::string output;
    std::string errors;
    int status;
  } cases[] = {
      {"a name too long for the memory left", limited(huge + "\n70\n"),
       kBanner + kNamePrompt, "quillora: out of memory at the name question\n",
       1},
      {"a weight too long for the memory left",
       limited("Lena\n" + huge + "\ne\ne\n"), asked_weight,
       "quillora: out of memory at the weight question\n", 1},
      {"a menu answer too long for the memory left",
       limited("Lena\n70\n" + huge + "\ne\n"),
       opening("Lena", "70") + kMenu + kBlackHole + kContinue + kThanks, "", 0},
      {"a continue answer too long for the memory left",
       limited("Lena\n70\nq\n" + huge + "\n"),
       opening("Lena", "70") + kMenu + kQuit + kContinue + kAlien, "", 0},
  };
  for (const auto& c : cases) {
    const ProgramRun run = c.run();
    EXPECT_TRUE(run.output == c.output) << "for " << c.what;
    EXPECT_EQ(run.errors, c.errors) << "for " << c.what;
    EXPECT_EQ(run.status, c.status) << "for " << c.what;
  }
}

}  // namespace
}  // namespace quillora
