#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace voqa::state {

enum class Lifetime { KeepAlive, AutoDispose };

// What every provider (or family) is: a name and a lifetime, shared by all copies of it.
struct ProviderOrigin {
    std::string name;
    Lifetime lifetime;
};

// Identity of a provider, or of one member of a family (origin plus argument compared by value).
struct ProviderKey {
    std::shared_ptr<const ProviderOrigin> origin;
    std::shared_ptr<const void> arg;
    std::size_t argHash = 0;
    bool (*argEquals)(const void *, const void *) = nullptr;

    bool operator==(const ProviderKey &other) const {
        if (origin != other.origin)
            return false;
        if (arg == other.arg)
            return true;
        return arg && other.arg && argHash == other.argHash && argEquals(arg.get(), other.arg.get());
    }
    std::size_t hash() const { return std::hash<const void *>()(origin.get()) * 31u + argHash; }
    const std::string &name() const { return origin->name; }
    bool autoDispose() const { return origin->lifetime == Lifetime::AutoDispose; }
};

struct ProviderKeyHash {
    std::size_t operator()(const ProviderKey &key) const { return key.hash(); }
};

template <typename Arg>
ProviderKey memberKey(const std::shared_ptr<const ProviderOrigin> &origin, const Arg &arg) {
    ProviderKey key;
    key.origin = origin;
    key.arg = std::make_shared<const Arg>(arg);
    key.argHash = std::hash<Arg>()(arg);
    key.argEquals = [](const void *a, const void *b) {
        return *static_cast<const Arg *>(a) == *static_cast<const Arg *>(b);
    };
    return key;
}

} // namespace voqa::state
