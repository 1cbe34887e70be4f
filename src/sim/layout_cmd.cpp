// `quillmere-sim layout`: what the game derives at start-up from a screen and
// the two size values: the cloth, the pocket mouths and the sizes.
#include <cstdio>
#include <iostream>
#include <string>

#include "sim/commands.h"
#include "sim/sim_input.h"

namespace qm {

// Reads one input from standard input, builds the table from it and prints the geometry as a
// single JSON line. Reading and building are done before anything is written, so an InputError
// gives status 2 and one line on standard error, with standard output left empty.
int layout_main(const Arguments& args) {
    expect_operands(args, 0, 0, "");
    std::unique_ptr<SimTable> table;
    try {
        table = make_table(read_input(std::cin, false));
    } catch (const InputError& e) {
        std::fprintf(stderr, "quillmere-sim layout: %s: %s\n", e.field.c_str(), e.message.c_str());
        return 2;
    }
    // p belongs to `table`, which must stay alive while the line is built.
    const Pool& p = table->p;
    // "table" is left, top, width and height, not two corners; the two pocket diameters lose any
    // fraction through int().
    const std::string line =
        "{\"table\":[" + json_number(p.ui.Table.left()) + "," + json_number(p.ui.Table.top()) + "," +
        json_number(p.ui.Table.width()) + "," + json_number(p.ui.Table.height()) + "],\"p\":[" + json_number(p.table.p1) + "," +
        json_number(p.table.p2) + "," + json_number(p.table.p3) + "," + json_number(p.table.p4) + "," + json_number(p.table.p5) + "," +
        json_number(p.table.p6) + "],\"balldiameter\":" + json_number(p.table.balldiameter) +
        ",\"ballradius\":" + json_number(p.table.ballradius) +
        ",\"cornerpocketdiameter\":" + std::to_string(int(p.table.cornerpocketdiameter)) +
        ",\"sidepocketdiameter\":" + std::to_string(int(p.table.sidepocketdiameter)) + "}\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace qm
