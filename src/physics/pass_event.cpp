// The flags of a pass by name, and the lowering of all but the one kept.
#include "physics/pass_event.h"

namespace qm {
namespace {

// Deduces `bool&` from a mutable event and `const bool&` from a const one, so one switch serves
// both `flag` overloads.
template <class Event>
auto& flag_of(Event& e, Chek which) {
    switch (which) {
        case Chek::chek1: return e.chek1;
        case Chek::chek2: return e.chek2;
        case Chek::chek3: return e.chek3;
        case Chek::chek4: return e.chek4;
        case Chek::chek12: return e.chek12;
        case Chek::chek13: return e.chek13;
        case Chek::chek14: return e.chek14;
        case Chek::chek23: return e.chek23;
        case Chek::chek24: return e.chek24;
        // chek34 is the default so that every path returns a reference.
        default: return e.chek34;
    }
}

// Must name each enumerator of Chek: clear_checks would leave a missing one raised beside the kept
// flag.
constexpr Chek every_flag[] = {Chek::chek1,  Chek::chek2,  Chek::chek3,  Chek::chek4,  Chek::chek12,
                               Chek::chek13, Chek::chek14, Chek::chek23, Chek::chek24, Chek::chek34};

}  // namespace

bool& flag(PassEvent& e, Chek which) { return flag_of(e, which); }

bool flag(const PassEvent& e, Chek which) { return flag_of(e, which); }

void clear_checks(PassEvent& e, Chek keep) {
    // With chek1 raised earlier and chek12 kept, chek1 falls; `side` stays as it was.
    for (Chek which : every_flag)
        if (which != keep) flag(e, which) = false;
}

}  // namespace qm
