#include <gtest/gtest.h>

#include "state/headless_platform.h"
#include "state/pool.h"

namespace qm {
namespace {

TEST(Pool, FreshRecordHoldsZeroInEveryField) {
    HeadlessPlatform platform;
    Pool p(platform, Screen{});
    EXPECT_EQ(p.wannaplay, 0);
    EXPECT_EQ(p.shots, 0);
    EXPECT_EQ(int(p.trails), 0);
    EXPECT_EQ(p.window.title, "Quillmere Version 4.0");
}

}  // namespace
}  // namespace qm
