#include "platform/channel/encodable_value.h"

#include <algorithm>
#include <compare>

namespace voqa::channel {

namespace {

thread_local std::uint64_t t_comparisons = 0;

template <typename T> std::strong_ordering floatListOrder(const std::vector<T> &a, const std::vector<T> &b) {
    return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end(),
                                                  [](T x, T y) { return std::strong_order(x, y); });
}

} // namespace

std::optional<std::int64_t> EncodableValue::longValue() const {
    if (const auto *v = getIf<std::int32_t>())
        return *v;
    if (const auto *v = getIf<std::int64_t>())
        return *v;
    return std::nullopt;
}

std::optional<QString> EncodableValue::stringValue() const {
    if (const auto *v = getIf<std::string>())
        return QString::fromStdString(*v);
    return std::nullopt;
}

bool operator==(const EncodableValue &a, const EncodableValue &b) {
    if (a.index() != b.index())
        return false;
    return std::visit(
        [&b](const auto &x) {
            using T = std::decay_t<decltype(x)>;
            return x == *b.getIf<T>();
        },
        a.variant());
}

std::strong_ordering compare(const EncodableValue &a, const EncodableValue &b) {
    ++t_comparisons;
    if (a.index() != b.index())
        return a.index() <=> b.index();
    return std::visit(
        [&b](const auto &x) -> std::strong_ordering {
            using T = std::decay_t<decltype(x)>;
            const T &y = *b.getIf<T>();
            if constexpr (std::is_same_v<T, std::monostate>) {
                return std::strong_ordering::equal;
            } else if constexpr (std::is_same_v<T, double>) {
                return std::strong_order(x, y);
            } else if constexpr (std::is_same_v<T, std::vector<double>> ||
                                 std::is_same_v<T, std::vector<float>>) {
                return floatListOrder(x, y);
            } else if constexpr (std::is_same_v<T, EncodableList>) {
                return std::lexicographical_compare_three_way(
                    x.begin(), x.end(), y.begin(), y.end(),
                    [](const EncodableValue &p, const EncodableValue &q) { return compare(p, q); });
            } else if constexpr (std::is_same_v<T, EncodableMap>) {
                return std::lexicographical_compare_three_way(
                    x.begin(), x.end(), y.begin(), y.end(), [](const auto &p, const auto &q) {
                        const std::strong_ordering keys = compare(p.first, q.first);
                        return keys != 0 ? keys : compare(p.second, q.second);
                    });
            } else {
                return x <=> y;
            }
        },
        a.variant());
}

std::uint64_t EncodableValue::comparisonCount() {
    return t_comparisons;
}

} // namespace voqa::channel
