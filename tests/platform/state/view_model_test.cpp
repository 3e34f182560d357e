#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>
#include <stdexcept>

#include "platform/state/state.h"
#include "test_support.h"

using namespace voqa::state;

// A family argument whose hash the test chooses, so two members can be made to collide.
struct ChosenHash {
    int id = 0;
    std::size_t hash = 0;
    bool operator==(const ChosenHash &) const = default;
};
template <> struct std::hash<ChosenHash> {
    std::size_t operator()(const ChosenHash &a) const { return a.hash; }
};

namespace {

int pageDataBuilds = 0;
const Provider<int> pageDataProvider("pageDataProvider", Lifetime::AutoDispose, [](Ref &) {
    ++pageDataBuilds;
    return 41;
});

} // namespace

class PageModel : public ViewModel {
    Q_OBJECT
    Q_PROPERTY(int answer READ answer NOTIFY answerChanged)
public:
    using ViewModel::ViewModel;
    int answer() const { return m_answer; }
signals:
    void answerChanged();

protected:
    void rebuild() override {
        m_answer = watch(pageDataProvider) + 1;
        emit answerChanged();
    }

private:
    int m_answer = 0;
};

TEST(ViewModelTest, AutoDisposeProviderWatchedOnlyByAPageIsDisposedAfterThePageGoes) {
    Container container;
    Container::setRoot(&container);
    qmlRegisterType<PageModel>("StateTest", 1, 0, "PageModel");
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport StateTest\nQtObject { property PageModel model: PageModel {} }",
                      QUrl());
    std::unique_ptr<QObject> page(component.create());
    ASSERT_TRUE(page) << component.errorString().toStdString();
    auto *model = page->property("model").value<PageModel *>();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->answer(), 42);
    EXPECT_TRUE(container.exists(pageDataProvider));

    voqa::test::settle();
    EXPECT_TRUE(container.exists(pageDataProvider)); // still watched by the page

    page.reset();
    voqa::test::settle();
    EXPECT_FALSE(container.exists(pageDataProvider));
    EXPECT_EQ(pageDataBuilds, 1);
    Container::setRoot(nullptr);
}

// A page's view model stops when its page leaves the navigator, though its item may live on while it
// slides out: what only it watched is disposed and its pending work finds it gone.
TEST(ViewModelTest, AViewModelStopsWhenItsPageLeavesTheNavigator) {
    Container container;
    Container::setRoot(&container);
    voqa::navigation::Navigator navigator;
    navigator.reset({.name = "root"});
    navigator.push({.name = "page"});
    PageModel model;
    model.setPage({&navigator, navigator.topEntryId()});
    model.start();
    const AliveToken alive = model.aliveToken();
    voqa::test::settle();
    EXPECT_TRUE(container.exists(pageDataProvider));

    navigator.push({.name = "above", .dialog = true}); // covered, still on the stack
    EXPECT_FALSE(model.pageLeft());
    navigator.pop();
    navigator.pop();
    EXPECT_TRUE(model.pageLeft());
    EXPECT_FALSE(alive);
    voqa::test::settle();
    EXPECT_FALSE(container.exists(pageDataProvider));
    Container::setRoot(nullptr);
}

namespace {

struct Pair {
    int first = 0;
    int second = 0;
    bool operator==(const Pair &) const = default;
};
int firstOf(const Pair &p) {
    return p.first;
}
int secondOf(const Pair &p) {
    return p.second;
}

// A settable value per argument.
struct Cell : Notifier<Pair> {
    explicit Cell(const ChosenHash &arg) : start(arg.id) {}
    int start;
    Pair build() override { return {start, start}; }
    void set(Pair p) { setState(p); }
};
const NotifierProviderFamily<Cell, ChosenHash> cellFamily("cellProvider", Lifetime::AutoDispose);
const NotifierProviderFamily<Cell, ChosenHash> otherCellFamily("otherCellProvider", Lifetime::AutoDispose);

using CellProvider = NotifierProvider<Cell>;

// Shows what it reads from a list of providers, each through watch, a lambda selector or two function
// pointer selectors (one subscription per provider and selector).
class CellsModel : public ViewModel {
public:
    enum class Read { Watch, Lambda, FunctionPointers };
    CellsModel(std::vector<CellProvider> cells, Read how) : m_cells(std::move(cells)), m_how(how) {}
    std::vector<Pair> shown;
    int rebuilds = 0;

protected:
    void rebuild() override {
        ++rebuilds;
        shown.clear();
        for (const auto &cell : m_cells) {
            switch (m_how) {
            case Read::Watch:
                shown.push_back(watch(cell));
                break;
            case Read::Lambda:
                shown.push_back({select(cell, [](const Pair &p) { return p.first; }), 0});
                break;
            case Read::FunctionPointers:
                shown.push_back({select(cell, &firstOf), select(cell, &secondOf)});
                break;
            }
        }
    }

private:
    std::vector<CellProvider> m_cells;
    Read m_how;
};

} // namespace

