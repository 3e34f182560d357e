#include <QTimer>
#include <gtest/gtest.h>

#include "platform/state/state.h"
#include "test_support.h"
#include <QCoro/QCoroTimer>
#include <memory>
#include <utility>
#include <vector>

using namespace voqa::state;
using voqa::test::settle;

namespace {

int counterBuilds = 0;
struct Counter : Notifier<int> {
    int build() override {
        ++counterBuilds;
        return 0;
    }
    void increment() { setState(state() + 1); }
    void set(int v) { setState(v); }
};

const NotifierProvider<Counter> counterProvider("counterProvider", Lifetime::KeepAlive);

int doubledBuilds = 0;
const Provider<int> doubledProvider("doubledProvider", Lifetime::AutoDispose, [](Ref &ref) {
    ++doubledBuilds;
    return ref.watch(counterProvider) * 2;
});

int parityBuilds = 0;
const Provider<bool> parityProvider("parityProvider", Lifetime::AutoDispose, [](Ref &ref) {
    ++parityBuilds;
    return ref.select(counterProvider, [](int v) { return v % 2 == 0; });
});

int squareBuilds = 0;
const ProviderFamily<int, int> squareFamily("squareProvider", Lifetime::AutoDispose, [](Ref &, const int &x) {
    ++squareBuilds;
    return x * x;
});

// A value that counts how often it is copied: an answer of megabytes would be copied as often.
int largeCopies = 0;
struct Large {
    int id = 0;
    explicit Large(int i) : id(i) {}
    Large(const Large &other) : id(other.id) { ++largeCopies; }
    Large(Large &&) = default;
    Large &operator=(const Large &other) {
        id = other.id;
        ++largeCopies;
        return *this;
    }
    Large &operator=(Large &&) = default;
    bool operator==(const Large &) const = default;
};
struct LargeHolder : Notifier<Large> {
    Large build() override { return Large(0); }
    void set(int id) { setState(Large(id)); }
};
const NotifierProvider<LargeHolder> largeProvider("largeProvider", Lifetime::KeepAlive);

class StateTest : public ::testing::Test {
protected:
    void SetUp() override { counterBuilds = doubledBuilds = parityBuilds = squareBuilds = 0; }
    Container container;
};

TEST_F(StateTest, WatchRebuildsDependantsAndSkipsEqualValues) {
    std::vector<std::pair<int, int>> seen;
    auto sub = container.listen(doubledProvider, [&](const int *prev, const int &next) {
        seen.emplace_back(prev ? *prev : -1, next);
    });
    EXPECT_EQ(container.read(doubledProvider), 0);
    container.notifier(counterProvider)->increment();
    EXPECT_EQ(container.read(doubledProvider), 2);
    container.notifier(counterProvider)->set(1); // same value: no notification, no rebuild
    EXPECT_EQ(doubledBuilds, 2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(0, 2));
}

// Listeners and snapshots read a value where the provider holds it, never a copy of their own; a snapshot
// keeps the value it was taken of while the provider moves on, and so does a notification under way when
// a listener sets a newer value in the middle of it.
TEST_F(StateTest, ListenersAndSnapshotsShareTheValueWithoutCopies) {
    const auto element = container.element(largeProvider);
    const std::shared_ptr<const Large> first = element->sharedValue();
    std::vector<std::pair<int, int>> heard; // (listener, value)
    auto setter = container.listen(largeProvider, [&](const Large *, const Large &next) {
        heard.emplace_back(1, next.id);
        if (next.id == 1)
            container.notifier(largeProvider)->set(2);
    });
    auto reader = container.listen(largeProvider, [&](const Large *previous, const Large &next) {
        heard.emplace_back(2, next.id);
        EXPECT_TRUE(previous);
    });
    largeCopies = 0;
    container.notifier(largeProvider)->set(1);
    EXPECT_EQ(largeCopies, 0);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 2}, {2, 1}}));
    EXPECT_EQ(first->id, 0);
    EXPECT_EQ(element->sharedValue()->id, 2);
    EXPECT_EQ(element->sharedValue().get(), &element->value());
}

TEST_F(StateTest, SelectRebuildsOnlyWhenTheSelectionChanges) {
    auto sub = container.listen(parityProvider, [](const bool *, const bool &) {});
    EXPECT_TRUE(container.read(parityProvider));
    auto counter = container.notifier(counterProvider);
    counter->set(2); // still even
    EXPECT_EQ(parityBuilds, 1);
    counter->set(3);
    EXPECT_EQ(parityBuilds, 2);
    EXPECT_FALSE(container.read(parityProvider));
}

