#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>

#include "platform/state/state.h"
#include "test_support.h"

using namespace voqa::state;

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

#include "view_model_test.moc"
