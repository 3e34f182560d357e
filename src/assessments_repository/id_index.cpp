#include "assessments_repository/id_index.h"

#include <algorithm>
#include <bit>

namespace voqa {

IdIndex::IdIndex(std::span<const std::int64_t> ids) {
    if (ids.empty()) {
        m_dense = true; // an empty array: every look-up misses
        return;
    }
    const auto [low, high] = std::minmax_element(ids.begin(), ids.end());
    // Differences of ids far apart overflow a signed subtraction, not an unsigned one.
    const std::uint64_t span = std::uint64_t(*high) - std::uint64_t(*low);
    // An array spanning the ids costs at most about what the hashed table would (16 bytes an id).
    m_dense = span < 4 * std::uint64_t(ids.size()) + 64;
    if (m_dense) {
        m_low = *low;
        m_numbers.assign(span + 1, npos);
        for (const std::int64_t id : ids) {
            std::uint32_t &number = m_numbers[std::uint64_t(id) - std::uint64_t(m_low)];
            if (number == npos)
                number = m_size++;
        }
        return;
    }
    const std::size_t capacity = std::bit_ceil(2 * ids.size());
    m_shift = 64 - std::countr_zero(capacity);
    m_slots.resize(capacity);
    for (const std::int64_t id : ids) {
        for (std::size_t i = home(id);; i = (i + 1) & (capacity - 1)) {
            Slot &slot = m_slots[i];
            if (slot.number == npos) {
                slot = {id, m_size++};
                break;
            }
            if (slot.id == id)
                break;
        }
    }
}

} // namespace voqa