TEST_F(StateTest, AutoDisposeWaitsForTheNextTurnAndKeepAliveStays) {
    {
        auto sub = container.listen(doubledProvider, [](const int *, const int &) {});
        EXPECT_TRUE(container.exists(doubledProvider));
    }
    // Swapping listeners within one turn keeps the element (and its value).
    auto again = container.listen(doubledProvider, [](const int *, const int &) {});
    settle();
    EXPECT_TRUE(container.exists(doubledProvider));
    EXPECT_EQ(doubledBuilds, 1);
    again.cancel();
    EXPECT_TRUE(container.exists(doubledProvider));
    settle();
    EXPECT_FALSE(container.exists(doubledProvider));
    EXPECT_TRUE(container.exists(counterProvider));
}

TEST_F(StateTest, ReadingAnUnwatchedAutoDisposeProviderDisposesItLater) {
    EXPECT_EQ(container.read(squareFamily(3)), 9);
    EXPECT_TRUE(container.exists(squareFamily(3)));
    settle();
    EXPECT_FALSE(container.exists(squareFamily(3)));
}

TEST_F(StateTest, FamilyMembersAreKeyedByValue) {
    auto a = container.listen(squareFamily(4), [](const int *, const int &) {});
    EXPECT_EQ(container.read(squareFamily(4)), 16);
    EXPECT_EQ(container.read(squareFamily(4)), 16);
    EXPECT_EQ(container.read(squareFamily(5)), 25);
    EXPECT_EQ(squareBuilds, 2);
    EXPECT_FALSE(squareFamily(4).key() == squareFamily(5).key());
}

TEST_F(StateTest, NotifierInstanceIsKeptAcrossInvalidation) {
    auto before = container.notifier(counterProvider);
    before->set(7);
    container.invalidate(counterProvider);
    EXPECT_EQ(container.read(counterProvider), 0);
    EXPECT_EQ(container.notifier(counterProvider).get(), before.get());
    EXPECT_EQ(counterBuilds, 2);
}

TEST_F(StateTest, OnDisposeRunsOnRebuildAndDisposal) {
    int disposed = 0;
    const Provider<int> p("p", Lifetime::AutoDispose, [&](Ref &ref) {
        ref.onDispose([&] { ++disposed; });
        return ref.watch(counterProvider);
    });
    auto sub = container.listen(p, [](const int *, const int &) {});
    container.notifier(counterProvider)->set(5);
    EXPECT_EQ(disposed, 1);
    sub.cancel();
    settle();
    EXPECT_EQ(disposed, 2);
}

TEST_F(StateTest, BuildErrorsAreRethrownOnRead) {
    const Provider<int> failing("failing", Lifetime::KeepAlive,
                                [](Ref &) -> int { throw std::runtime_error("no item in scope"); });
    EXPECT_THROW(container.read(failing), std::runtime_error);
}

TEST_F(StateTest, ScopesOverrideForTheirSubtreeOnly) {
    const Provider<int> item("item", Lifetime::KeepAlive,
                             [](Ref &) -> int { throw std::runtime_error("unset"); });
    Container child({item.overrideWithValue(42)}, &container);
    EXPECT_EQ(child.read(item), 42);
    EXPECT_THROW(container.read(item), std::runtime_error);
    // Providers that are not overridden resolve to the parent's elements.
    container.notifier(counterProvider)->set(3);
    EXPECT_EQ(child.read(counterProvider), 3);
}

// A client built from two key fields, and a list that follows only one of them but reads the client:
// whatever order the container notifies in, the list never sees the client of the old keys.
struct Keys {
    std::string user;
    std::string apiKey;
    bool operator==(const Keys &) const = default;
};
struct KeysManager : Notifier<Keys> {
    Keys build() override { return {"u1", "k1"}; }
    void set(Keys k) { setState(std::move(k)); }
};
const NotifierProvider<KeysManager> keysProvider("keysProvider", Lifetime::KeepAlive);
const Provider<std::string> clientProvider("clientProvider", Lifetime::KeepAlive, [](Ref &ref) {
    return "client(" + ref.watch(keysProvider).apiKey + ")";
});
const Provider<std::string> repositoryProvider("repositoryProvider", Lifetime::KeepAlive, [](Ref &ref) {
    return "repo of " + ref.watch(clientProvider);
});

