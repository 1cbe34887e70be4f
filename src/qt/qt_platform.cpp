#include "qt/qt_platform.h"

#include <chrono>
#include <cstdlib>
#include <climits>
#include <cstdio>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QScreen>

namespace qm {
namespace {

// The three keys every store has, then smooth motion's and the sound's
// three, which a store written before them lacks: their defaults stand in.
constexpr const char* kKeys[7] = {"pocket_size", "ball_size", "trails", "smooth_motion", "sound", "mono", "volume"};
constexpr int kNeeded = 3;
// A store larger than this is not ours: it is refused rather than read.
constexpr qint64 kMostBytes = 64 * 1024;

// A stored value for a message: short, and only printable characters.
QString shown(const QByteArray& v) {
    QString s;
    for (char c : v.left(24)) s += (c >= 0x20 && c < 0x7f) ? QChar(c) : QChar('?');
    if (v.size() > 24) s += "...";
    return "\"" + s + "\"";
}

// An optional sign and decimal digits, nothing else. Numbers beyond the range of
// int are held at its ends: start-up clamps every size into its slider's range.
std::optional<int> whole_number(QByteArray v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.mid(1, v.size() - 2).trimmed();
    bool negative = false;
    int i = 0;
    if (i < v.size() && (v[i] == '+' || v[i] == '-')) negative = v[i++] == '-';
    if (i == v.size()) return std::nullopt;
    long long n = 0;
    for (; i < v.size(); ++i) {
        if (v[i] < '0' || v[i] > '9') return std::nullopt;
        if (n <= LLONG_MAX / 100) n = n * 10 + (v[i] - '0');
    }
    if (negative) n = -n;
    if (n > INT_MAX) return INT_MAX;
    if (n < INT_MIN) return INT_MIN;
    return static_cast<int>(n);
}

void to_stderr(const QString& message) {
    std::fprintf(stderr, "quillmere: %s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
}

}  // namespace

StoreLocation locate_store(const QProcessEnvironment& env) {
    auto named = [](const char* var, const QString& v) { return QString("%1 (%2)").arg(var, v); };
    QString base;
    const QString xdg = env.value("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is not valid and is passed over for HOME.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) {
        // A folder that is not there yet is made at the first save.
        if (QFileInfo::exists(xdg) && !QFileInfo(xdg).isDir())
            return {{}, named("XDG_CONFIG_HOME", xdg) + " is not a folder"};
        base = xdg;
    } else {
        const QString home = env.value("HOME");
        if (home.isEmpty()) return {{}, "HOME is not set"};
        if (!QDir::isAbsolutePath(home)) return {{}, named("HOME", home) + " is not an absolute path"};
        if (!QFileInfo(home).isDir()) return {{}, named("HOME", home) + " is not a folder"};
        base = home + "/.config";
    }
    const QString folder = QDir::cleanPath(base + "/quillmere");
    // Whatever part of the path exists must be a folder, and the missing rest must be makeable.
    for (QString at = folder;;) {
        const QFileInfo fi(at);
        if (fi.exists()) {
            if (!fi.isDir()) return {{}, at + " is not a folder"};
            if (at != folder && !fi.isWritable()) return {{}, "no folder can be made in " + at};
            break;
        }
        const QString up = fi.absolutePath();
        if (up == at) break;
        at = up;
    }
    return {folder + "/quillmere.conf", {}};
}

StoreRead read_store(const QString& file) {
    const QFileInfo fi(file);
    if (!fi.exists()) return {};
    if (fi.isDir()) return {std::nullopt, "it is a folder, not a file"};
    // A pipe or a device could block start-up or never end.
    if (!fi.isFile()) return {std::nullopt, "it is not a regular file"};
    if (fi.size() > kMostBytes) return {std::nullopt, QString("it is too large (%1 bytes)").arg(fi.size())};
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {std::nullopt, "it cannot be read: " + f.errorString()};
    QByteArray data = f.read(kMostBytes + 1);
    if (data.size() > kMostBytes) return {std::nullopt, "it is too large"};

    // A file that does not end its last line was cut off while being written:
    // that line may hold half a number, so it is not read.
    const bool cut = !data.isEmpty() && !data.endsWith('\n');
    QList<QByteArray> lines = data.split('\n');
    lines.removeLast();  // what follows the last line end: empty, or the cut-off line

    std::optional<int> values[7];
    bool general = true;  // lines before any section header count as [General]
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.startsWith('[')) {
            general = line == "[General]";
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (!general || eq < 0) continue;
        const QByteArray key = line.left(eq).trimmed(), value = line.mid(eq + 1).trimmed();
        for (int k = 0; k < 7; ++k) {
            if (key != kKeys[k]) continue;
            values[k] = whole_number(value);
            if (!values[k]) return {std::nullopt, QString("%1 is not a whole number: %2").arg(kKeys[k], shown(value))};
        }
    }
    for (int k = 0; k < kNeeded; ++k)
        if (!values[k])
            return {std::nullopt,
                    QString("%1 is missing").arg(kKeys[k]) + (cut ? "; its last line is cut off" : QString())};
    Prefs prefs{*values[0], *values[1], *values[2]};
    prefs.smooth = values[3].value_or(prefs.smooth);
    prefs.sound = values[4].value_or(prefs.sound);
    prefs.mono = values[5].value_or(prefs.mono);
    prefs.volume = values[6].value_or(prefs.volume);
    return {prefs, {}};
}

namespace {

bool make_private_folders(const QString& folder) {
    const QFileInfo fi(folder);
    if (fi.isDir()) return true;
    if (fi.exists()) return false;
    const QString up = fi.absolutePath();
    if (up == folder || !make_private_folders(up)) return false;
    // Made for the owner alone, as configuration folders are.
    return QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) || QFileInfo(folder).isDir();
}

}  // namespace

