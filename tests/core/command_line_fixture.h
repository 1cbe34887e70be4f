// What the command-line tests of both programs share: a program run from a
// shell with no display in its environment, the options a --help text and a
// manual page list, and a bash completion function called as bash calls it.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace qm::cli {

inline std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline std::string slurp(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

struct ProgramRun {
    int status = -1;
    std::string out, err;
};

// Runs `program` with `args` in a shell with neither DISPLAY, WAYLAND_DISPLAY,
// QT_QPA_PLATFORM nor XDG_RUNTIME_DIR set, standard input empty; `env` is put
// before the program ("QT_QPA_PLATFORM=offscreen"). The run is ended after
// 60 seconds.
inline ProgramRun run_without_display(const std::string& program, const std::vector<std::string>& args,
                               const std::string& env = "") {
    static int runs = 0;
    const std::string base = std::string(testing::TempDir()) + "/cli-" + std::to_string(getpid()) + "-" +
                             std::to_string(++runs);
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR " + env +
                      " timeout 60 " + quoted(program);
    for (const std::string& a : args) cmd += " " + quoted(a);
    cmd += " < /dev/null > " + quoted(base + ".out") + " 2> " + quoted(base + ".err");
    const int raw = std::system(cmd.c_str());
    ProgramRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(base + ".out");
    r.err = slurp(base + ".err");
    std::remove((base + ".out").c_str());
    std::remove((base + ".err").c_str());
    return r;
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The options a line of a list names: "  -h, --help   text" names -h and --help.
inline std::set<std::string> options_named(const std::string& names) {
    std::set<std::string> out;
    static const std::regex option(R"((?:^|[\s,])(--?[a-z][a-z-]*))");
    for (std::sregex_iterator it(names.begin(), names.end(), option), end; it != end; ++it) out.insert((*it)[1]);
    return out;
}

// The options of a --help text: the names at the start of its indented
// lines, up to the two spaces before their text. `section` ("Options of
// selfplay:") keeps to the lines under that heading, up to the next blank line.
inline std::set<std::string> help_options(const std::string& help, const std::string& section = "") {
    std::set<std::string> out;
    bool inside = section.empty();
    for (const std::string& l : lines_of(help)) {
        if (!section.empty()) {
            if (l == section) inside = true;
            else if (l.empty()) inside = false;
        }
        if (!inside || l.rfind("  -", 0) != 0) continue;
        const std::set<std::string> named = options_named(l.substr(0, l.find("  ", 2)));
        out.insert(named.begin(), named.end());
    }
    return out;
}

// The words listed under `section` ("Commands:") in a --help text, one a line.
inline std::set<std::string> help_words(const std::string& help, const std::string& section) {
    std::set<std::string> out;
    bool inside = false;
    for (const std::string& l : lines_of(help)) {
        if (l == section) inside = true;
        else if (l.empty()) inside = false;
        else if (inside && l.rfind("  ", 0) == 0) out.insert(l.substr(2, l.find(' ', 2) - 2));
    }
    return out;
}

// A manual page's source with its escapes for a dash, a space and a font change read.
inline std::vector<std::string> man_lines(const std::string& path) {
    std::string text = slurp(path);
    text = std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    text = std::regex_replace(text, std::regex(R"(\\ )"), " ");
    return lines_of(text);
}

// The options a manual page describes: the items (.TP, .TQ) that start with a dash.
inline std::set<std::string> man_options(const std::string& path) {
    std::set<std::string> out;
    const std::vector<std::string> lines = man_lines(path);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] != ".TP" && lines[i] != ".TQ") continue;
        std::string item = lines[i + 1];
        item = std::regex_replace(item, std::regex(R"(^\.[A-Z]+ )"), "");
        if (item.rfind("-", 0) != 0) continue;
        const std::set<std::string> named = options_named(item);
        out.insert(named.begin(), named.end());
    }
    return out;
}

// The subsections (.SS) of a manual page that are not options: its commands.
inline std::set<std::string> man_commands(const std::string& path) {
    std::set<std::string> out;
    for (const std::string& l : man_lines(path))
        if (l.rfind(".SS ", 0) == 0 && l[4] != '-') out.insert(l.substr(4));
    return out;
}

// What bash completion offers: `script` sourced, `function` called in
// `folder` with COMP_WORDS set to `words` and the last of them the one completed.
inline std::vector<std::string> completions(const std::string& script, const std::string& function,
                                            const std::vector<std::string>& words, const std::string& folder = ".") {
    std::string cmd = "cd " + quoted(folder) + " && timeout 60 bash --norc --noprofile -c " +
                      quoted("source \"$0\" && COMP_WORDS=(\"$@\") && COMP_CWORD=$(($# - 1)); " + function +
                             "; printf '%s\\n' \"${COMPREPLY[@]}\"") +
                      " " + quoted(script);
    for (const std::string& w : words) cmd += " " + quoted(w);
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
        pclose(p);
    }
    std::vector<std::string> offered;
    for (const std::string& l : lines_of(out))
        if (!l.empty()) offered.push_back(l);
    return offered;
}

}  // namespace qm::cli