TEST_F(StateTest, ADependantNeverReadsAProviderThatHasNotSeenTheSameChange) {
    std::vector<std::string> fetches;
    const Provider<std::string> list("list", Lifetime::AutoDispose, [&](Ref &ref) {
        const auto user = ref.select(keysProvider, [](const Keys &k) { return k.user; });
        fetches.push_back(user + " via " + ref.read(repositoryProvider));
        return fetches.back();
    });
    // The list subscribes to the keys before the client does, so it is told first.
    auto sub = container.listen(list, [](const std::string *, const std::string &) {});
    auto repo = container.listen(repositoryProvider, [](const std::string *, const std::string &) {});
    container.notifier(keysProvider)->set({"u2", "k2"});
    EXPECT_EQ(container.read(list), "u2 via repo of client(k2)");
    EXPECT_EQ(fetches, (std::vector<std::string>{"u1 via repo of client(k1)", "u2 via repo of client(k2)"}));
}

// ---- asynchronous ----------------------------------------------------------------------------

QCoro::Task<> delay(int ms) {
    QTimer t;
    t.setSingleShot(true);
    t.start(ms);
    co_await t;
}

int fetchCount = 0;
int fetchesDone = 0;
const FutureProvider<int> fetchProvider("fetchProvider", Lifetime::AutoDispose,
                                        [](Ref &ref) -> QCoro::Task<int> {
                                            const int base = ref.watch(counterProvider);
                                            ++fetchCount;
                                            co_await delay(5);
                                            ++fetchesDone;
                                            co_return base + 100;
                                        });

TEST_F(StateTest, FutureLoadsThenRefreshKeepsDataAndReloadMarksIt) {
    fetchCount = 0;
    std::vector<AsyncValue<int>> states;
    auto sub = container.listen(
        fetchProvider, [&](const AsyncValue<int> *, const AsyncValue<int> &v) { states.push_back(v); });
    EXPECT_EQ(container.read(fetchProvider).kind(), AsyncValue<int>::Kind::Loading);
    ASSERT_TRUE(QTest::qWaitFor([&] { return container.read(fetchProvider).hasValue(); }, 2000));
    EXPECT_EQ(container.read(fetchProvider).requireValue(), 100);

    container.invalidate(fetchProvider);
    auto refreshing = container.read(fetchProvider);
    EXPECT_TRUE(refreshing.isRefreshing());
    EXPECT_EQ(refreshing.kind(), AsyncValue<int>::Kind::Data); // the screen keeps the data
    EXPECT_EQ(*refreshing.valueOrNull(), 100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !container.read(fetchProvider).isLoading(); }, 2000));

    container.notifier(counterProvider)->set(1); // dependency changed: a reload
    auto reloading = container.read(fetchProvider);
    EXPECT_TRUE(reloading.isReloading());
    EXPECT_EQ(reloading.kind(), AsyncValue<int>::Kind::Loading);
    EXPECT_EQ(*reloading.valueOrNull(), 100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !container.read(fetchProvider).isLoading(); }, 2000));
    EXPECT_EQ(container.read(fetchProvider).requireValue(), 101);
    EXPECT_EQ(fetchCount, 3);
}

TEST_F(StateTest, SupersededOrDisposedBuildsChangeNothing) {
    fetchCount = 0;
    fetchesDone = 0;
    auto sub = container.listen(fetchProvider, [](const AsyncValue<int> *, const AsyncValue<int> &) {});
    container.read(fetchProvider);
    container.notifier(counterProvider)->set(2); // supersedes the running build at once
    // Both builds finish, the superseded one too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetchesDone == 2; }, 2000));
    settle();
    EXPECT_EQ(container.read(fetchProvider).requireValue(), 102); // never the stale 100

    container.invalidate(fetchProvider);
    sub.cancel();
    settle();
    EXPECT_FALSE(container.exists(fetchProvider));
    // The pending build finishes after disposal and must not resurrect anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetchesDone == 3; }, 2000));
    settle();
    EXPECT_FALSE(container.exists(fetchProvider));
}

TEST_F(StateTest, FutureErrorsBecomeErrorValues) {
    const FutureProvider<int> bad("bad", Lifetime::KeepAlive, [](Ref &) -> QCoro::Task<int> {
        co_await delay(1);
        throw std::runtime_error("backend down");
    });
    container.read(bad);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !container.read(bad).isLoading(); }, 2000));
    auto v = container.read(bad);
    EXPECT_EQ(v.kind(), AsyncValue<int>::Kind::Error);
    EXPECT_EQ(v.errorText(), "backend down");
    EXPECT_THROW(v.requireValue(), std::runtime_error);
}

