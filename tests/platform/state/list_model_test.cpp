#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>

#include "platform/state/list_model.h"
#include "platform/state/state.h"
#include "test_support.h"

using namespace voqa::state;

namespace {

// Counts the work done on items, to show a new list costs no more than a few passes over it.
int itemWork = 0;

// A row that keeps its identity (id) across lists; the title may change.
struct Row {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
public:
    Row() = default;
    Row(QString id, QString title) : id(std::move(id)), title(std::move(title)) {}
    Row(const Row &other) : id(other.id), title(other.title) { ++itemWork; }
    Row(Row &&other) noexcept : id(std::move(other.id)), title(std::move(other.title)) { ++itemWork; }
    Row &operator=(const Row &other) = default;
    Row &operator=(Row &&other) noexcept = default;
    bool operator==(const Row &other) const {
        ++itemWork;
        return id == other.id && title == other.title;
    }
    QString key() const {
        ++itemWork;
        return id;
    }
    QString id;
    QString title;
};

// A row without identity: rows are matched by position.
struct Label {
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
public:
    QString text;
    bool operator==(const Label &) const = default;
};

// "a b:2 c" is three rows; a row's title is the text after the colon, "1" when none is given.
std::vector<Row> rows(const QString &text) {
    std::vector<Row> result;
    for (const QString &word : text.split(' ', Qt::SkipEmptyParts)) {
        const QStringList parts = word.split(':');
        result.emplace_back(parts[0], parts.size() > 1 ? parts[1] : QStringLiteral("1"));
    }
    return result;
}

struct RowsNotifier : Notifier<std::vector<Row>> {
    std::vector<Row> build() override { return {}; }
    void set(std::vector<Row> next) { setState(std::move(next)); }
};
const NotifierProvider<RowsNotifier> rowsProvider("rowsProvider", Lifetime::AutoDispose);

// A page showing the provider's rows.
class RowsPage : public ViewModel {
public:
    GadgetListModel<Row> list;

protected:
    void rebuild() override { list.setItems(watch(rowsProvider)); }
};

// Follows the model's signals on a copy, reading rows only as a view would when they are announced.
struct Replica {
    explicit Replica(QAbstractItemModel &model) : model(model) {
        const int idRole = model.roleNames().key("id");
        const int titleRole = model.roleNames().key("title");
        auto read = [&model, idRole, titleRole](int row) {
            const QModelIndex i = model.index(row, 0);
            return model.data(i, idRole).toString() + ':' + model.data(i, titleRole).toString();
        };
        QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                         [this, read](const QModelIndex &, int first, int last) {
                             for (int row = first; row <= last; ++row)
                                 shown.insert(row, read(row));
                             inserted += last - first + 1;
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                         [this](const QModelIndex &, int first, int last) {
                             shown.remove(first, last - first + 1);
                             removed += last - first + 1;
                         });
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [this, read](const QModelIndex &from, const QModelIndex &to) {
                             for (int row = from.row(); row <= to.row(); ++row)
                                 shown[row] = read(row);
                             changed += to.row() - from.row() + 1;
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++resets; });
    }
    QAbstractItemModel &model;
    QStringList shown;
    int inserted = 0;
    int removed = 0;
    int changed = 0;
    int resets = 0;
};

QStringList texts(const std::vector<Row> &list) {
    QStringList result;
    for (const Row &row : list)
        result << row.id + ':' + row.title;
    return result;
}

class ListModelTest : public ::testing::Test {
protected:
    void SetUp() override { Container::setRoot(&container); }
    void TearDown() override { Container::setRoot(nullptr); }
    Container container;
};

} // namespace

