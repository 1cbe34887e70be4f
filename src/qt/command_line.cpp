// The game's command line through QCommandLineParser. Qt's own options are
// declared beside the game's, so that the parser knows which of them take a
// value; one dash reads as two, as Qt reads them.
#include "qt/command_line.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string_view>

#include <QCommandLineParser>

namespace qm {
namespace {

// One row feeds both the parser and the --help text. The rows live in static tables, so
// option_named can hand out pointers that stay valid, and qt_arguments can tell by address which
// table a row is in.
struct OptionLine {
    const char* names;  // for --help: "-h, --help"
    // Must not be null: its first character is read to tell a switch from an option with a value.
    const char* value;  // "" for a switch
    const char* text;
};

constexpr OptionLine kGameOptions[] = {
    {"--replay", "FILE", "play the game record FILE back in the window"},
    {"--record-self-play", "", "record the program's self-play games too"},
    {"-h, --help", "", "this help, then exit"},
    {"--version", "", "the program's name and version, then exit"},
};

// The options QGuiApplication and QApplication read from the command line.
constexpr OptionLine kQtOptions[] = {
    {"-platform", "NAME[:OPTIONS]", "the window system: xcb, wayland, offscreen ..."},
    {"-platformpluginpath", "PATH", "where to look for window system plugins"},
    {"-platformtheme", "NAME", "the platform theme"},
    {"-plugin", "NAME", "an input plugin to load"},
    {"-display", "DISPLAY", "the X11 display to open"},
    {"-geometry", "GEOMETRY", "the window's place and size on X11"},
    {"-qwindowgeometry", "GEOMETRY", "the window's place and size"},
    {"-qwindowicon", "FILE", "the window's icon"},
    {"-qwindowtitle", "TITLE", "the window's title"},
    {"-session", "SESSION", "the desktop session to restore"},
    {"-style", "STYLE", "the buttons' and scroll bars' style: Fusion ..."},
    {"-stylesheet", "FILE", "a Qt style sheet for the buttons and scroll bars"},
    {"-reverse", "", "lay the window out from right to left"},
    {"-widgetcount", "", "count the widgets left at the end"},
};

// "--replay" -> "replay"; "-h, --help" -> "h", "help".
QStringList parser_names(const char* names) {
    QStringList out;
    // QCommandLineOption wants names without their dashes. They are counted name by name, since
    // "-h" loses one and "--help" two.
    for (QString n : QString(names).split(", ")) out << n.remove(0, n.startsWith("--") ? 2 : 1);
    return out;
}

void declare(QCommandLineParser& parser, const OptionLine& o) {
    // An empty value name makes the option a switch for the parser, so the tables need no separate
    // flag.
    parser.addOption(QCommandLineOption(parser_names(o.names), o.text, o.value));
}

// The argument as written for a parser's option name: "-bogus" or "--bogus" for "bogus".
QString as_written(const QStringList& arguments, const QString& name) {
    // Starts after the program's name and stops at "--", past which nothing is an option.
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != "--"; ++i) {
        // Cuts off a value, so that "--bogus=3" is compared and returned as "--bogus".
        const QString a = arguments[i].section('=', 0, 0);
        if (a.startsWith('-') && (a.mid(1) == name || a.mid(2) == name)) return a;
    }
    return "--" + name;
}

// "a", "a and b", "a, b and c".
std::string listed(const QStringList& items) {
    QString out;
    // The separator goes before an item: for three items it is nothing, then ", ", then " and ".
    for (qsizetype i = 0; i < items.size(); ++i)
        out += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return out.toStdString();
}

// The option an argument names ("-style=Fusion" names -style), or null.
const OptionLine* option_named(const QString& argument) {
    if (!argument.startsWith('-')) return nullptr;
    // "-style=Fusion" and "--style=Fusion" both become "style". A bare "-" or "--" leaves an empty
    // name, which no row has, so it gives null.
    const QString name = argument.section('=', 0, 0).mid(argument.startsWith("--") ? 2 : 1);
    for (const std::span<const OptionLine> table : {std::span<const OptionLine>(kGameOptions), std::span<const OptionLine>(kQtOptions)})
        for (const OptionLine& o : table)
            if (parser_names(o.names).contains(name)) return &o;
    return nullptr;
}

// Why the parser refused the arguments, in the game's words.
std::string refusal(const QCommandLineParser& parser, const QStringList& arguments) {
    // The causes are tried in order and the first that fits is reported. The list must hold at
    // least the program's name, because last() needs an element.
    QStringList unknown;
    for (const QString& name : parser.unknownOptionNames()) unknown << as_written(arguments, name);
    if (!unknown.isEmpty()) return (unknown.size() == 1 ? "unknown option " : "unknown options ") + listed(unknown);
    // The parser takes whatever follows an option that needs a value, so a
    // value can be missing only after the last argument.
    const QString last = arguments.last();
    // "--replay" at the end gives "--replay needs a value (--replay FILE)". An equals sign means a
    // value was given, even an empty one, so that case is left to read_game_arguments.
    if (const OptionLine* o = option_named(last); o && *o->value && !last.contains('='))
        return last.toStdString() + " needs a value (" + last.toStdString() + " " + o->value + ")";
    // A switch written with a value: "--version=2" gives "--version takes no value".
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != "--"; ++i)
        if (const OptionLine* o = option_named(arguments[i]); o && !*o->value && arguments[i].contains('='))
            return arguments[i].section('=', 0, 0).toStdString() + " takes no value";
    return parser.errorText().toStdString();
}