// Subscriptions are keyed by the provider (and selector) itself: providers whose key hashes collide,
// and selectors of one type, each get their own subscription, so every change reaches the page and an
// auto-dispose provider it shows stays alive.
TEST(ViewModelTest, CollidingProvidersAndSelectorsEachKeepTheirOwnSubscription) {
    const CellProvider a = cellFamily(ChosenHash{1, 7});
    const CellProvider sameFamily = cellFamily(ChosenHash{2, 7});
    // A member of another family whose key hash is made equal to a's.
    const std::size_t otherBase = otherCellFamily(ChosenHash{3, 0}).key().hash();
    const CellProvider otherFamily = otherCellFamily(ChosenHash{3, a.key().hash() - otherBase});
    ASSERT_EQ(sameFamily.key().hash(), a.key().hash());
    ASSERT_EQ(otherFamily.key().hash(), a.key().hash());
    ASSERT_FALSE(sameFamily.key() == a.key());
    ASSERT_FALSE(otherFamily.key() == a.key());

    struct Case {
        const char *name;
        CellProvider second;
        CellsModel::Read how;
        Pair change;      // set on the second provider
        Pair expectShown; // what the page then shows for it
    };
    const Case cases[] = {
        {"same family, watch", sameFamily, CellsModel::Read::Watch, {20, 21}, {20, 21}},
        {"other family, watch", otherFamily, CellsModel::Read::Watch, {30, 31}, {30, 31}},
        {"same family, one lambda", sameFamily, CellsModel::Read::Lambda, {40, 41}, {40, 0}},
        {"other family, one lambda", otherFamily, CellsModel::Read::Lambda, {50, 51}, {50, 0}},
        {"function pointers", otherFamily, CellsModel::Read::FunctionPointers, {3, 60}, {3, 60}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Container container;
        Container::setRoot(&container);
        {
            CellsModel model({a, c.second}, c.how);
            model.start();
            voqa::test::settle();
            EXPECT_TRUE(container.exists(a));
            EXPECT_TRUE(container.exists(c.second)) << "disposed while the page shows it";

            const int before = model.rebuilds;
            container.notifier(c.second)->set(c.change);
            EXPECT_GT(model.rebuilds, before);
            ASSERT_EQ(model.shown.size(), 2u);
            EXPECT_EQ(model.shown[1], c.expectShown);
        }
        voqa::test::settle();
        EXPECT_FALSE(container.exists(a));
        EXPECT_FALSE(container.exists(c.second));
        Container::setRoot(nullptr);
    }
}

namespace {

// A page whose input picks the provider it shows; it reports each value before taking it, and a
// listener may change the input right then (as a QML binding can).
class InputModel : public ViewModel {
    Q_OBJECT
public:
    using ViewModel::ViewModel;
    int input() const { return m_input; }
    void setInput(int input) {
        if (m_input == input)
            return;
        m_input = input;
        inputChanged();
    }
    Pair shown;

signals:
    void seen(int first);

protected:
    void rebuild() override {
        const Pair value = watch(cellFamily(ChosenHash{m_input, std::size_t(m_input)}));
        emit seen(value.first);
        shown = value;
    }

private:
    int m_input = 1;
};

} // namespace

TEST(ViewModelTest, ANewInputSubscribesAgainAfterTheRebuildUnderWay) {
    Container container;
    Container::setRoot(&container);
    InputModel model;
    // The first value seen moves the page to input 2, in the middle of its rebuild.
    auto bounce = QObject::connect(&model, &InputModel::seen, &model, [&](int first) {
        if (first == 1)
            model.setInput(2);
    });
    model.start();
    EXPECT_EQ(model.input(), 2);
    EXPECT_EQ(model.shown, (Pair{2, 2})) << "a rebuild for the old input overwrote the new one";

    voqa::test::settle();
    EXPECT_FALSE(container.exists(cellFamily(ChosenHash{1, 1}))) << "the old input is still subscribed";
    ASSERT_TRUE(container.exists(cellFamily(ChosenHash{2, 2})));
    container.notifier(cellFamily(ChosenHash{2, 2}))->set({9, 9});
    EXPECT_EQ(model.shown, (Pair{9, 9}));

    // Away and back within one turn: the provider stays alive across the switch.
    QObject::disconnect(bounce);
    model.setInput(1);
    EXPECT_EQ(model.shown, (Pair{1, 1}));
    model.setInput(2);
    voqa::test::settle();
    EXPECT_EQ(model.shown, (Pair{9, 9}));
    Container::setRoot(nullptr);
}

namespace {

// Fails while the cell's first number is negative.
const Provider<int> checkedProvider("checkedProvider", Lifetime::AutoDispose, [](Ref &ref) {
    const Pair p = ref.watch(cellFamily(ChosenHash{5, 5}));
    if (p.first < 0)
        throw std::runtime_error("negative");
    return p.first;
});

// Shows the checked number, or -1 while it fails.
class CheckedModel : public ViewModel {
public:
    explicit CheckedModel(bool selecting) : m_selecting(selecting) {}
    int shown = 0;

protected:
    void rebuild() override {
        try {
            shown =
                m_selecting ? select(checkedProvider, [](int v) { return v * 10; }) : watch(checkedProvider);
        } catch (const std::runtime_error &) {
            shown = -1;
        }
    }

private:
    bool m_selecting;
};

} // namespace

TEST(ViewModelTest, APageFollowsAProviderThroughItsFailures) {
    struct Case {
        const char *name;
        bool selecting;
        int scale;
    };
    for (const Case c : {Case{"watch", false, 1}, Case{"select", true, 10}}) {
        SCOPED_TRACE(c.name);
        Container container;
        Container::setRoot(&container);
        {
            container.notifier(cellFamily(ChosenHash{5, 5}))->set({-1, 0});
            CheckedModel model(c.selecting);
            model.start(); // the first read fails
            EXPECT_EQ(model.shown, -1);
            container.notifier(cellFamily(ChosenHash{5, 5}))->set({4, 0});
            EXPECT_EQ(model.shown, 4 * c.scale);
            container.notifier(cellFamily(ChosenHash{5, 5}))->set({-2, 0});
            EXPECT_EQ(model.shown, -1);
            container.notifier(cellFamily(ChosenHash{5, 5}))->set({6, 0});
            EXPECT_EQ(model.shown, 6 * c.scale);
        }
        Container::setRoot(nullptr);
    }
}

#include "view_model_test.moc"