struct Loader : AsyncNotifier<std::string> {
    explicit Loader(const int &id) : id(id) {}
    int id;
    QCoro::Task<std::string> build() override {
        co_await delay(2);
        co_return "item " + std::to_string(id);
    }
    void rename(std::string text) { setState(AsyncValue<std::string>::data(std::move(text))); }
};
const NotifierProviderFamily<Loader, int> loaderFamily("loaderProvider", Lifetime::KeepAlive);

TEST_F(StateTest, AsyncNotifierFamilyBuildsPerArgumentAndAcceptsNewState) {
    container.read(loaderFamily(7));
    ASSERT_TRUE(QTest::qWaitFor([&] { return container.read(loaderFamily(7)).hasValue(); }, 2000));
    EXPECT_EQ(container.read(loaderFamily(7)).requireValue(), "item 7");
    container.notifier(loaderFamily(7))->rename("renamed");
    EXPECT_EQ(container.read(loaderFamily(7)).requireValue(), "renamed");
    settle();
    EXPECT_TRUE(container.exists(loaderFamily(7))); // keep-alive family member survives
}

TEST_F(StateTest, NotifierHeldAfterDisposalIgnoresCalls) {
    struct Temp : Notifier<int> {
        int build() override { return 1; }
        void bump() { setState(2); }
    };
    const NotifierProvider<Temp> temp("temp", Lifetime::AutoDispose);
    auto n = container.notifier(temp);
    settle();
    EXPECT_FALSE(container.exists(temp));
    EXPECT_FALSE(n->mounted());
    n->bump(); // no crash, no resurrection
    EXPECT_FALSE(container.exists(temp));
}

// ---- failed builds ---------------------------------------------------------------------------

struct Source : Notifier<int> {
    int build() override { return 1; }
    void set(int v) { setState(v); }
};
const NotifierProvider<Source> sourceProvider("sourceProvider", Lifetime::KeepAlive);

int checkedSource(Ref &ref) {
    const int v = ref.watch(sourceProvider);
    if (v < 0)
        throw std::runtime_error("bad source " + std::to_string(v));
    return v;
}

// The providers that fail while the source is negative, one of each synchronous kind.
const Provider<int> plainUpstream("plainUpstream", Lifetime::KeepAlive, checkedSource);
struct CheckedNotifier : Notifier<int> {
    CheckedNotifier() = default;
    explicit CheckedNotifier(const int &factor) : factor(factor) {}
    int factor = 1;
    int build() override { return checkedSource(ref()) * factor; }
};
const NotifierProvider<CheckedNotifier> notifierUpstream("notifierUpstream", Lifetime::KeepAlive);
const ProviderFamily<int, int> familyUpstream("familyUpstream", Lifetime::AutoDispose,
                                              [](Ref &ref, const int &factor) {
                                                  return checkedSource(ref) * factor;
                                              });
const NotifierProviderFamily<CheckedNotifier, int> notifierFamilyUpstream("notifierFamilyUpstream",
                                                                          Lifetime::AutoDispose);

using ReadUpstream = std::function<int(Ref &)>;

struct WatchingNotifier : Notifier<int> {
    explicit WatchingNotifier(ReadUpstream up) : up(std::move(up)) {}
    ReadUpstream up;
    int build() override { return up(ref()) + 1000; }
};
struct WatchingAsyncNotifier : AsyncNotifier<int> {
    explicit WatchingAsyncNotifier(ReadUpstream up) : up(std::move(up)) {}
    ReadUpstream up;
    QCoro::Task<int> build() override {
        const int v = up(ref());
        co_await delay(1);
        co_return v + 1000;
    }
};

// What a consumer of the dependant sees: its value, or "error: " and the failure's text.
template <typename V> std::string seen(Container &container, const V &provider) {
    try {
        if constexpr (std::is_same_v<typename V::Value, int>) {
            return std::to_string(container.read(provider));
        } else {
            const bool settled = QTest::qWaitFor([&] { return !container.read(provider).isLoading(); }, 2000);
            if (!settled)
                return "still loading";
            const auto value = container.read(provider);
            return value.hasError() ? "error: " + value.errorText() : std::to_string(value.requireValue());
        }
    } catch (const std::exception &e) {
        return std::string("error: ") + e.what();
    }
}

// One dependant of each kind (a family member too) over `up`: how it is held and what it shows. They
// are kept alive, so one that nothing holds can be read again after a wait.
struct Dependant {
    const char *kind;
    std::function<Subscription(Container &)> hold;
    std::function<std::string(Container &)> show;
};

template <typename V> Dependant dependantOf(const char *kind, V provider) {
    return {kind, [provider](Container &c) { return c.listen(provider, [](const auto *, const auto &) {}); },
            [provider](Container &c) { return seen(c, provider); }};
}

