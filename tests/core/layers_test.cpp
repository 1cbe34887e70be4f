// The folders of src are the layers of the program: a file includes from its
// own folder and the folders below it, never from one above. Read from the
// #include lines of the sources themselves, so the rule stays true.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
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

// The folder a quoted include names ("flow/rack.h" is in flow), or "" for a
// system header or a file beside the includer.
std::string included_folder(const std::string& line) {
    const auto open = line.find('"');
    if (open == std::string::npos) return "";
    const auto close = line.find('"', open + 1);
    const std::string target = line.substr(open + 1, close - open - 1);
    if (target.find('/') == std::string::npos) return "";
    return folder_of(target);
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
