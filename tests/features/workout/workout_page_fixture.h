#pragma once

// A workout page alone in an offscreen window, on a container with a fake repository and a manual
// clock, with a navigator that records what the page opens over it.

#include "platform/navigation/navigator.h"
#include "qml_test_support.h"
#include "voqa_components/routing/navigator_provider.h"
#include "workout_state_fixture.h"

#include <QQuickStyle>

#include <memory>

namespace voqa::test {

class WorkoutPageFixture : public WorkoutStateFixture {
protected:
    void SetUp() override {
        WorkoutStateFixture::SetUp();
        if (QQuickStyle::name() != "Material")
            QQuickStyle::setStyle("Material");
        state::Container::setRoot(&container);
        supplyNavigator(container, &navigator);
        // The page under test stands as the route on top, as a page the module opened does.
        navigator.reset({.name = "page"});
        scene = std::make_unique<QmlScene>(QSize(390, 844));
    }
    void TearDown() override {
        scene.reset();
        WorkoutStateFixture::TearDown();
        state::Container::setRoot(nullptr);
    }

    QQuickItem *load(const char *page) {
        return scene->load(QByteArray("import Voqa.Components\n") + page + " { width: 390; height: 844 }");
    }
    // Visible items only: the loaders keep hidden states around.
    QQuickItem *find(const QString &name) { return findItem(scene->root, name, /*visibleOnly=*/true); }
    QQuickItem *waitFor(const QString &name) {
        QQuickItem *found = nullptr;
        const bool shown = QTest::qWaitFor([&] { return (found = find(name)) != nullptr; }, 3000);
        EXPECT_TRUE(shown) << name.toStdString() << " not shown";
        return found;
    }

    navigation::Navigator navigator;
    std::unique_ptr<QmlScene> scene;
};

} // namespace voqa::test
