// quillmere-sim: the game's simulation without a window.
#include <cstdio>
#include <cstring>

#include "sim/selfplay.h"

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "selfplay") == 0) return qm::selfplay_main(argc - 2, argv + 2);
    std::fputs("usage: quillmere-sim selfplay --games N --seed S [options]\n", stderr);
    return 2;
}
