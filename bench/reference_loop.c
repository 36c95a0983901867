// The yardstick for a scripted session: a minimal hand-written loop that
// writes the same bytes as Quillora for a session named Lena, weighing 70,
// answering j at every menu (the benchmark's sessions). It reads its input
// and buffers its output in 64 KiB blocks, as Quillora does, and does
// nothing else: no matching, no arithmetic, no rendering.
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static const char kOpening[] =
    " \n $$$$$$$$$$$$$$$$$$$ Welocome to Quillora $$$$$$$$$$$$$$$$$$$$ \n\n"
    "Please enter your name !!! \n"
    "Lena , that's a nice name !! \n\n"
    "Hey , Lena , can you please tell me your weight in Kilograms ?? \n"
    "So you weigh 70Kg , that's nice \n\n";
static const char kMenu[] =
    " Where on Universe do you like to find your weight ?\n\n"
    "        01. If (M)oon ----> press \"M\"\n"
    "        02. If (Me)rcury ----> press \"ME\"\n"
    "        03. If (V)enus ----> press \"V\"\n"
    "        04. If (E)arth ----> press \"E\"\n"
    "        05. If (Ma)rs -----> press \"MA\"\n"
    "        06. If (J)upiter -----> press \"J\"\n"
    "        07. If (S)aturn ----> press \"S\"\n"
    "        08. If (U)ranus ----> press \"U\"\n"
    "        09. If (N)eptune -----> press \"N\" \n"
    "        10. To (Q)uit ----> press \"Q\" \n \n ";
static const char kAnswer[] =
    "Hey Lena , you weigh 173.6 Kg on Jupiter \n\n"
    "To Test on different planets !! Please press (C) or To exit press (E) \n";
static const char kThanks[] = "Thank you for using our software !!!\n";

static char out[64 * 1024];
static size_t used;

static void put(const char* text, size_t size) {
  if (used + size > sizeof out) {
    if (write(1, out, used) < 0) _exit(1);
    used = 0;
  }
  memcpy(out + used, text, size);
  used += size;
}

int main(void) {
  static char in[64 * 1024];
  long line = 0;  // lines seen: name, weight, then menu and continue answers
  char first = 0;  // the first byte of the current line
  int at_line_start = 1;
  put(kOpening, sizeof kOpening - 1);
  put(kMenu, sizeof kMenu - 1);
  for (ssize_t got; (got = read(0, in, sizeof in)) > 0;) {
    for (ssize_t i = 0; i < got; ++i) {
      if (at_line_start) first = in[i];
      at_line_start = in[i] == '\n';
      if (!at_line_start) continue;
      if (++line < 3) continue;
      if (line % 2 == 1) {
        put(kAnswer, sizeof kAnswer - 1);
      } else if (first == 'c') {
        put(kMenu, sizeof kMenu - 1);
      } else {
        put(kThanks, sizeof kThanks - 1);
      }
    }
  }
  if (write(1, out, used) < 0) return 1;
  return 0;
}
