// The machine's services for the game on the desktop: the beep (the desktop's
// bell sound, else the system beep), the table's sounds, a clock-seeded random stream, the
// preferences in the user's configuration folder, the end of the program, and
// the screen the window opens on, and the folder the game records are kept in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QProcessEnvironment>
#include <QString>

#include "record/record_files.h"
#include "state/platform.h"
#include "state/seeded_random.h"
#include "qt/bell.h"
#include "qt/sound_player.h"

namespace qm {

// Where the preferences live: $XDG_CONFIG_HOME/quillmere/quillmere.conf, or
// $HOME/.config/quillmere/quillmere.conf without it. Missing folders are made
// at the first save, for the owner alone (mode 0700).
struct StoreLocation {
    QString file;     // empty: there is nowhere to keep the preferences
    QString problem;  // why not, in a few words
};
StoreLocation locate_store(const QProcessEnvironment& env);

// What reading a store gave: the three values, or why they cannot be used.
struct StoreRead {
    std::optional<Prefs> prefs;
    QString problem;  // empty when the store is simply not there yet
};
StoreRead read_store(const QString& file);

// Writes the store whole or not at all: a new file beside it that replaces the
// old one only once it is complete. Gives the reason on failure, else empty.
QString write_store(const QString& file, const Prefs& prefs);
// Whether a save could write the store: its folder, or the nearest one its folders would be made in, takes a file.
bool store_writable(const QString& file);

class QtPlatform : public Platform {
public:
    // Finds the store from the process environment.
    QtPlatform();
    // A store file of the caller's choosing; an empty name keeps no preferences.
    explicit QtPlatform(QString settings_file, QString problem = {});

    // Beeps asked for within one turn of the event loop (one tick's contacts)
    // make one sound, played once the running handler returns.
    void beep() override;
    // The sounds asked for within one turn of the event loop start together,
    // once the running handler returns (with the tick's picture).
    void play(const std::vector<Sound>& sounds) override;
    void randomize() override;
    double rnd() override;
    std::optional<Prefs> load_prefs() override;
    bool save_prefs(const Prefs& prefs) override;
    std::string prefs_trouble() override { return trouble_.toStdString(); }
    void quit() override;
    // Into the record folder; the first failure is reported once.
    bool keep_record(std::uint64_t game, const std::string& text) override;
    // The best games list beside the record folder (best-games.json).
    BestGames add_finished_game(std::uint64_t game, FinishedGame finished, std::string& trouble) override;
    BestGames best_games(std::string& trouble) override;
    GameRecord kept_record(const std::string& name) override;

    // Keeps the game records in `folder` (the newest 200 of them, and every
    // table's best ten), named by the date and time of their first shot, and
    // the best games list beside the folder; empty: nowhere, said once. The
    // platform made from the environment keeps them in
    // $XDG_DATA_HOME/quillmere/games; one made with a store file keeps none.
    void keep_records_in(const std::string& folder);

    QString settings_path() const { return settings_file_; }

    // The sound service that plays the beeps; without one, or where it cannot
    // play, the system beep sounds instead.
    void use_bell(std::unique_ptr<BellPlayer> bell) { bell_ = std::move(bell); }

    // The sound service that plays the table's sounds; without one, or where
    // it cannot play, they are silent, said once.
    void use_sounds(std::unique_ptr<SoundPlayer> sounds) { sounds_ = std::move(sounds); }
    // Where a line for each table sound started goes (its wall-clock time, kind,
    // loudness and pan), for measuring its delay against a recording; none unless set.
    std::function<void(const QString&)> sound_log;

    // Where the one-line messages about the store and the bell go; standard error unless replaced.
    std::function<void(const QString&)> report;
    // The system beep; Qt's unless replaced.
    std::function<void()> system_beep;

private:
    QString settings_file_;
    QString no_store_;  // why there is no store; said once
    bool told_no_store_ = false;
    QString trouble_;  // the player's line after the last load
    std::unique_ptr<RecordFolder> records_;
    std::string best_path_;  // the best games list; empty: none kept
    bool told_no_records_ = false;
    SplitMix64 random_{0x853C49E6748FEA9Bull};  // reseeded from the clock at randomize()
    std::unique_ptr<BellPlayer> bell_;
    bool beep_due_ = false;   // a beep is asked for and its sound not started yet
    bool told_no_bell_ = false;
    std::unique_ptr<SoundPlayer> sounds_;
    std::vector<Sound> sounds_due_;  // asked for in this turn, not started yet
    bool told_no_sounds_ = false;
    QObject beeps_;  // receives the call that sounds the turn's beeps; it dies with the platform
};

// The primary screen: its size in pixels and 1440 / its logical dots per inch.
Screen primary_screen();

}  // namespace qm
