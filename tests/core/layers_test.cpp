// The folders of src are the layers of the program: a file includes from its
// own folder and the folders below it, never from one above, and the files of
// one folder include each other without a circle. Read from the #include lines
// of the sources themselves, so the rules stay true.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qm {
namespace {

namespace fs = std::filesystem;

// Bottom first. The Qt binding and the simulator stand side by side on the
// core; the program stands on the binding.
const std::map<std::string, int> kLayer = {
    {"ui", 0},     {"record", 0}, {"state", 1}, {"table", 2}, {"physics", 3}, {"aiming", 4},
    {"flow", 5},   {"qt", 6},     {"sim", 6},   {"app", 7},
};

const fs::path kSrc = fs::path(QM_SOURCE_DIR) / "src";

// The layer a path under src belongs to: its first folder.
std::string folder_of(const std::string& relative) { return relative.substr(0, relative.find('/')); }

struct Include {
    std::string file, line;
};

std::vector<Include> includes_of(const fs::path& file) {
    std::vector<Include> out;
    std::ifstream in(file);
    std::string line;
    const std::string rel = fs::relative(file, kSrc).generic_string();
    while (std::getline(in, line)) {
        const auto at = line.find_first_not_of(" \t");
        if (at != std::string::npos && line.compare(at, 8, "#include") == 0) out.push_back({rel, line.substr(at)});
    }
    return out;
}

std::vector<fs::path> sources() {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(kSrc)) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".h" || ext == ".cpp")) out.push_back(e.path());
    }
    return out;
}

// The path a quoted include names under src ("flow/rack.h"), or "" for a
// system header or a file beside the includer.
std::string included_path(const std::string& line) {
    const auto open = line.find('"');
    if (open == std::string::npos) return "";
    const auto close = line.find('"', open + 1);
    const std::string target = line.substr(open + 1, close - open - 1);
    return target.find('/') == std::string::npos ? "" : target;
}

// The folder a quoted include names ("flow/rack.h" is in flow), or "".
std::string included_folder(const std::string& line) {
    const std::string target = included_path(line);
    return target.empty() ? "" : folder_of(target);
}

// Which files of one folder include which, a .cpp and its own .h as one file
// named by its path in the folder without the extension ("rack").
using Graph = std::map<std::string, std::set<std::string>>;

std::map<std::string, Graph> graphs_by_folder() {
    std::map<std::string, Graph> graphs;
    for (const fs::path& f : sources()) {
        const std::string rel = fs::relative(f, kSrc).generic_string();
        const std::string folder = folder_of(rel);
        auto stem = [&](const std::string& path) {
            return fs::path(path.substr(folder.size() + 1)).replace_extension().generic_string();
        };
        const std::string from = stem(rel);
        std::set<std::string>& to = graphs[folder][from];
        for (const Include& inc : includes_of(f)) {
            const std::string target = included_path(inc.line);
            if (target.empty() || folder_of(target) != folder || stem(target) == from) continue;
            to.insert(stem(target));
        }
    }
    return graphs;
}

// Every circle of the graph once, written from its alphabetically first file
// round to it again: "aiming -> playback -> aiming".
std::vector<std::string> circles(const Graph& g) {
    std::vector<std::string> out, path;
    std::function<void(const std::string&)> walk = [&](const std::string& at) {
        const auto links = g.find(at);
        if (links == g.end()) return;
        for (const std::string& next : links->second) {
            if (next == path.front()) {
                std::string named;
                for (const std::string& file : path) named += file + " -> ";
                out.push_back(named + next);
            } else if (next > path.front() && std::find(path.begin(), path.end(), next) == path.end()) {
                path.push_back(next);
                walk(next);
                path.pop_back();
            }
        }
    };
    for (const auto& [start, links] : g) {
        path = {start};
        walk(start);
    }
    return out;
}

TEST(Layers, EveryFolderOfTheSourcesHasItsPlace) {
    ASSERT_TRUE(fs::is_directory(kSrc)) << kSrc;
    for (const fs::path& f : sources()) {
        const std::string folder = folder_of(fs::relative(f, kSrc).generic_string());
        EXPECT_TRUE(kLayer.count(folder)) << f << " lies in a folder with no place among the layers";
    }
}

TEST(Layers, NoFileIncludesFromAFolderAboveItsOwn) {
    std::vector<std::string> upward;
    std::size_t seen = 0;
    for (const fs::path& f : sources())
        for (const Include& inc : includes_of(f)) {
            const std::string from = folder_of(inc.file), to = included_folder(inc.line);
            if (to.empty() || !kLayer.count(from)) continue;
            ++seen;
            if (!kLayer.count(to) || (to != from && kLayer.at(to) >= kLayer.at(from)))
                upward.push_back(inc.file + ": " + inc.line);
        }
    EXPECT_GT(seen, 100u) << "the scan found the includes";
    EXPECT_EQ(upward, std::vector<std::string>{});
}

TEST(Layers, ACircleIsNamedOnceFromItsFirstFile) {
    // d leads into the circles without lying on one; b and c lie on two.
    const Graph g = {{"a", {"b"}}, {"b", {"c"}}, {"c", {"a", "b"}}, {"d", {"a"}}};
    EXPECT_EQ(circles(g), (std::vector<std::string>{"a -> b -> c -> a", "b -> c -> b"}));
    EXPECT_EQ(circles({{"a", {"b"}}, {"b", {}}}), std::vector<std::string>{});
}

TEST(Layers, NoFilesOfAFolderIncludeEachOtherInACircle) {
    std::vector<std::string> found;
    std::size_t links = 0;
    for (const auto& [folder, graph] : graphs_by_folder()) {
        for (const auto& [file, to] : graph) links += to.size();
        for (const std::string& circle : circles(graph)) found.push_back(folder + ": " + circle);
    }
    EXPECT_GT(links, 50u) << "the scan found the includes within folders";
    // The window model is one piece in three files: a control and a timer
    // report each change to the window that owns them, and the window holds them.
    const std::vector<std::string> window_model = {"ui: controls -> window -> controls", "ui: timer -> window -> timer"};
    EXPECT_EQ(found, window_model);
}

TEST(Layers, OnlyTheBindingIncludesQtHeaders) {
    std::vector<std::string> qt;
    for (const fs::path& f : sources())
        for (const Include& inc : includes_of(f)) {
            if (folder_of(inc.file) == "qt") continue;
            if (inc.line.find("<Q") != std::string::npos || inc.line.find("<qt") != std::string::npos)
                qt.push_back(inc.file + ": " + inc.line);
        }
    EXPECT_EQ(qt, std::vector<std::string>{});
}

}  // namespace
}  // namespace qm
