#include "record/record_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {
namespace {

namespace fs = std::filesystem;

std::string os_error(int err) { return std::strerror(err); }

// Closes the descriptor on every way out of its scope, thrown errors included. It must not be
// copied, or the same descriptor would be closed twice.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

// Climbs to the nearest folder that exists, then makes the missing ones from the top down. With
// only /home/u present, /home/u/a/b collects b, then a, and makes a, then b. Folders already there
// keep their permissions.
bool make_private_folder(const std::string& folder, std::string& why) {
    const fs::path dir(folder);
    std::vector<fs::path> missing;
    for (fs::path d = dir; !d.empty() && d != d.root_path(); d = d.parent_path()) {
        struct stat st;
        // A stat that fails for whatever reason counts as missing; mkdir then meets the obstacle
        // and supplies the message.
        if (::stat(d.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                why = d.string() + " is not a folder";
                return false;
            }
            break;
        }
        missing.push_back(d);
    }
    // EEXIST is no failure, as another process may have made the folder since the walk above.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
            why = "cannot make " + it->string() + ": " + os_error(errno);
            return false;
        }
    return true;
}

namespace {

// A name the game gave: a date and time, perhaps a number, and the extension.
bool dated_name(const std::string& name) {
    // Checked first, so that the loop can index 19 characters. What stands between the stamp and
    // the extension is not looked at, which lets numbered names such as
    // 2026-12-17_14-05-09_2.quillmere pass.
    if (name.size() < 19 + std::strlen(kRecordExtension)) return false;
    for (std::size_t i = 0; i < 19; ++i) {
        const char c = name[i];
        const bool digit = c >= '0' && c <= '9';
        if (i == 4 || i == 7 || i == 13 || i == 16 ? c != '-' : i == 10 ? c != '_' : !digit) return false;
    }
    return name.ends_with(kRecordExtension);
}

}  // namespace

std::string read_record_file(const std::string& path) {
    // Not blocking: a FIFO opens at once and is refused below, unread.
    Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (f.fd < 0) throw RecordError{0, "", "cannot be opened: " + os_error(errno)};
    struct stat st;
    if (::fstat(f.fd, &st) != 0) throw RecordError{0, "", "cannot be read: " + os_error(errno)};
    if (S_ISDIR(st.st_mode)) throw RecordError{0, "", "is a folder, not a game record"};
    if (!S_ISREG(st.st_mode)) throw RecordError{0, "", "is not a regular file (a FIFO, device or socket), not a game record"};
    // Refuses by size before anything is read; the loop below checks again because the size can
    // change meanwhile.
    if (static_cast<std::uint64_t>(st.st_size) > kMaxRecordBytes)
        throw RecordError{0, "", "is " + std::to_string(st.st_size) + " bytes, larger than any game record (" +
                                     std::to_string(kMaxRecordBytes) + " bytes)"};
    std::string text;
    char buf[65536];
    for (;;) {
        const ssize_t got = ::read(f.fd, buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw RecordError{0, "", "cannot be read: " + os_error(errno)};
        }
        if (got == 0) break;
        text.append(buf, static_cast<std::size_t>(got));
        // A file that grows while it is read stops at the limit.
        if (text.size() > kMaxRecordBytes)
            throw RecordError{0, "", "is larger than any game record (" + std::to_string(kMaxRecordBytes) + " bytes)"};
    }
    return text;
}

GameRecord load_record(const std::string& path) { return parse_record(read_record_file(path)); }