std::vector<Dependant> dependantsOf(ReadUpstream up) {
    const auto name = [](const char *kind) { return std::string("dependant ") + kind; };
    return {
        dependantOf("provider", Provider<int>(name("provider"), Lifetime::KeepAlive,
                                              [up](Ref &ref) { return up(ref) + 1000; })),
        dependantOf("future", FutureProvider<int>(name("future"), Lifetime::KeepAlive,
                                                  [up](Ref &ref) -> QCoro::Task<int> {
                                                      const int v = up(ref);
                                                      co_await delay(1);
                                                      co_return v + 1000;
                                                  })),
        dependantOf("notifier", NotifierProvider<WatchingNotifier>(
                                    name("notifier"), Lifetime::KeepAlive,
                                    [up] { return std::make_shared<WatchingNotifier>(up); })),
        dependantOf("async notifier", NotifierProvider<WatchingAsyncNotifier>(
                                          name("async notifier"), Lifetime::KeepAlive,
                                          [up] { return std::make_shared<WatchingAsyncNotifier>(up); })),
        dependantOf("family member", ProviderFamily<int, int>(name("family"), Lifetime::KeepAlive,
                                                              [up](Ref &ref, const int &offset) {
                                                                  return up(ref) + offset;
                                                              })(1000)),
    };
}

TEST_F(StateTest, AFailedBuildRebuildsEveryDependantWhichThenSeesTheFailure) {
    const std::vector<std::pair<const char *, ReadUpstream>> upstreams{
        {"provider", [](Ref &ref) { return ref.watch(plainUpstream); }},
        {"notifier", [](Ref &ref) { return ref.watch(notifierUpstream); }},
        {"family member", [](Ref &ref) { return ref.watch(familyUpstream(1)); }},
        {"notifier family member", [](Ref &ref) { return ref.watch(notifierFamilyUpstream(1)); }},
        {"selection", [](Ref &ref) { return ref.select(plainUpstream, [](int v) { return v; }); }},
    };
    for (const auto &[upstreamKind, up] : upstreams) {
        for (const Dependant &dependant : dependantsOf(up)) {
            for (const bool held : {true, false}) {
                SCOPED_TRACE(std::string(upstreamKind) + " -> " + dependant.kind +
                             (held ? ", held" : ", read"));
                Container c;
                Subscription page = held ? dependant.hold(c) : Subscription();
                EXPECT_EQ(dependant.show(c), "1001");
                c.notifier(sourceProvider)->set(-1);
                EXPECT_EQ(dependant.show(c), "error: bad source -1");
                c.notifier(sourceProvider)->set(-2); // a new failure replaces the one seen before
                EXPECT_EQ(dependant.show(c), "error: bad source -2");
                c.notifier(sourceProvider)->set(2);
                EXPECT_EQ(dependant.show(c), "1002");
            }
        }
    }
}

// The chain of the backend client: a repository watches the client, a list reads the repository when
// the user changes. A client that cannot be built leaves no repository of the old client in use.
TEST_F(StateTest, AReadAfterAFailedBuildUpstreamMeetsTheFailure) {
    const Provider<std::string> repository("repository", Lifetime::KeepAlive, [](Ref &ref) {
        return "repository of client " + std::to_string(ref.watch(plainUpstream));
    });
    const Provider<std::string> list("list", Lifetime::AutoDispose, [&](Ref &ref) {
        ref.select(sourceProvider, [](int v) { return v; });
        return "list via " + ref.read(repository);
    });
    auto page = container.listen(list, [](const std::string *, const std::string &) {});
    EXPECT_EQ(container.read(list), "list via repository of client 1");
    container.notifier(sourceProvider)->set(-1);
    EXPECT_THROW(container.read(list), std::runtime_error);
    EXPECT_THROW(container.read(repository), std::runtime_error);
    container.notifier(sourceProvider)->set(3);
    EXPECT_EQ(container.read(list), "list via repository of client 3");
}

TEST_F(StateTest, ListenersHearFailedBuildsAndTheRecovery) {
    std::vector<std::string> heard;
    auto sub = container.listen(
        plainUpstream,
        [&](const int *previous, const int &next) {
            heard.push_back((previous ? std::to_string(*previous) : "none") + " -> " + std::to_string(next));
        },
        false, [&](const std::exception_ptr &error) { heard.push_back("failed: " + exceptionText(error)); });
    container.notifier(sourceProvider)->set(-1);
    container.notifier(sourceProvider)->set(4);
    container.notifier(sourceProvider)->set(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"failed: bad source -1", "none -> 4", "4 -> 5"}));
}

} // namespace
