/* The wall time of one run of a command, measured the way hyperfine -N does:
 * the clock is read right before posix_spawn and right after the child has
 * been waited for, so nothing of this program's own start-up is counted.
 * Standard input, output and error of the command are /dev/null. Prints the
 * nanoseconds and the command's exit code (or 128 + the signal that ended it).
 *
 *     spawn_time PROGRAM [ARGUMENT...]      (PROGRAM is a path, not looked up)
 */
#define _POSIX_C_SOURCE 200809L
#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static long long Nanoseconds(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: spawn_time PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null < 0) {
    perror("spawn_time: /dev/null");
    return 2;
  }
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return 2;
  for (int fd = 0; fd < 3; ++fd) {
    if (posix_spawn_file_actions_adddup2(&actions, null, fd) != 0) return 2;
  }

  const long long start = Nanoseconds();
  pid_t child;
  const int spawned = posix_spawn(&child, argv[1], &actions, NULL, argv + 1, environ);
  int status = 0;
  if (spawned == 0) {
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  const long long elapsed = Nanoseconds() - start;

  if (spawned != 0) {
    fprintf(stderr, "spawn_time: %s: %s\n", argv[1], strerror(spawned));
    return 2;
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  printf("%lld %d\n", elapsed, code);
  return 0;
}
