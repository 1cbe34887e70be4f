// The simulator's argument reader and its --help and refusal lines.
#include "sim/command_line.h"

#include <algorithm>
#include <cstdio>

namespace qm {

// Splits a command's arguments into options and operands, and prints the help and refusals around
// them. read_arguments makes one pass from left to right against the command's OptionSpec table
// and throws ArgumentError for what does not fit; the values are kept as text for the command to
// check. expect_operands is the command's later check on the count, and option_lines lays such a
// table out for --help.
Arguments read_arguments(int argc, char** argv, std::span<const OptionSpec> options) {
    const std::vector<std::string_view> args(argv, argv + argc);
    Arguments out;
    const auto end_of_options = std::find(args.begin(), args.end(), "--");
    // The search stops at "--" but looks at values too, so an -h standing where a value belongs
    // also asks for help.
    if (std::any_of(args.begin(), end_of_options, [](std::string_view a) { return a == "-h" || a == "--help"; })) {
        out.help = true;
        return out;
    }
    std::vector<std::string_view> unknown;
    for (auto it = args.begin(); it != args.end(); ++it) {
        const std::string_view a = *it;
        if (it == end_of_options) {
            out.operands.insert(out.operands.end(), it + 1, args.end());
            break;
        }
        // "-" alone names standard input, as an operand.
        if (a.size() < 2 || a[0] != '-') {
            out.operands.emplace_back(a);
            continue;
        }
        const std::size_t eq = a.find('=');
        const std::string_view name = a.substr(0, eq);
        const auto spec = std::find_if(options.begin(), options.end(), [&](const OptionSpec& o) { return o.name == name; });
        if (spec == options.end()) {
            // Collected, not thrown, so that one message can name them all; a separate value after
            // an unknown option is meanwhile read as an operand.
            unknown.push_back(name);
        } else if (spec->value.empty()) {
            if (eq != std::string_view::npos) throw ArgumentError{std::string(name) + " takes no value"};
            // The name stored is a view of the spec's, so the characters behind it must outlive
            // the Arguments.
            out.options.emplace_back(spec->name, "");
        } else if (eq != std::string_view::npos) {
            out.options.emplace_back(spec->name, std::string(a.substr(eq + 1)));
        } else if (it + 1 == args.end()) {
            throw ArgumentError{std::string(name) + " needs a value (" + std::string(name) + " " +
                                std::string(spec->value) + ")"};
        } else {
            // The next argument is the value whatever it begins with: "--seed -5" gives the value
            // "-5".
            out.options.emplace_back(spec->name, std::string(*++it));
        }
    }
    if (!unknown.empty()) {
        std::string message = unknown.size() == 1 ? "unknown option " : "unknown options ";
        for (std::size_t i = 0; i < unknown.size(); ++i)
            message += (i == 0 ? "" : i + 1 == unknown.size() ? " and " : ", ") + std::string(unknown[i]);
        throw ArgumentError{message};
    }
    return out;
}

void expect_operands(const Arguments& args, std::size_t least, std::size_t most, std::string_view what) {
    if (args.operands.size() < least) throw ArgumentError{"missing " + std::string(what)};
    // operands[most] is the first one too many, as the index starts at 0.
    if (args.operands.size() > most) throw ArgumentError{"unexpected argument '" + args.operands[most] + "'"};
}

std::string option_lines(std::span<const OptionSpec> options) {
    constexpr std::size_t kColumn = 26;
    std::string out;
    for (const OptionSpec& o : options) {
        std::string line = "  " + std::string(o.name);
        if (!o.value.empty()) line += " " + std::string(o.value);
        // "  --games N" is 11 characters and gets 15 spaces; a line longer than 24 gets two.
        line.append(line.size() + 2 <= kColumn ? kColumn - line.size() : 2, ' ');
        out += line + std::string(o.text) + "\n";
    }
    return out;
}

int refuse_arguments(const std::string& command, const std::string& message) {
    std::fprintf(stderr, "%s: %s; see '%s --help'\n", command.c_str(), message.c_str(), command.c_str());
    return 2;
}

int print_help(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Output is buffered, so a write error may not show before the flush.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace qm
