// The files that package and list the game agree with the build: the version
// in the Debian changelog and the AppStream release, the desktop id, and the
// packages that the scripts install against debian/control's Build-Depends.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "record/game_record.h"
#include "version.h"

namespace qm {
namespace {

// Reads packaging files from the source tree as text, cuts single values out of them with regular
// expressions, and compares these with constants compiled into the game or with one another. The
// tests share no state. A file that cannot be read is reported at once but yields "", and a
// pattern that does not occur yields "" too, so a test runs on and its later comparisons see the
// empty string.
std::string source_file(const std::string& path) {
    std::ifstream f(std::string(QM_SOURCE_DIR) + "/" + path);
    EXPECT_TRUE(f) << path << " cannot be read";
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The first capture of `pattern` in `text`, or "" when it does not occur.
std::string first_match(const std::string& text, const std::string& pattern) {
    std::smatch m;
    return std::regex_search(text, m, std::regex(pattern)) ? m[1].str() : "";
}

// "4.0" is carried by "4.0", "4.0.0" and "4.0.0-1", not by "4.01" or "4.1".
bool carries_project_version(const std::string& v) {
    // compare() clamps to the length of v, so a shorter or empty v simply differs, and v[p.size()]
    // is reached only when v is longer. With "4.0", the version "4.0-1" passes on its '-' and
    // "4.01" fails on its '1'.
    const std::string p = kVersion;
    return v.compare(0, p.size(), p) == 0 && (v.size() == p.size() || v[p.size()] == '.' || v[p.size()] == '-');
}

TEST(ProjectVersion, IsCarriedOnlyByVersionsThatStartWithItWhole) {
    const std::string p = kVersion;
    EXPECT_TRUE(carries_project_version(p));
    EXPECT_TRUE(carries_project_version(p + ".0"));
    EXPECT_TRUE(carries_project_version(p + ".0-1"));
    EXPECT_FALSE(carries_project_version(p + "1"));
    EXPECT_FALSE(carries_project_version("0." + p));
}

TEST(PackagingFiles, TheNewestChangelogEntryCarriesTheProjectVersion) {
    const std::string v = first_match(source_file("debian/changelog"), R"(^quillmere \(([^)]+)\))");
    EXPECT_TRUE(carries_project_version(v)) << "debian/changelog: " << v << ", project: " << kVersion;
}

TEST(PackagingFiles, TheNewestMetainfoReleaseCarriesTheProjectVersion) {
    const std::string xml = source_file(std::string("data/") + kAppId + ".metainfo.xml");
    // The backslash before the last quote keeps the raw string from ending there, since a bracket
    // followed by a quote would close it. The regex reads it as a plain quote.
    const std::string v = first_match(xml, R"(<release version="([^"]+)\")");
    EXPECT_TRUE(carries_project_version(v)) << "metainfo release: " << v << ", project: " << kVersion;
}

TEST(PackagingFiles, TheMetainfoIsNamedForTheAppIdAndLaunchesTheDesktopEntryOfThatName) {
    const std::string xml = source_file(std::string("data/") + kAppId + ".metainfo.xml");
    EXPECT_EQ(first_match(xml, R"(<id>([^<]*)</id>)"), kAppId);
    EXPECT_EQ(first_match(xml, R"(<launchable type="desktop-id">([^<]*)</launchable>)"),
              std::string(kAppId) + ".desktop");
    EXPECT_NE(source_file(std::string("data/") + kAppId + ".desktop.in"), "");
}

// The package names of a Build-Depends field, without versions or architectures.
std::set<std::string> build_depends(const std::string& control) {
    // The capture runs on over continuation lines, which begin with a space or tab, and stops at
    // the first line that does not. The colon keeps Build-Depends-Indep from matching.
    const std::string field = first_match(control, R"(\nBuild-Depends:((?:[^\n]*\n[ \t])*[^\n]*))");
    std::set<std::string> names;
    std::istringstream items(field);
    for (std::string item; std::getline(items, item, ',');) {
        std::istringstream words(item);
        std::string name;
        // The first word is the name: "debhelper-compat (= 13)" gives "debhelper-compat". A
        // trailing comma leaves a blank item, which adds nothing.
        if (words >> name) names.insert(name);
    }
    return names;
}

TEST(PackagingFiles, TheRecordTypeIsOneTypeWhoseMagicIsTheStartOfEveryRecord) {
    const std::string mime = source_file(std::string("data/") + kAppId + ".mime.xml");
    const std::string type = first_match(mime, R"re(<mime-type type="([^"]*)")re");
    ASSERT_NE(type, "");
    EXPECT_EQ(first_match(mime, R"re(<glob pattern="\*([^"]*)")re"), kRecordExtension);
    EXPECT_EQ(first_match(source_file(std::string("data/") + kAppId + ".desktop.in"), R"re(MimeType=([^;\n]*);)re"), type);
    EXPECT_EQ(first_match(source_file(std::string("data/") + kAppId + ".metainfo.xml"), R"re(<mediatype>([^<]*)<)re"), type);
    std::string magic = first_match(mime, R"re(<match type="string" offset="0" value="([^"]*)")re");
    // The XML writes quotes as &quot;, six characters that become one. Other entities stay as they
    // are written.
    for (std::size_t at; (at = magic.find("&quot;")) != std::string::npos;) magic.replace(at, 6, "\"");
    // Every string starts with "", so an empty magic would pass the next check unnoticed.
    ASSERT_NE(magic, "");
    EXPECT_EQ(header_line(RecordHeader{}).rfind(magic, 0), 0u) << magic;
}

TEST(PackagingFiles, BuildDependsNamesEveryPackageTheBuildAndTheTestsNeed) {
    const std::set<std::string> deps = build_depends(source_file("debian/control"));
    // Stops here when the field was not parsed, instead of reporting each needed package as
    // missing.
    ASSERT_TRUE(deps.count("debhelper-compat")) << "Build-Depends was not found";
    std::istringstream list(source_file("scripts/deps.txt"));
    int needed = 0;
    for (std::string line; std::getline(list, line);) {
        std::istringstream words(line);
        std::string name, role;
        // Skips blank lines, lines of a single word and comments. The name is not empty once both
        // reads succeed, so name[0] exists.
        if (!(words >> name >> role) || name[0] == '#') continue;
        if (role != "build" && role != "test") continue;
        ++needed;
        EXPECT_TRUE(deps.count(name)) << name << " (" << role << " in scripts/deps.txt) is not in Build-Depends";
    }
    // Without this count, an empty or reformatted list would check nothing and still pass.
    EXPECT_GT(needed, 0) << "scripts/deps.txt names no build or test package";
}

}  // namespace
}  // namespace qm
