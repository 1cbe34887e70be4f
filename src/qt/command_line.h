// The game's command line, read with QCommandLineParser before any window
// system is asked for: the game's own options, Qt's (which stay in argv for
// QApplication to take), a game record named alone, and the --help text.
#pragma once

#include <string>
#include <vector>

#include <QStringList>

namespace qm {

struct GameArguments {
    enum class Ask { play, help, version, refused };
    Ask ask = Ask::play;
    QString replay;                // the game record to play back, or empty
    bool record_self_play = false;
    std::string refusal;           // when refused: the one line why, without the program's name
};

// Reads the arguments, the program's name first, as the program was started
// with them. An unknown option (all of them, named together), an option
// without its value, a value given to a switch and a second game record are
// refused.
GameArguments read_game_arguments(const QStringList& arguments);

// The arguments for QApplication and the display check, the program's name
// first: those before "--", with a Qt option whose value follows an equals
// sign ("-platform=offscreen") split in two, the only way Qt reads it.
std::vector<std::string> qt_arguments(int argc, char** argv);

// What `quillmere --help` prints: every option, one line each.
std::string game_help();

}  // namespace qm