QString write_store(const QString& file, const Prefs& prefs) {
    const QString folder = QFileInfo(file).absolutePath();
    if (!make_private_folders(folder)) return "the folder " + folder + " cannot be made";
    QSaveFile f(file);
    // Unbuffered, so that a write the disk cuts short is seen here: a buffered
    // one can lose its tail at the commit without a word.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return f.errorString();
    const int values[7] = {prefs.pocket, prefs.ball, prefs.trails, prefs.smooth, prefs.sound, prefs.mono, prefs.volume};
    QString lines = "[General]\n";
    for (int k = 0; k < 7; ++k) lines += QString("%1=%2\n").arg(kKeys[k]).arg(values[k]);
    const QByteArray text = lines.toUtf8();
    if (f.write(text) != text.size()) {
        const QString why = f.error() == QFileDevice::NoError ? "the disk took only part of it" : f.errorString();
        f.cancelWriting();
        return why;
    }
    // Renames the finished file over the old one; on any failure the old one stays.
    if (!f.commit()) return f.errorString();
    return {};
}

QtPlatform::QtPlatform() : report(to_stderr), system_beep(QApplication::beep) {
    const StoreLocation at = locate_store(QProcessEnvironment::systemEnvironment());
    settings_file_ = at.file;
    no_store_ = at.problem;
    keep_records_in(default_record_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}

void QtPlatform::keep_records_in(const std::string& folder) {
    const std::size_t slash = folder.rfind('/');
    best_path_ = folder.empty() || slash == std::string::npos ? std::string()
                                                             : folder.substr(0, slash) + "/best-games.json";
    // The records of the best games stay however many are newer.
    records_ = std::make_unique<RecordFolder>(
        folder, [] { return record_stamp(QDateTime::currentSecsSinceEpoch()); }, 200,
        [this](std::set<std::string>& kept) {
            // A list that cannot be read prunes nothing: it may name any record.
            try {
                const std::string text = best_path_.empty() ? std::string() : read_best_list(best_path_);
                kept = kept_records(text.empty() ? BestGames{} : parse_best_games(text));
                return true;
            } catch (const RecordError&) {
                return false;
            }
        });
}

BestGames QtPlatform::add_finished_game(std::uint64_t game, FinishedGame finished, std::string& trouble) {
    trouble.clear();
    finished.date = QDateTime::currentDateTime().toString("yyyy-MM-ddTHH:mm:ss").toStdString();
    const std::string path = records_ ? records_->path_of(game) : std::string();
    finished.record = path.empty() ? std::string() : path.substr(path.rfind('/') + 1);
    BestGames list;
    add_to_best_games(best_path_, finished, list, trouble);
    return list;
}

BestGames QtPlatform::best_games(std::string& trouble) {
    trouble.clear();
    if (best_path_.empty()) return {};
    return read_best_games(best_path_, trouble);
}

GameRecord QtPlatform::kept_record(const std::string& name) {
    if (!records_ || records_->folder().empty() || !plain_record_name(name))
        throw RecordError{0, "", name + " is not a record of the record folder"};
    return load_record(records_->folder() + "/" + name);
}

bool QtPlatform::keep_record(std::uint64_t game, const std::string& text) {
    if (!records_) return false;
    std::string why;
    if (records_->keep(game, text, why)) return true;
    if (!told_no_records_ && report) report(QString::fromStdString("game records will not be kept: " + why));
    told_no_records_ = true;
    return false;
}

QtPlatform::QtPlatform(QString settings_file, QString problem)
    : report(to_stderr),
      system_beep(QApplication::beep),
      settings_file_(std::move(settings_file)),
      no_store_(std::move(problem)) {
    if (settings_file_.isEmpty() && no_store_.isEmpty()) no_store_ = "no place was given for them";
}

void QtPlatform::beep() {
    if (beep_due_) return;
    beep_due_ = true;
    QMetaObject::invokeMethod(
        &beeps_,
        [this] {
            beep_due_ = false;
            QString why;
            if (bell_ && bell_->ring(why)) return;
            if (bell_ && !told_no_bell_) {
                if (report) report("beeping with the system beep: " + why);
                told_no_bell_ = true;
            }
            if (system_beep) system_beep();
        },
        Qt::QueuedConnection);
}

void QtPlatform::play(const std::vector<Sound>& sounds) {
    if (sounds.empty()) return;
    const bool due = !sounds_due_.empty();
    sounds_due_.insert(sounds_due_.end(), sounds.begin(), sounds.end());
    if (due) return;
    QMetaObject::invokeMethod(
        &beeps_,
        [this] {
            std::vector<Sound> now;
            now.swap(sounds_due_);
            if (sound_log) {
                const QString at = QString::number(QDateTime::currentMSecsSinceEpoch() / 1000.0, 'f', 3);
                static constexpr const char* kKinds[] = {"cue", "ball", "cushion", "pocket"};
                for (const Sound& s : now)
                    sound_log(QString("%1 %2 %3 %4")
                                  .arg(at, kKinds[static_cast<int>(s.kind)])
                                  .arg(s.loudness, 0, 'f', 3)
                                  .arg(s.pan, 0, 'f', 3));
            }
            QString why;
            if (!sounds_ || sounds_->play(now, why) || told_no_sounds_) return;
            if (report) report("the table sounds are silent: " + why);
            told_no_sounds_ = true;
        },
        Qt::QueuedConnection);
}

void QtPlatform::randomize() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    random_ = SplitMix64(static_cast<std::uint64_t>(now) ^ 0x9E3779B97F4A7C15ull);
}

