// How the simulator's commands read their arguments: options by their long
// names (`--games 3` or `--games=3`), `-h`/`--help`, `--` before operands
// that start with a dash; and how --help is written and a refusal is said.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

// One option a command takes: its name with the dashes, the value it needs
// ("" for a switch) and its line in --help (with the ranges the code allows).
struct OptionSpec {
    std::string_view name, value;
    std::string text;
};

// An argument refused: the one line that says why, without the program's name.
struct ArgumentError {
    std::string message;
};

struct Arguments {
    bool help = false;
    std::vector<std::pair<std::string_view, std::string>> options;  // name and value, in order given
    std::vector<std::string> operands;
};

// Reads the arguments after a command's name against the options it takes.
// Unknown options (all of them, named in one message), an option without
// its value and a value given to a switch throw ArgumentError; --help
// anywhere before `--` wins over every other argument.
Arguments read_arguments(int argc, char** argv, std::span<const OptionSpec> options);

// Throws ArgumentError unless from `least` to `most` operands were given:
// "missing <what>", or "unexpected argument 'x'" for the first one too many.
void expect_operands(const Arguments& args, std::size_t least, std::size_t most, std::string_view what);

// "  --games N   the number of games", one line each, the texts in one
// column from the 27th character (a longer name pushes its own text on).
std::string option_lines(std::span<const OptionSpec> options);

// The line said on standard error when `command` ("quillmere-sim" or
// "quillmere-sim selfplay") refuses its arguments, with a pointer to its
// --help; returns the exit status for it, 2.
int refuse_arguments(const std::string& command, const std::string& message);

// Writes `text` to standard output; the exit status of --help: 0, or 1 when
// standard output cannot be written.
int print_help(const std::string& text);

}  // namespace qm
