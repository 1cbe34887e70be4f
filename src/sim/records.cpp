// `quillmere-sim verify` and `replay`: game records read strictly, their
// shots rolled again by this build from their recorded starts.
#include <cstdio>
#include <string>
#include <vector>

#include "flow/record_play.h"
#include "record/record_files.h"
#include "sim/commands.h"

namespace qm {
namespace {

// The record at `path`, checked on its table; nothing when it is bad, said in one line.
bool load_checked(const char* command, const std::string& path, GameRecord& out) {
    // check_on_table shares the try with the loading, so a record that reads well but is refused
    // on its table gets the same kind of message; `out` is then already filled although false is
    // returned.
    try {
        out = load_record(path);
        check_on_table(out);
        return true;
    } catch (const RecordError& e) {
        std::fprintf(stderr, "quillmere-sim %s: %s\n", command, describe(path, e).c_str());
        return false;
    }
}

// Empty when the record's fingerprint equals this build's; otherwise a suffix with both, which
// tells the reader that a difference may come from the change of physics.
std::string physics_note(const RecordHeader& h) {
    if (h.physics == kPhysicsFingerprint) return {};
    return " (recorded with physics " + fingerprint_text(h.physics) + ", this build's is " +
           fingerprint_text(kPhysicsFingerprint) + ")";
}

}  // namespace

// Plays the loaded records in turn, stopping within a file at its first difference but going on to
// the next file; one difference anywhere makes the status 1.
int verify_main(const Arguments& args) {
    // The count itself is passed as the upper bound, so there is no limit; an empty list is still
    // refused.
    expect_operands(args, 1, args.operands.size(), "the game record FILE to verify");
    const std::vector<std::string>& files = args.operands;
    // Every file is read and checked before any shot is played.
    std::vector<GameRecord> records(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!load_checked("verify", files[i], records[i])) return 2;

    int status = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const GameRecord& r = records[i];
        std::string difference;
        std::size_t where = 0;
        int shots = 0;
        // With entries shot, retry, shot and a difference in the last, `shots` ends at 2 and
        // `where` at index 2, which line_of_entry turns into the line reported.
        for (std::size_t k = 0; k < r.entries.size() && difference.empty(); ++k) {
            if (r.entries[k].retry) continue;
            ++shots;
            difference = first_difference(r.entries[k].shot, play_recorded_shot(r.header, r.entries[k].shot));
            where = k;
        }
        if (difference.empty()) {
            std::printf("%s: %d shot%s verified%s\n", files[i].c_str(), shots, shots == 1 ? "" : "s",
                        physics_note(r.header).c_str());
        } else {
            status = 1;
            std::printf("%s: shot %d (line %zu): %s%s\n", files[i].c_str(), r.entries[where].shot.number,
                        line_of_entry(where), difference.c_str(), physics_note(r.header).c_str());
        }
    }
    if (std::fflush(stdout) != 0) return 1;
    return status;
}

// Prints the entries in record order, a retry keeping its place among the results; nothing is
// compared with the recorded results here.
int replay_main(const Arguments& args) {
    expect_operands(args, 1, 1, "the game record FILE to replay");
    GameRecord r;
    if (!load_checked("replay", args.operands[0], r)) return 2;
    for (const RecordEntry& e : r.entries) {
        const std::string line =
            e.retry ? retry_line(e.shot.number) : result_json(e.shot.number, play_recorded_shot(r.header, e.shot));
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace qm
