// A process that loads one shared library with every relocation bound, then exits: what an
// app start pays for the library before any of its code runs. No argument: the empty start.
#include <dlfcn.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 0;
    if (!dlopen(argv[1], RTLD_NOW | RTLD_LOCAL)) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    return 0;
}
