/*
 * Writes and reads a ball as JSON text, throwing bad input as an InputError that names the field
 * at fault. Text goes through parse_json first, where FieldTracker follows the parser so that an
 * overflowing number can be named. The parsed value then goes to read_ball, which builds the path
 * of each field and hands it to member and finite_number for their errors.
 */
#include "record/ball_json.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace qm {

using nlohmann::json;

namespace {

// Where the parser stands, as a field name ("balls[2].spinx"), so that a
// number too large to be finite can be reported by its field.
class FieldTracker {
public:
    explicit FieldTracker(std::string whole) : whole_(std::move(whole)) {}
    // Called by the parser as it goes. A key or index is in place before its value is read, so
    // when a number overflows the frames still point at it: in {"balls":[1,2,{"spinx":1e999}]} two
    // finished values have raised the index to 2 and the last key is spinx, giving balls[2].spinx.
    bool event(json::parse_event_t ev, const json& parsed) {
        switch (ev) {
            case json::parse_event_t::object_start: frames_.push_back({false, {}, 0}); break;
            case json::parse_event_t::array_start: frames_.push_back({true, {}, 0}); break;
            case json::parse_event_t::key:
                if (!frames_.empty()) frames_.back().key = parsed.get<std::string>();
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                // Popped first, so that the step to the next element counts for the array around
                // the closed one.
                if (!frames_.empty()) frames_.pop_back();
                next_element();
                break;
            case json::parse_event_t::value: next_element(); break;
        }
        // False would make the parser discard the value.
        return true;
    }
    std::string field() const {
        std::string out;
        for (const Frame& f : frames_) {
            if (f.array)
                out += "[" + std::to_string(f.index) + "]";
            else if (!f.key.empty())
                out += (out.empty() ? "" : ".") + f.key;
        }
        return out.empty() ? whole_ : out;
    }

private:
    struct Frame {
        bool array;
        std::string key;
        std::size_t index;
    };
    void next_element() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }
    std::vector<Frame> frames_;
    std::string whole_;
};

}  // namespace

json parse_json(std::string_view text, const std::string& whole) {
    FieldTracker where(whole);
    // out_of_range derives from json::exception, so its handler has to stand first.
    try {
        return json::parse(text, [&where](int, json::parse_event_t ev, json& parsed) { return where.event(ev, parsed); });
    } catch (const json::out_of_range&) {
        // JSON has no infinity: a number beyond the doubles is the only way to write one.
        throw InputError{where.field(), "must be a finite number"};
    } catch (const json::exception& e) {
        throw InputError{whole, std::string("not JSON: ") + e.what()};
    }
}

std::string json_number(double v) {
    if (!std::isfinite(v)) return "null";
    // Without the point, -0 would be parsed as an integer and lose its sign.
    if (v == 0) return std::signbit(v) ? "-0.0" : "0";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

std::string ball_json(const BallInput& b) {
    return "{\"x\":" + json_number(b.x) + ",\"y\":" + json_number(b.y) + ",\"s\":" + json_number(b.s) +
           ",\"d\":" + json_number(b.d) + ",\"spinx\":" + json_number(b.spinx) + ",\"spiny\":" + json_number(b.spiny) +
           ",\"spinz\":" + json_number(b.spinz) + ",\"on\":" + json_number(b.on) + "}";
}

const json& member(const json& obj, const std::string& key, const std::string& field) {
    // On a value that is not an object, find gives end, so that is reported as missing too. The
    // reference returned lives only as long as obj.
    const auto it = obj.find(key);
    if (it == obj.end()) throw InputError{field, "missing"};
    return *it;
}

double finite_number(const json& v, const std::string& field) {
    if (!v.is_number()) throw InputError{field, "must be a number"};
    const double d = v.get<double>();
    if (!std::isfinite(d)) throw InputError{field, "must be a finite number"};
    return d;
}

double whole_number(const json& v, const std::string& field) {
    const double d = finite_number(v, field);
    // The value counts, not the spelling: 3.0 and 3e0 pass, 2.5 does not.
    if (d != std::floor(d)) throw InputError{field, "must be a whole number"};
    return d;
}

BallInput read_ball(const json& b, const std::string& field) {
    if (!b.is_object()) throw InputError{field, "must be an object"};
    BallInput out;
    // Pointers into out, so that one loop checks and fills the eight fields; other keys are
    // ignored.
    const std::pair<const char*, double*> keys[] = {{"x", &out.x},         {"y", &out.y},
                                                    {"s", &out.s},         {"d", &out.d},
                                                    {"spinx", &out.spinx}, {"spiny", &out.spiny},
                                                    {"spinz", &out.spinz}, {"on", &out.on}};
    for (const auto& [key, dest] : keys) {
        const std::string f = field + "." + key;
        *dest = finite_number(member(b, key, f), f);
    }
    if (out.on != 0 && out.on != 1) throw InputError{field + ".on", "must be 0 or 1"};
    return out;
}

}  // namespace qm
