// `quillmere-sim shot`: the four balls of the input set on the table the game
// lays out, then the game's rolling tick without the end-of-shot step, one
// JSON line per tick, until every ball rests or the tick limit is reached.
#include <cstdio>
#include <iostream>
#include <string>

#include "flow/ballrolling.h"
#include "sim/commands.h"
#include "sim/sim_input.h"
#include "state/ball.h"

namespace qm {
int shot_main(const Arguments& args) {
    expect_operands(args, 0, 0, "");
    std::unique_ptr<SimTable> table;
    SimInput in;
    try {
        in = read_input(std::cin, true);
        table = make_shot_table(in);
    } catch (const InputError& e) {
        std::fprintf(stderr, "quillmere-sim shot: %s: %s\n", e.field.c_str(), e.message.c_str());
        return 2;
    }

    Pool& p = table->p;
    p.score.shots = 0;
    const auto beeps0 = table->platform.beeps;

    std::string line;
    for (std::uint64_t k = 1; k <= in.max_ticks; ++k) {
        const int sink = roll_balls(p).pocket;
        p.ui.window.clear_painting();  // nobody looks at it; keeps a long shot's memory flat
        line = "{\"tick\":" + std::to_string(k) + ",\"balls\":[";
        for (int n = 1; n <= 4; ++n) {
            if (n > 1) line += ',';
            line += ball_json(ball_input(p.table, n));
        }
        line += "],\"shots\":" + json_number(p.score.shots) +
                ",\"beeps\":" + std::to_string(table->platform.beeps - beeps0) + ",\"sink\":" + std::to_string(sink) +
                "}\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
        if (all_at_rest(p.table)) break;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace qm
