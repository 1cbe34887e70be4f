/*
 * Implements the game's platform calls on Qt and the standard clock. Loading and saving each open
 * a short-lived QSettings through open_settings, so both reach the same store and no preference is
 * cached here. The random stream is a single 64-bit counter, state_, which randomize() replaces
 * and each rnd() advances; until randomize() runs, every run draws the same sequence.
 */
#include "ui/qt/qt_platform.h"

#include <chrono>
#include <memory>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

namespace qm {
namespace {

constexpr const char* kOrganisation = "quillmere";
constexpr const char* kApplication = "quillmere";
constexpr const char* kPocket = "pocket_size";
constexpr const char* kBall = "ball_size";
constexpr const char* kTrails = "trails";

}  // namespace

QtPlatform::QtPlatform(QString settings_file) : settings_file_(std::move(settings_file)) {}

static std::unique_ptr<QSettings> open_settings(const QString& file) {
    if (file.isEmpty())
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

QString QtPlatform::settings_path() const { return open_settings(settings_file_)->fileName(); }

void QtPlatform::beep() { QApplication::beep(); }

void QtPlatform::randomize() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    state_ = static_cast<std::uint64_t>(now) ^ 0x9E3779B97F4A7C15ull;
}

double QtPlatform::rnd() {
    // splitmix64: 53 random bits give a uniform double in [0, 1), never 1.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The shift leaves at most 2^53 - 1, which a double holds exactly; converting all 64 bits
    // could round up to 1.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

// All or nothing: one missing or non-integer key rejects the whole set, so stored and default
// values never mix.
std::optional<Prefs> QtPlatform::load_prefs() {
    auto s = open_settings(settings_file_);
    if (s->status() != QSettings::NoError) return std::nullopt;
    int values[3];
    const char* keys[3] = {kPocket, kBall, kTrails};
    for (int i = 0; i < 3; ++i) {
        if (!s->contains(keys[i])) return std::nullopt;
        bool ok = false;
        // Read as text, so " 12 " gives 12 while "12.5" fails.
        values[i] = s->value(keys[i]).toString().trimmed().toInt(&ok);
        if (!ok) return std::nullopt;
    }
    return Prefs{values[0], values[1], values[2]};
}

bool QtPlatform::save_prefs(const Prefs& prefs) {
    auto s = open_settings(settings_file_);
    if (!s->isWritable()) return false;
    s->setValue(kPocket, prefs.pocket);
    s->setValue(kBall, prefs.ball);
    s->setValue(kTrails, prefs.trails);
    // setValue may only cache; sync writes now, so the status below covers the write itself.
    s->sync();
    return s->status() == QSettings::NoError;
}

void QtPlatform::quit() {
    // Leaves the event loop as soon as the running handler returns; no tick
    // or other event is handled any more.
    QCoreApplication::exit(0);
}

Screen primary_screen() {
    Screen s;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->geometry();
        s.width_px = g.width();
        s.height_px = g.height();
        const double dpi = screen->logicalDotsPerInch();
        // At 96 dpi this gives 15; with no screen or a zero dpi, Screen's own default stays.
        if (dpi > 0) s.twips_per_pixel = 1440.0 / dpi;
    }
    return s;
}

}  // namespace qm
