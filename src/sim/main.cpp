// quillmere-sim: the game's simulation without a window. Subcommands:
//   shot      one shot, tick by tick, from a JSON object on standard input
//   layout    the table derived from a screen and the two size values
//   selfplay  whole self-play games
//   verify    game records rolled again and compared with what they recorded
//   replay    each shot of a game record rolled again, its result as JSON
//   best      the player's best games, as JSON
//   --version the program's name and version
#include <cstdio>
#include <cstring>

#include "sim/commands.h"
#include "sim/selfplay.h"
#include "version.h"

int main(int argc, char** argv) {
    if (argc >= 2) {
        if (std::strcmp(argv[1], "shot") == 0) return qm::shot_main(argc - 2, argv + 2);
        if (std::strcmp(argv[1], "layout") == 0) return qm::layout_main(argc - 2, argv + 2);
        if (std::strcmp(argv[1], "selfplay") == 0) return qm::selfplay_main(argc - 2, argv + 2);
        if (std::strcmp(argv[1], "verify") == 0) return qm::verify_main(argc - 2, argv + 2);
        if (std::strcmp(argv[1], "replay") == 0) return qm::replay_main(argc - 2, argv + 2);
        if (std::strcmp(argv[1], "best") == 0) return qm::best_main(argc - 2, argv + 2);
        if (std::strcmp(argv[1], "--version") == 0 && argc == 2) {
            std::printf("quillmere-sim %s\n", qm::kVersion);
            return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
        }
    }
    std::fputs("usage: quillmere-sim shot < shot.json | layout < layout.json | selfplay --games N --seed S [options] | "
               "verify FILE... | replay FILE | best [--table BALL,POCKET] | --version\n",
               stderr);
    return 2;
}
