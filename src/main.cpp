// Quillora: tells you what you would weigh on the Moon and the planets.
// Wires the standard streams, in the console's encoding, to the dialogue.

#include <new>
#include <optional>

#include "command_line.h"
#include "console/charset.h"
#include "console/console.h"
#include "console/memory_reserve.h"
#include "console/program_arguments.h"
#include "console/report.h"
#include "console/standard_streams.h"
#include "conversation/dialogue.h"

int main(int argc, char* argv[]) {
  quillora::ByteSink& errors = quillora::standard_error();
  // Memory that runs out before the console exists: nothing has been written
  // yet, so the report is all there is to say.
  constexpr auto out_of_memory = [](quillora::ByteSink& sink) {
    quillora::report_out_of_memory(sink, "start-up");
    return 1;
  };
  if (!quillora::set_aside_memory_reserve()) return out_of_memory(errors);
  try {
    quillora::ByteSink& output = quillora::standard_output();
    const quillora::ProgramArguments arguments =
        quillora::program_arguments(argc, argv);
    if (const std::optional<int> status = quillora::answer_command_line(
            arguments.count, arguments.values, output, errors)) {
      return *status;
    }
    // Only the console's character set matters: all fixed text is ASCII and
    // numbers are read and written without the C locale's help.
    quillora::Charset charset = quillora::Charset::for_console(errors);
    quillora::Console console(quillora::standard_input(), output, errors,
                              charset, quillora::outputs_share_a_terminal());
    return quillora::run_dialogue(console);
  } catch (const std::bad_alloc&) {
    return out_of_memory(errors);
  }
}
