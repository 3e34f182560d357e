#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>
#include <stdexcept>

#include "platform/state/async_state.h"

namespace AsyncState = voqa::state::AsyncState;
using Value = voqa::state::AsyncValue<int>;

TEST(AsyncStateTest, EachAsyncValueShowsOneStateAndTheDataBesideIt) {
    const Value data = Value::data(5);
    const Value failed = Value::error(std::make_exception_ptr(std::runtime_error("down")));
    struct Case {
        const char *name;
        Value value;
        AsyncState::Value state;
        bool shows;
    };
    const Case cases[] = {
        {"first load", Value::loading(), AsyncState::Loading, false},
        {"data", data, AsyncState::Data, true},
        {"error", failed, AsyncState::Error, false},
        {"refresh keeps the data", Value::loadingFrom(data, true), AsyncState::Refreshing, true},
        {"reload after an input changed", Value::loadingFrom(data, false), AsyncState::Loading, false},
        {"refresh after an error keeps the error", Value::loadingFrom(failed, true), AsyncState::Error,
         false},
        {"reload after an error", Value::loadingFrom(failed, false), AsyncState::Loading, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AsyncState::of(c.value), c.state);
        const int *shown = AsyncState::shownValue(c.value);
        ASSERT_EQ(shown != nullptr, c.shows);
        if (shown) {
            EXPECT_EQ(*shown, 5);
        }
    }
}

TEST(AsyncStateTest, ScreensThatShowLoadingOnEveryLoadSeeNoRefresh) {
    const Value data = Value::data(5);
    const Value failed = Value::error(std::make_exception_ptr(std::runtime_error("down")));
    struct Case {
        const char *name;
        Value value;
        AsyncState::Value state;
    };
    const Case cases[] = {
        {"first load", Value::loading(), AsyncState::Loading},
        {"data", data, AsyncState::Data},
        {"error", failed, AsyncState::Error},
        {"refresh", Value::loadingFrom(data, true), AsyncState::Loading},
        {"refresh after an error", Value::loadingFrom(failed, true), AsyncState::Loading},
        {"reload", Value::loadingFrom(data, false), AsyncState::Loading},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AsyncState::of(c.value, AsyncState::Refresh::ShowsLoading), c.state);
        EXPECT_EQ(AsyncState::of(c.value, AsyncState::Refresh::KeepsData), AsyncState::of(c.value));
    }
}

TEST(AsyncStateTest, QmlNamesTheSameStates) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Voqa.Platform
        QtObject {
            property var states: [AsyncState.Loading, AsyncState.Data, AsyncState.Error, AsyncState.Refreshing]
        })",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    const QVariantList states = object->property("states").toList();
    const QVariantList expected = {int(AsyncState::Loading), int(AsyncState::Data), int(AsyncState::Error),
                                   int(AsyncState::Refreshing)};
    ASSERT_EQ(states.size(), expected.size());
    for (int i = 0; i < states.size(); ++i) {
        EXPECT_TRUE(states[i].isValid()) << i;
        EXPECT_EQ(states[i].toInt(), expected[i].toInt()) << i;
    }
}