// Until the rename, the old file at `path` stays whole. The temporary name is fixed, so two
// writers of one path must be kept apart by the caller.
bool write_atomically(const std::string& path, const std::string& text, std::string& why) {
    const std::string temp = path + ".part";
    {
        // O_TRUNC clears what an interrupted run left behind, and O_NOFOLLOW makes the open fail
        // if the temporary name is a symbolic link.
        Fd f{::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600)};
        if (f.fd < 0) {
            why = "cannot write " + temp + ": " + os_error(errno);
            return false;
        }
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t put = ::write(f.fd, text.data() + done, text.size() - done);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                // A write that returns 0 sets no errno, so it is reported as a full disk.
                why = "cannot write " + temp + ": " + os_error(put < 0 ? errno : ENOSPC);
                ::unlink(temp.c_str());
                return false;
            }
            done += static_cast<std::size_t>(put);
        }
        // The data must reach the disk before the rename; otherwise a crash could leave the final
        // name on an empty or partial file.
        if (::fsync(f.fd) != 0) {
            why = "cannot write " + temp + ": " + os_error(errno);
            ::unlink(temp.c_str());
            return false;
        }
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        why = "cannot rename " + temp + " to " + path + ": " + os_error(errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// Gives the 19 characters that dated_name looks for. Being local time, a stamp can occur twice
// when clocks go back; keep then adds a number.
std::string record_stamp(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d_%H-%M-%S", &tm);
    return buf;
}

RecordFolder::RecordFolder(std::string folder, std::function<std::string()> name, std::size_t keep,
                           std::function<bool(std::set<std::string>&)> kept)
    : folder_(std::move(folder)), name_(std::move(name)), keep_(keep), kept_(std::move(kept)) {}

std::string RecordFolder::path_of(std::uint64_t game) const {
    const auto it = paths_.find(game);
    return it == paths_.end() ? std::string() : it->second;
}

bool RecordFolder::keep(std::uint64_t game, const std::string& text, std::string& why) {
    if (folder_.empty()) {
        why = "there is no folder for game records";
        return false;
    }
    auto it = paths_.find(game);
    if (it == paths_.end()) {
        if (!make_private_folder(folder_, why)) return false;
        // A name already taken gets a number: 2026-12-17_14-05-09_2.quillmere.
        const std::string stem = name_();
        std::string path = (fs::path(folder_) / (stem + kRecordExtension)).string();
        // Counts up from 2 until a name is free.
        for (int n = 2; ::access(path.c_str(), F_OK) == 0; ++n)
            path = (fs::path(folder_) / (stem + "_" + std::to_string(n) + kRecordExtension)).string();
        it = paths_.emplace(game, path).first;
        if (!write_atomically(path, text, why)) {
            // Forgets the name again, so that the next call for this game starts afresh instead of
            // taking the file as written.
            paths_.erase(it);
            return false;
        }
        // Only a new file can push the folder over its limit, so rewriting one does not prune.
        prune();
        return true;
    }
    return write_atomically(it->second, text, why);
}

void RecordFolder::prune() {
    if (keep_ == 0) return;
    std::set<std::string> kept;
    // When the protected names cannot be told, nothing is removed.
    if (kept_ && !kept_(kept)) return;
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder_, ec)) {
        const std::string name = e.path().filename().string();
        // Files with other names and protected records are neither removed nor counted towards
        // keep_.
        if (dated_name(name) && e.is_regular_file(ec) && !kept.contains(name)) names.push_back(name);
    }
    if (names.size() <= keep_) return;
    // The date leads each name, from year to second, so sorting as text puts the oldest first.
    std::sort(names.begin(), names.end());
    // With 13 names and keep_ 10 this removes the first 3. A file that cannot be removed is passed
    // over without a report.
    for (std::size_t i = 0; i + keep_ < names.size(); ++i) fs::remove(fs::path(folder_) / names[i], ec);
}

// Only absolute folders count: a relative, empty or unset variable falls through to the next
// choice. The empty result makes RecordFolder::keep refuse with a reason.
std::string default_record_folder(const char* xdg_data_home, const char* home) {
    if (xdg_data_home && xdg_data_home[0] == '/') return std::string(xdg_data_home) + "/quillmere/games";
    if (home && home[0] == '/') return std::string(home) + "/.local/share/quillmere/games";
    return {};
}

}  // namespace qm
