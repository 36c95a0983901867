// The yardstick for the start-up cost: a C program that writes one line,
// linked against the C library alone.
#include <stdio.h>

int main(void) {
  puts("Thank you for using our software !!!");
  return 0;
}
