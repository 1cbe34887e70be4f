// The few services the game asks of the machine: a beep, the table's sounds,
// random numbers that can be seeded from the clock, a store for the
// preferences, a place for the game records and the best games, and the exit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "record/best_games.h"
#include "state/sound.h"
#include "ui/geometry.h"

namespace qm {

// The preferences kept between runs. A store written before the sound's
// three existed lacks them; they take their defaults then.
struct Prefs {
    int pocket = 0;  // pocket size, twips
    int ball = 0;    // ball size, twips
    int trails = 0;  // 1 on, 0 off
    int smooth = 1;  // smooth motion: 1 on, 0 off
    int sound = static_cast<int>(SoundChoice::beep);
    int mono = 0;      // 1 both ears hear every sound alike
    int volume = 80;   // of the table sounds, 0 .. 100
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual void beep() = 0;
    // Starts the sounds together, mixed, once the running handler returns. By
    // default nothing sounds.
    virtual void play(const std::vector<Sound>& sounds) { (void)sounds; }
    virtual void randomize() = 0;  // seed the random numbers from the clock
    virtual double rnd() = 0;      // uniform in [0, 1)
    // The stored values, or nothing when the store is missing, unreadable or incomplete.
    virtual std::optional<Prefs> load_prefs() = 0;
    virtual bool save_prefs(const Prefs& prefs) = 0;
    // One short line for the player when the preferences could not be read
    // or will not be kept, said after `load_prefs`; empty when all is well.
    virtual std::string prefs_trouble() { return {}; }
    virtual void quit() = 0;  // end the program at once
    // Keeps the whole text of game record `game` (numbered from 1 in this
    // run) in place of what was kept for it before. False when it was not
    // kept; the platform tells the player once. By default nothing is kept.
    virtual bool keep_record(std::uint64_t game, const std::string& text) {
        (void)game, (void)text;
        return false;
    }
    // Adds a game the player finished to the best games, dated now and naming
    // the file record `game` went to, and returns the list with it. `trouble`
    // is one line for the window when the list was set aside or not kept.
    virtual BestGames add_finished_game(std::uint64_t game, FinishedGame finished, std::string& trouble) {
        (void)game;
        trouble.clear();
        return BestGames{{std::move(finished)}};
    }
    // The best games as kept; `trouble` as above.
    virtual BestGames best_games(std::string& trouble) {
        trouble.clear();
        return {};
    }
    // The kept record named `name` (as the best games name it), read
    // strictly; throws RecordError.
    virtual GameRecord kept_record(const std::string& name) {
        throw RecordError{0, "", name + " is not kept: this game keeps no records"};
    }
};

// The screen the window opens on.
struct Screen {
    double width_px = 1024;
    double height_px = 768;
    double twips_per_pixel = kTwipsPerPixel;  // 1440 / logical dots per inch
};

}  // namespace qm