std::string option_lines(std::span<const OptionLine> options) {
    constexpr qsizetype kColumn = 29;
    std::string out;
    for (const OptionLine& o : options) {
        std::string line = std::string("  ") + o.names + (*o.value ? std::string(" ") + o.value : "");
        // Pads the text to column 29: "  -h, --help" is 12 characters long and gets 17 spaces. The
        // sum is signed so that a line past the column goes negative and still gets two spaces,
        // not a huge count.
        line.append(static_cast<std::size_t>(std::max<qsizetype>(kColumn - qsizetype(line.size()), 2)), ' ');
        out += line + o.text + "\n";
    }
    return out;
}

}  // namespace

// The order of the checks decides the answer: a parse error comes before --help, --help before
// --version, and both before the records are counted. So --help beside two records still prints
// the help, but beside an unknown option it is refused.
GameArguments read_game_arguments(const QStringList& arguments) {
    QCommandLineParser parser;
    // Without this, "-platform" would be read as a bundle of one-letter options: p, l, a and so
    // on.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionLine& o : kGameOptions) declare(parser, o);
    // With these declared, the "xcb" in "-platform xcb" is taken as the option's value and not as
    // a game record.
    for (const OptionLine& o : kQtOptions) declare(parser, o);
    GameArguments out;
    // parse() reports failure to the caller, where process() would print its own message and exit.
    if (!parser.parse(arguments)) {
        out.ask = GameArguments::Ask::refused;
        out.refusal = refusal(parser, arguments);
        return out;
    }
    if (parser.isSet("help")) {
        out.ask = GameArguments::Ask::help;
        return out;
    }
    if (parser.isSet("version")) {
        out.ask = GameArguments::Ask::version;
        return out;
    }
    QStringList records = parser.positionalArguments();
    if (parser.isSet("replay")) {
        // Reached by "--replay=", which the parser accepts with an empty value.
        if (parser.value("replay").isEmpty()) {
            out.ask = GameArguments::Ask::refused;
            out.refusal = as_written(arguments, "replay").toStdString() + " needs a value (--replay FILE)";
            return out;
        }
        // Goes first, so that records[1] below is the surplus one: "--replay a b" makes the list
        // a, b and the refusal names 'b'.
        records.prepend(parser.value("replay"));
    }
    if (records.size() > 1) {
        out.ask = GameArguments::Ask::refused;
        out.refusal = "unexpected argument '" + records[1].toStdString() + "': one game record at a time";
        return out;
    }
    if (!records.isEmpty()) out.replay = records[0];
    out.record_self_play = parser.isSet("record-self-play");
    return out;
}

std::vector<std::string> qt_arguments(int argc, char** argv) {
    std::vector<std::string> out;
    // The program's name is kept whole even if it has an equals sign, hence the i > 0 below.
    for (int i = 0; i < argc && std::string_view(argv[i]) != "--"; ++i) {
        const std::string a = argv[i];
        const std::size_t eq = a.find('=');
        const OptionLine* o = i > 0 && eq != std::string::npos ? option_named(QString::fromLocal8Bit(argv[i])) : nullptr;
        // Compares addresses, not names: option_named returns a row of one of the two tables, and
        // only a row of Qt's table leads to a split. "--replay=x" therefore stays in one piece.
        const bool qt_value = o && *o->value && std::any_of(std::begin(kQtOptions), std::end(kQtOptions),
                                                            [&](const OptionLine& q) { return &q == o; });
        if (!qt_value) {
            out.push_back(a);
            continue;
        }
        // Cut at the first equals sign, so a value may hold more of them: "-stylesheet=a=b"
        // becomes "-stylesheet" and "a=b". The pieces come from the original bytes; the QString
        // serves only for the lookup.
        out.push_back(a.substr(0, eq));
        out.push_back(a.substr(eq + 1));
    }
    return out;
}

// Both lists are built from the tables the parser uses, so a row added there shows up here too.
std::string game_help() {
    return "Usage: quillmere [OPTION]... [FILE.quillmere]\n"
           "Single-player billiards: two reds, then the 8-ball, in as few shots as you can.\n"
           "A game record FILE named alone is played back, as with --replay.\n"
           "\nOptions:\n" +
           option_lines(kGameOptions) + "\nQt's options (with one dash or two):\n" + option_lines(kQtOptions) +
           "\n'man quillmere' tells how to play, and where preferences and records are kept.\n";
}

}  // namespace qm
