// Runs programs in alternating rounds, each with standard input from a file
// and standard output to /dev/null, and prints what their runs took:
//
//   measure ROUNDS INPUT PROGRAM [ARGUMENT...] [-- INPUT PROGRAM ...]...
//
// Every round runs each program once, in the order given, so that a change of
// load on the machine falls on all of them alike. One untimed round comes
// first, so every timed run finds the files cached. Prints a line for each
// program, in the same order: the median wall time and the median CPU time
// (user plus system) in seconds, and the largest peak resident set size in
// KiB, as the kernel reports it to wait4. Fails when a run does not exit with
// status 0.
#define _GNU_SOURCE
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

extern char** environ;

struct Program {
  const char* input;
  char** argv;  // null-terminated
  double* walls;
  double* cpus;
  long peak_rss;
};

static double seconds(struct timespec t) { return t.tv_sec + t.tv_nsec / 1e9; }

static double cpu_seconds(const struct rusage* usage) {
  return usage->ru_utime.tv_sec + usage->ru_utime.tv_usec / 1e6 +
         usage->ru_stime.tv_sec + usage->ru_stime.tv_usec / 1e6;
}

static int by_value(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

static double median(double* values, int count) {
  qsort(values, count, sizeof(double), by_value);
  return count % 2 ? values[count / 2]
                   : (values[count / 2 - 1] + values[count / 2]) / 2;
}

// Runs the program once; returns its wall time and fills `usage`.
static double run_once(const struct Program* program, struct rusage* usage) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, program->input, O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);

  struct timespec start, end;
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t child;
  if (posix_spawn(&child, program->argv[0], &files, NULL, program->argv,
                  environ) != 0) {
    perror(program->argv[0]);
    exit(1);
  }
  int status;
  if (wait4(child, &status, 0, usage) != child) {
    perror("wait4");
    exit(1);
  }
  clock_gettime(CLOCK_MONOTONIC, &end);
  posix_spawn_file_actions_destroy(&files);

  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    fprintf(stderr, "measure: %s did not exit with status 0\n",
            program->argv[0]);
    exit(1);
  }
  return seconds(end) - seconds(start);
}

int main(int argc, char** argv) {
  if (argc < 4 || atoi(argv[1]) < 1) {
    fprintf(stderr,
            "usage: measure ROUNDS INPUT PROGRAM [ARGUMENT...] "
            "[-- INPUT PROGRAM ...]...\n");
    return 2;
  }
  const int rounds = atoi(argv[1]);

  // Splits the arguments at each "--" into programs, in place.
  struct Program programs[16];
  int count = 0;
  for (int i = 2; i < argc;) {
    if (count == 16 || i + 1 >= argc) {
      fprintf(stderr, "measure: give an input and a program, 16 at most\n");
      return 2;
    }
    struct Program* program = &programs[count++];
    program->input = argv[i];
    program->argv = argv + i + 1;
    program->walls = malloc(sizeof(double) * rounds);
    program->cpus = malloc(sizeof(double) * rounds);
    program->peak_rss = 0;
    int end = i + 1;
    while (end < argc && strcmp(argv[end], "--") != 0) ++end;
    argv[end] = NULL;  // argv[argc] is null already
    i = end + 1;
  }

  struct rusage usage;
  for (int p = 0; p < count; ++p) run_once(&programs[p], &usage);
  for (int round = 0; round < rounds; ++round) {
    for (int p = 0; p < count; ++p) {
      struct Program* program = &programs[p];
      program->walls[round] = run_once(program, &usage);
      program->cpus[round] = cpu_seconds(&usage);
      if (usage.ru_maxrss > program->peak_rss) {
        program->peak_rss = usage.ru_maxrss;
      }
    }
  }
  for (int p = 0; p < count; ++p) {
    struct Program* program = &programs[p];
    printf("%.6f %.6f %ld\n", median(program->walls, rounds),
           median(program->cpus, rounds), program->peak_rss);
    free(program->walls);
    free(program->cpus);
  }
  return 0;
}
