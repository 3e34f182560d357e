// What the decoder holds while it reads hostile input. This program replaces the global allocation
// functions to keep the peak of live bytes, so it stands alone.
#include "platform/channel/channel_exceptions.h"
#include "platform/channel/standard_message_codec.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void *allocate(std::size_t size) {
    void *p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    const std::size_t live = liveBytes += malloc_usable_size(p);
    std::size_t peak = peakBytes.load();
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
    }
    return p;
}

void release(void *p) noexcept {
    if (!p)
        return;
    liveBytes -= malloc_usable_size(p);
    std::free(p);
}

} // namespace

void *operator new(std::size_t size) {
    return allocate(size);
}
void *operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void *p) noexcept {
    release(p);
}
void operator delete[](void *p) noexcept {
    release(p);
}
void operator delete(void *p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void *p, std::size_t) noexcept {
    release(p);
}

using namespace voqa::channel;

namespace {

// `depth` lists nested in one another, each declaring as many elements as there are bytes after its
// header, around an element of an unknown type: every count is within the bytes left, none is honest.
QByteArray listsEachClaimingTheRest(int depth, std::uint32_t size) {
    QByteArray bytes(qsizetype(size), '\0');
    qsizetype at = 0;
    for (int i = 0; i < depth; ++i) {
        const std::uint32_t rest = size - std::uint32_t(at) - 6;
        bytes[at++] = 0x0c;
        bytes[at++] = char(0xff);
        for (int b = 0; b < 4; ++b)
            bytes[at++] = char((rest >> (8 * b)) & 0xff);
    }
    bytes[at] = 0x0f;
    return bytes;
}

} // namespace

// Each level may hold no more than the bytes after it, but all of them are open at once: what they hold
// together while reading must stay within the message's own size, not grow with its depth.
TEST(StandardMessageCodecMemory, NestedCountsReserveNoMoreThanTheMessageHolds) {
    constexpr std::uint32_t kSize = 100'000;
    const QByteArray bytes = listsEachClaimingTheRest(100, kSize);
    const std::size_t before = liveBytes.load();
    peakBytes = before;
    EXPECT_THROW(StandardMessageCodec::instance().decodeMessage(bytes), FormatException);
    EXPECT_LT(peakBytes.load() - before, std::size_t(kSize));
}
