// A yardstick for a very long answer: reads one line with std::getline and
// writes it back. The streams are not synchronised with C's stdio, which
// would have libstdc++ read standard input a byte at a time.
#include <iostream>
#include <string>

int main() {
  std::ios::sync_with_stdio(false);
  std::string line;
  if (!std::getline(std::cin, line)) return 1;
  std::cout << line << '\n';
  return std::cout.flush() ? 0 : 1;
}
