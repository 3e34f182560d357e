#include "sandbox_backend/media_library.h"

#include <gtest/gtest.h>

using voqa::sandbox::parseRange;

namespace {

struct RangeCase {
    const char *header;
    qint64 size;
    bool served;  // a range applies
    qint64 first; // expected when served
    qint64 last;
};

} // namespace

TEST(ByteRangeTest, ReadsTheRangeFormsAPlayerSends) {
    const RangeCase cases[] = {
        {"", 100, false, 0, 0},
        {"bytes=0-", 100, true, 0, 99},
        {"bytes=10-19", 100, true, 10, 19},
        {"bytes=90-500", 100, true, 90, 99}, // clipped to the end
        {"bytes=-30", 100, true, 70, 99},    // suffix form
        {"bytes=-500", 100, true, 0, 99},
        {" bytes=5-5 ", 100, true, 5, 5},
        {"bytes=0-1,5-6", 100, false, 0, 0}, // several ranges: whole body instead
        {"items=0-5", 100, false, 0, 0},
        {"bytes=abc-", 100, false, 0, 0},
        {"bytes=20-10", 100, false, 0, 0}, // backwards: ignored as bad syntax
        {"bytes=-", 100, false, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.header);
        const auto range = parseRange(c.header, c.size);
        ASSERT_EQ(range.has_value(), c.served);
        if (c.served) {
            EXPECT_EQ(range->first, c.first);
            EXPECT_EQ(range->last, c.last);
        }
    }
}

TEST(ByteRangeTest, MarksRangesBeyondTheEndUnsatisfiable) {
    for (const char *header : {"bytes=100-", "bytes=150-200", "bytes=-0"}) {
        SCOPED_TRACE(header);
        const auto range = parseRange(header, 100);
        ASSERT_TRUE(range.has_value());
        EXPECT_GT(range->first, range->last);
    }
}
