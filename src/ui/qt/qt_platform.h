// The machine's services for the game on the desktop: the system beep, a
// clock-seeded random stream, the preferences in the user's configuration
// folder, the end of the program, and the screen the window opens on.
#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include "state/platform.h"

namespace qm {

class QtPlatform : public Platform {
public:
    // An empty path keeps the preferences in the user's configuration folder
    // (organisation and application "quillmere"); tests give a file of their own.
    explicit QtPlatform(QString settings_file = {});

    void beep() override;
    void randomize() override;
    double rnd() override;
    std::optional<Prefs> load_prefs() override;
    bool save_prefs(const Prefs& prefs) override;
    void quit() override;

    QString settings_path() const;

private:
    QString settings_file_;
    std::uint64_t state_ = 0x853C49E6748FEA9Bull;  // replaced by the clock at randomize()
};

// The primary screen: its size in pixels and 1440 / its logical dots per inch.
Screen primary_screen();

}  // namespace qm
