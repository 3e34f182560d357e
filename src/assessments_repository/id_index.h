#pragma once

// Backend ids to small numbers, for look-ups in a loop over a whole list. Built once from all its ids:
// no node per id, no rehashing, and ids that lie close together (as database ids do) become plain
// offsets into an array, so a list walked in id order reads the table in order too.

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace voqa {

class IdIndex {
public:
    static constexpr std::uint32_t npos = std::numeric_limits<std::uint32_t>::max();

    // Numbers the distinct ids of `ids` 0, 1, 2 ... in the order they first appear.
    explicit IdIndex(std::span<const std::int64_t> ids);

    // The number of `id`, npos if it is not one of the ids.
    std::uint32_t find(std::int64_t id) const {
        if (m_dense) {
            const std::uint64_t offset = std::uint64_t(id) - std::uint64_t(m_low);
            return offset < m_numbers.size() ? m_numbers[offset] : npos;
        }
        for (std::size_t i = home(id);; i = (i + 1) & (m_slots.size() - 1)) {
            const Slot &slot = m_slots[i];
            if (slot.number == npos || slot.id == id)
                return slot.number;
        }
    }

    bool contains(std::int64_t id) const { return find(id) != npos; }
    // How many distinct ids it holds.
    std::uint32_t size() const { return m_size; }

private:
    struct Slot {
        std::int64_t id = 0;
        std::uint32_t number = npos;
    };

    // Fibonacci hashing: ids in runs or in steps spread over the whole table.
    std::size_t home(std::int64_t id) const {
        return std::size_t((std::uint64_t(id) * 0x9E3779B97F4A7C15ull) >> m_shift);
    }

    std::uint32_t m_size = 0;
    bool m_dense = false;
    std::int64_t m_low = 0;
    std::vector<std::uint32_t> m_numbers; // dense: the number of m_low + offset
    int m_shift = 0;
    std::vector<Slot> m_slots; // sparse: open addressing, at most half full
};

} // namespace voqa