TEST_F(ListModelTest, ANewProviderValueReachesTheListAsInsertsRemovalsAndChangedRows) {
    struct Case {
        const char *before;
        const char *after;
        int inserted;
        int removed;
        int changed;
    };
    const Case cases[] = {
        {"a b c", "x a b y c z", 3, 0, 0},
        {"a b c d e", "b d", 0, 3, 0},
        {"a b c", "a b:2 c:2", 0, 0, 2},
        // d moves to the front: removed and inserted again; the rows that stay in order are kept.
        {"a b c d", "d a:2 c e", 2, 2, 1},
        {"a a b", "a b a", 1, 1, 0},
        {"", "a b", 2, 0, 0},
        {"a b", "", 0, 2, 0},
        {"a b c", "a b c", 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
        RowsPage page;
        QAbstractItemModelTester tester(&page.list, QAbstractItemModelTester::FailureReportingMode::Fatal);
        page.start();
        container.notifier(rowsProvider)->set(rows(c.before));
        ASSERT_EQ(texts(page.list.items()), texts(rows(c.before)));

        Replica replica(page.list);
        replica.shown = texts(rows(c.before));
        // Each row that keeps its place keeps its index, and follows its item.
        std::vector<std::pair<QPersistentModelIndex, QString>> held;
        for (int row = 0; row < page.list.count(); ++row)
            held.emplace_back(page.list.index(row), page.list.at(row).id);
        QSignalSpy counts(&page.list, &ListModel::countChanged);

        container.notifier(rowsProvider)->set(rows(c.after));

        EXPECT_EQ(texts(page.list.items()), texts(rows(c.after)));
        EXPECT_EQ(replica.shown, texts(rows(c.after)));
        EXPECT_EQ(replica.inserted, c.inserted);
        EXPECT_EQ(replica.removed, c.removed);
        EXPECT_EQ(replica.changed, c.changed);
        EXPECT_EQ(replica.resets, 0);
        EXPECT_EQ(counts.count(), rows(c.before).size() == rows(c.after).size() ? 0 : 1);
        int kept = 0;
        for (const auto &[index, id] : held) {
            if (!index.isValid())
                continue;
            ++kept;
            EXPECT_EQ(page.list.at(index.row()).id, id);
        }
        EXPECT_EQ(kept, int(rows(c.before).size()) - c.removed);
    }
}

TEST_F(ListModelTest, RowsWithoutAKeyAreMatchedByPosition) {
    GadgetListModel<Label> list;
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.setItems({{"a"}, {"b"}, {"c"}});
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    list.setItems({{"a"}, {"x"}});
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 1);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 2);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(list.data(list.index(1), list.roleNames().key("text")).toString(), "x");
}

// Thousands of rows, most of them touched: the work stays a small multiple of the list's length
// (a quadratic walk would need tens of millions of steps here).
TEST_F(ListModelTest, ALargeListUpdatesInNearLinearWork) {
    const int n = 10000;
    std::vector<Row> before;
    std::vector<Row> after;
    for (int i = 0; i < n; ++i) {
        before.emplace_back(QString::number(i), QStringLiteral("t"));
        // Every other row goes, every third stays with a new title, and a new row follows each fifth.
        if (i % 2 == 0)
            after.emplace_back(QString::number(i), i % 3 == 0 ? QStringLiteral("u") : QStringLiteral("t"));
        if (i % 5 == 0)
            after.emplace_back("new" + QString::number(i), QStringLiteral("t"));
    }
    // A block of rows moves from the end to the front.
    std::rotate(after.begin(), after.end() - 100, after.end());
    GadgetListModel<Row> list;
    list.setItems(before);
    Replica replica(list);
    replica.shown = texts(before);

    const QStringList expected = texts(after);
    itemWork = 0;
    list.setItems(std::move(after));
    EXPECT_LT(itemWork, 10 * n);
    EXPECT_EQ(replica.shown, expected);
    EXPECT_EQ(texts(list.items()), expected);
    EXPECT_EQ(replica.resets, 0);
}

TEST_F(ListModelTest, QmlDelegatesReadTheRolesByName) {
    GadgetListModel<Row> list;
    list.setItems(rows("a b:2"));
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import QtQml.Models
        Instantiator {
            property var titles: []
            delegate: QtObject {
                required property string id
                required property string title
                Component.onCompleted: titles = titles.concat([id + "=" + title])
            }
        })",
                      QUrl());
    std::unique_ptr<QObject> instantiator(component.createWithInitialProperties(
        {{"model", QVariant::fromValue(static_cast<QObject *>(&list))}}));
    ASSERT_TRUE(instantiator) << component.errorString().toStdString();
    EXPECT_EQ(instantiator->property("titles").toStringList(), QStringList({"a=1", "b=2"}));
    list.setItems(rows("a b:2 c:3"));
    EXPECT_EQ(instantiator->property("count").toInt(), 3);
    EXPECT_EQ(instantiator->property("titles").toStringList(), QStringList({"a=1", "b=2", "c=3"}));
}

#include "list_model_test.moc"
