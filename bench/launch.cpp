// Starts a program with the moment of its launch as its first argument, so that a start-up time
// measured by the program itself includes exec, dynamic loading and everything after:
//
//   bench_launch PROGRAM [ARGUMENTS...]
//
// runs PROGRAM --launched-ns=N ARGUMENTS..., N being CLOCK_MONOTONIC in nanoseconds read just
// before this process is replaced by PROGRAM.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    std::vector<char*> args;
    args.push_back(argv[1]);
    std::string stamp = "--launched-ns=";
    args.push_back(nullptr); // the stamp, filled in last
    for (int i = 2; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);

    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    stamp += std::to_string(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    args[1] = stamp.data();
    execv(argv[1], args.data());
    std::fprintf(stderr, "%s: cannot run %s: %s\n", argv[0], argv[1], std::strerror(errno));
    return 127;
}
