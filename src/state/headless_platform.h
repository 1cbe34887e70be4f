// Platform services without a machine behind them: a seeded random stream that
// the clock never reseeds, counted beeps, the table sounds asked for, preferences and game records kept in memory.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "state/platform.h"
#include "state/seeded_random.h"

namespace qm {

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(std::uint64_t seed = 1) : random_(seed) {}

    void beep() override { ++beeps; }
    void play(const std::vector<Sound>& s) override { sounds.insert(sounds.end(), s.begin(), s.end()); }
    void randomize() override {}  // the seed stands in for the clock: same seed, same games
    double rnd() override { return random_.unit(); }
    std::optional<Prefs> load_prefs() override { return stored; }
    bool save_prefs(const Prefs& p) override {
        if (!writable) return false;
        stored = p;
        return true;
    }
    void quit() override { quitted = true; }
    std::string prefs_trouble() override { return trouble; }
    bool keep_record(std::uint64_t game, const std::string& text) override {
        if (!keeps_records) return false;
        records[game] = text;
        return true;
    }

    BestGames add_finished_game(std::uint64_t game, FinishedGame finished, std::string& trouble) override {
        trouble = best_trouble;
        finished.date = "2026-12-18T10:00:" + std::to_string(10 + best.games.size() % 50);
        if (records.contains(game)) finished.record = record_name(game);
        best.games.push_back(finished);
        return best;
    }
    BestGames best_games(std::string& trouble) override {
        trouble = best_trouble;
        return best;
    }
    GameRecord kept_record(const std::string& name) override {
        for (const auto& [game, text] : records)
            if (record_name(game) == name) return parse_record(text);
        throw RecordError{0, "", name + " is not kept"};
    }
    static std::string record_name(std::uint64_t game) { return "game-" + std::to_string(game) + kRecordExtension; }

    std::uint64_t beeps = 0;
    std::vector<Sound> sounds;  // every table sound, in the order asked for
    std::optional<Prefs> stored;
    bool writable = true;
    std::string trouble;  // the line the store gives after a load
    bool quitted = false;
    bool keeps_records = false;                  // records are kept in `records` only when set
    std::map<std::uint64_t, std::string> records;  // by game number
    BestGames best;            // the best games, kept in memory; dated a second apart
    std::string best_trouble;  // the line the list gives at each use

private:
    SplitMix64 random_;
};

}  // namespace qm
