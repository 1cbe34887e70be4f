// Game records on disc: reading one file with the checks that keep a FIFO, a
// folder or a huge file from being read, and keeping a run's records in a
// folder, each written whole and renamed into place, the oldest pruned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "record/game_record.h"

namespace qm {

// The whole text of a record file, refused (RecordError, line 0) when it is
// not a regular file or is larger than any record; nothing is read then.
std::string read_record_file(const std::string& path);
// read_record_file and parse_record.
GameRecord load_record(const std::string& path);

// Writes `text` as the file `path`: into a new file beside it, flushed to
// disc, then renamed over it, so that a crash or a full disc leaves the old
// file or the new one, never a part. False with `why` on failure.
bool write_atomically(const std::string& path, const std::string& text, std::string& why);

// Makes `dir` and its missing parents; the ones made here get mode 0700.
// False with `why` when a part of it is not a folder or cannot be made.
bool make_private_folder(const std::string& dir, std::string& why);

// "2026-12-17_14-05-09": a record's name, local date and time.
std::string record_stamp(std::int64_t seconds_since_epoch);

class RecordFolder {
public:
    // `name` gives a new record's file name without its folder; `keep` is how
    // many of the newest records named by date stay (0: all), besides those
    // `kept` names (the best games'), which are never pruned; when `kept`
    // cannot tell (false), nothing is pruned.
    RecordFolder(std::string folder, std::function<std::string()> name, std::size_t keep,
                 std::function<bool(std::set<std::string>&)> kept = {});

    // Keeps game `game`'s text in full, in place of its earlier text. The
    // folder (mode 0700) is made at the first record; false with `why` when
    // it cannot be written.
    bool keep(std::uint64_t game, const std::string& text, std::string& why);
    const std::string& folder() const { return folder_; }
    // The file game `game` went to, empty when none.
    std::string path_of(std::uint64_t game) const;

private:
    void prune();
    std::string folder_;
    std::function<std::string()> name_;
    std::size_t keep_;
    std::function<bool(std::set<std::string>&)> kept_;
    std::map<std::uint64_t, std::string> paths_;
};

// $XDG_DATA_HOME/quillmere/games, else ~/.local/share/quillmere/games; empty
// when neither variable gives an absolute folder.
std::string default_record_folder(const char* xdg_data_home, const char* home);

}  // namespace qm
