// Runs a program again and again with standard input from a file and
// standard output to /dev/null, and prints what the runs took:
//
//   measure RUNS INPUT PROGRAM [ARGUMENT...]
//
// One untimed run comes first, so every timed run finds the files cached.
// Prints one line: the mean and the median wall time and the mean CPU time
// (user plus system) in seconds, and the largest peak resident set size in
// KiB, as the kernel reports it to wait4. Fails when a run does not exit
// with status 0.
#define _GNU_SOURCE
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

extern char** environ;

static double seconds(struct timespec t) { return t.tv_sec + t.tv_nsec / 1e9; }

static double cpu_seconds(const struct rusage* usage) {
  return usage->ru_utime.tv_sec + usage->ru_utime.tv_usec / 1e6 +
         usage->ru_stime.tv_sec + usage->ru_stime.tv_usec / 1e6;
}

static int by_value(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

// Runs the program once; returns its wall time and fills `usage`.
static double run_once(const char* input, char** argv, struct rusage* usage) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, input, O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);

  struct timespec start, end;
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t child;
  if (posix_spawn(&child, argv[0], &files, NULL, argv, environ) != 0) {
    perror(argv[0]);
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
    fprintf(stderr, "measure: %s did not exit with status 0\n", argv[0]);
    exit(1);
  }
  return seconds(end) - seconds(start);
}

int main(int argc, char** argv) {
  if (argc < 4 || atoi(argv[1]) < 1) {
    fprintf(stderr, "usage: measure RUNS INPUT PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const int runs = atoi(argv[1]);
  const char* input = argv[2];
  char** program = argv + 3;

  struct rusage usage;
  run_once(input, program, &usage);

  double* walls = malloc(sizeof(double) * runs);
  double wall_total = 0, cpu_total = 0;
  long peak_rss = 0;
  for (int i = 0; i < runs; ++i) {
    walls[i] = run_once(input, program, &usage);
    wall_total += walls[i];
    cpu_total += cpu_seconds(&usage);
    if (usage.ru_maxrss > peak_rss) peak_rss = usage.ru_maxrss;
  }
  qsort(walls, runs, sizeof(double), by_value);
  const double median = runs % 2 ? walls[runs / 2]
                                  : (walls[runs / 2 - 1] + walls[runs / 2]) / 2;
  printf("%.6f %.6f %.6f %ld\n", wall_total / runs, median, cpu_total / runs,
         peak_rss);
  free(walls);
  return 0;
}
