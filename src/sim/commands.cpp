// The command line of quillmere-sim: the first argument names the command,
// or asks for --help or --version; the rest are the command's own, read
// against its options.
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

#include "sim/commands.h"
#include "sim/selfplay.h"
#include "version.h"

namespace qm {
namespace {

// Picks a command by the program's first argument and runs it. run_sim looks the name up in the
// table from sim_commands, has read_arguments read the rest against that command's options, and
// then either prints its help or calls its run function. An ArgumentError from either step is
// caught here and becomes one refusal line with status 2. The help texts are built from the same
// table, so a new row there is enough to have a command both found and listed.
constexpr const char* kProgram = "quillmere-sim";

std::string usage_of(const Command& c) {
    return "Usage: " + std::string(kProgram) + " " + std::string(c.name) + " " + std::string(c.usage) + "\n";
}

// Everything: the commands, each command's options and the program's own.
std::string program_help(const std::vector<Command>& commands) {
    std::string text = "Usage: " + std::string(kProgram) + " COMMAND [ARGUMENT]...\n" +
                       "The Quillmere table without a window: shots, self-play games, game records.\n"
                       "\nCommands:\n";
    // Commands are laid out as options without a value, so option_lines puts their summaries in
    // the same column as the option texts below.
    std::vector<OptionSpec> lines;
    for (const Command& c : commands) lines.push_back({c.name, "", std::string(c.summary)});
    text += option_lines(lines);
    for (const Command& c : commands)
        if (!c.options.empty()) text += "\nOptions of " + std::string(c.name) + ":\n" + option_lines(c.options);
    text += "\nOptions:\n" +
            option_lines(std::vector<OptionSpec>{
                {"-h, --help", "", "this help; after a command, that command's"},
                {"--version", "", "the program's name and version, then exit"}}) +
            "\n'man quillmere-sim' gives the input and output formats.\n";
    return text;
}

// The table's summaries start in lower case and have no full stop, which suits the program's list;
// here the first letter is raised and the stop added to make a sentence.
std::string command_help(const Command& c) {
    std::string summary(c.summary);
    // toupper is defined for unsigned char values and EOF, hence the cast from a char that may be
    // negative.
    summary[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(summary[0])));
    // A copy, so that -h is listed without becoming an option of the command; read_arguments looks
    // for it by itself.
    std::vector<OptionSpec> options = c.options;
    options.push_back({"-h, --help", "", "this help, then exit"});
    return usage_of(c) + summary + ".\n\nOptions:\n" + option_lines(options);
}

}  // namespace

int run_sim(int argc, char** argv) {
    const std::vector<Command> commands = sim_commands();
    if (argc < 2) return refuse_arguments(kProgram, "no command given");
    const std::string_view first = argv[1];
    if (first == "-h" || first == "--help") return print_help(program_help(commands));
    if (first == "--version") {
        if (argc > 2) return refuse_arguments(kProgram, "unexpected argument '" + std::string(argv[2]) + "'");
        return print_help(std::string(kProgram) + " " + kVersion + "\n");
    }
    // A lone "-" is not taken for an option and ends below as an unknown command.
    if (first.size() > 1 && first[0] == '-')
        return refuse_arguments(kProgram, "unknown option " + std::string(first.substr(0, first.find('='))));
    for (const Command& c : commands) {
        if (c.name != first) continue;
        const std::string command = std::string(kProgram) + " " + std::string(c.name);
        try {
            // argc is at least 2 here, so leaving out the program's and the command's names gives
            // a count of 0 or more.
            const Arguments args = read_arguments(argc - 2, argv + 2, c.options);
            if (args.help) return print_help(command_help(c));
            // Run inside the try, so that an ArgumentError thrown by the command itself is also
            // reported under its name.
            return c.run(args);
        } catch (const ArgumentError& e) {
            return refuse_arguments(command, e.message);
        }
    }
    return refuse_arguments(kProgram, "unknown command '" + std::string(first) + "'");
}

std::vector<Command> sim_commands() {
    return {
        {"shot", "< shot.json", "one shot tick by tick, from JSON on standard input", {}, shot_main},
        {"layout", "< layout.json", "the table the game derives from a screen and two sizes", {}, layout_main},
        {"selfplay", "--games N --seed S [OPTION]...", "whole self-play games, a JSON line each and a summary",
         selfplay_options(), selfplay_main},
        {"verify", "FILE...", "game records rolled again and compared with them", {},
         verify_main},
        {"replay", "FILE", "a game record's shots rolled again, as JSON", {}, replay_main},
        {"best", "[--table BALL,POCKET]", "the player's ten best games on each table, as JSON",
         {{"--table", "BALL,POCKET", "only the table of these ball and pocket sizes"}}, best_main},
    };
}

}  // namespace qm