double QtPlatform::rnd() { return random_.unit(); }

std::optional<Prefs> QtPlatform::load_prefs() {
    trouble_.clear();
    if (settings_file_.isEmpty()) {
        if (!told_no_store_ && report) report("preferences will not be kept: " + no_store_);
        told_no_store_ = true;
        trouble_ = "Preferences will not be kept";
        return std::nullopt;
    }
    StoreRead got = read_store(settings_file_);
    if (!got.problem.isEmpty()) {
        if (report)
            report(QString("preferences in %1 not used, starting with the defaults: %2").arg(settings_file_, got.problem));
        trouble_ = "Preferences unreadable: defaults used";
    } else if (!store_writable(settings_file_)) {
        if (report) report(QString("preferences will not be saved: %1 cannot be written").arg(settings_file_));
        trouble_ = "Preferences will not be saved";
    }
    return got.prefs;
}

bool store_writable(const QString& file) {
    // The nearest folder that exists: the store's own, or the one its folders will be made in.
    QString at = QFileInfo(file).absolutePath();
    while (!QFileInfo::exists(at) && QFileInfo(at).absolutePath() != at) at = QFileInfo(at).absolutePath();
    const QFileInfo fi(at);
    if (!fi.isDir()) return false;
    // A file made and removed there answers for any user, root included, and any file system.
    QTemporaryFile probe(at + "/.quillmere-XXXXXX");
    return probe.open();
}

bool QtPlatform::save_prefs(const Prefs& prefs) {
    if (settings_file_.isEmpty()) {
        if (!told_no_store_ && report) report("preferences will not be kept: " + no_store_);
        told_no_store_ = true;
        return false;
    }
    const QString why = write_store(settings_file_, prefs);
    if (!why.isEmpty() && report) report(QString("preferences not saved to %1: %2").arg(settings_file_, why));
    return why.isEmpty();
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
        if (dpi > 0) s.twips_per_pixel = 1440.0 / dpi;
    }
    return s;
}

}  // namespace qm
