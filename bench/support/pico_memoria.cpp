// Runs a program to its end and prints its peak resident memory in kB (wait4's rusage), then
// exits with the program's status.   pico_memoria <program> [arguments...]
//
// A benchmark does not measure its child this way itself: the kernel counts in a child's peak
// the memory of the process it was started from (fork() copies the parent's pages; with
// vfork()/posix_spawn the parent's address space is the one the exec leaves, and its peak is
// taken then), so a child of a large benchmark would show the benchmark's memory. Started from
// this small program, the figure is the program's own plus this program's few pages (run it on
// /bin/true to see them).

#include <cstdio>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: pico_memoria <program> [arguments...]\n");
        return 2;
    }
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
        std::perror(argv[1]);
        return 127;
    }
    int status = 0;
    rusage uso{};
    if (wait4(pid, &status, 0, &uso) != pid)
        return 127;
    std::printf("%ld\n", uso.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 126;
}
