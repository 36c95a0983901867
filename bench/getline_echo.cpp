// A yardstick for a very long answer: reads one line with std::getline and
// writes it back, with the streams' defaults apart from leaving C's stdio
// alone (synchronised streams read byte by byte).
#include <iostream>
#include <string>

int main() {
  std::ios::sync_with_stdio(false);
  std::string line;
  if (!std::getline(std::cin, line)) return 1;
  std::cout << line << '\n';
  return std::cout.flush() ? 0 : 1;
}
