#include "platform/channel/encodable_value.h"

#include <algorithm>
#include <compare>

namespace voqa::channel {

namespace {

bool floatLess(double a, double b) {
    return std::strong_order(a, b) < 0;
}

template <typename T> bool floatListLess(const std::vector<T> &a, const std::vector<T> &b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](T x, T y) { return floatLess(x, y); });
}

bool entryLess(const EncodableMap::value_type &a, const EncodableMap::value_type &b) {
    if (a.first < b.first)
        return true;
    if (b.first < a.first)
        return false;
    return a.second < b.second;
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

bool operator<(const EncodableValue &a, const EncodableValue &b) {
    if (a.index() != b.index())
        return a.index() < b.index();
    return std::visit(
        [&b](const auto &x) {
            using T = std::decay_t<decltype(x)>;
            const T &y = *b.getIf<T>();
            if constexpr (std::is_same_v<T, std::monostate>)
                return false;
            else if constexpr (std::is_same_v<T, double>)
                return floatLess(x, y);
            else if constexpr (std::is_same_v<T, std::vector<double>> ||
                               std::is_same_v<T, std::vector<float>>)
                return floatListLess(x, y);
            else if constexpr (std::is_same_v<T, EncodableMap>)
                return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), entryLess);
            else if constexpr (std::is_same_v<T, EncodableList>)
                return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end());
            else
                return x < y;
        },
        a.variant());
}

} // namespace voqa::channel
