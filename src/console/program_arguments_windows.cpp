// The arguments on Windows: the C runtime's split of the wide command line,
// as main's are split, each in UTF-8.

#include <windows.h>

#include <string>
#include <vector>

#include "program_arguments.h"

namespace {

// The C runtime's (msvcrt.dll) own, which a wide entry point calls.
struct StartupInfo {
  int new_mode;
};
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** env,
                              int expand_wildcards, StartupInfo* info);

}  // namespace

namespace quillora {

ProgramArguments program_arguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = nullptr;
  wchar_t** environment = nullptr;
  StartupInfo info{0};
  if (__wgetmainargs(&count, &wide, &environment, 0, &info) != 0 ||
      count != argc) {
    return {.count = argc, .values = argv};
  }
  static std::vector<std::string> texts;
  static std::vector<const char*> values;
  for (int i = 0; i < count; ++i) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0,
                                         nullptr, nullptr);
    std::string& text = texts.emplace_back(
        static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, text.data(), size, nullptr,
                        nullptr);
  }
  for (const std::string& text : texts) values.push_back(text.c_str());
  return {.count = count, .values = values.data()};
}

}  // namespace quillora
