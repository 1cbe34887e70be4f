// quillmere-sim: the game's simulation without a window.
#include <cstdio>

int main() {
    std::fputs("quillmere-sim: not built yet\n", stderr);
    return 2;
}
