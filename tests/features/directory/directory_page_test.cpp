/*
 * Checks the directory page's two cards in an offscreen 390 x 844 scene: texts, fonts, sizes,
 * pictures, vertical gaps, centring, host colours and drop shadows. It also checks the
 * DirectoryModel behind the cards. The fixture installs its own container as the state root before
 * the QML loads and clears it after the scene is gone, so the page reads module keys from that
 * container. setColors sends host colours into it and settles the scene. kCards holds the expected
 * content of each card in display order and is shared by the page and model tests.
 */
#include <QQuickStyle>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "host_colors.h"
#include "platform/state/container.h"
#include "qml_test_support.h"
#include "voqa_components/common_widgets/content/shadows.h"
#include "voqa_components/features/directory/directory_page.h"
#include "voqa_components/persistence/module_keys.h"

using namespace voqa;

namespace {

// The directory page alone in an offscreen window, themed by the module keys of its own container.
class DirectoryPageTest : public ::testing::Test {
protected:
    // The Material style and the root container are both set before the page is loaded, so the
    // page is created with them in place.
    void SetUp() override {
        QQuickStyle::setStyle("Material");
        state::Container::setRoot(&container);
        scene = std::make_unique<test::QmlScene>(QSize(390, 844));
        page = scene->load("import Voqa.Components\nDirectoryPage { width: 390; height: 844 }");
        ASSERT_TRUE(page);
    }
    // The scene is destroyed before the root is cleared, so no page item is left while the root is
    // null.
    void TearDown() override {
        scene.reset();
        state::Container::setRoot(nullptr);
    }

    void setColors(const Json &colors) {
        test::sendColors(container, colors);
        scene->settle();
    }
    QQuickItem *item(const std::string &name) {
        QQuickItem *found = scene->find(QString::fromStdString(name));
        // Uses EXPECT, not ASSERT, so a missing item is reported by name and null is returned. The
        // callers then assert on it.
        EXPECT_TRUE(found) << name;
        return found;
    }
    // Maps the item's rectangle into page coordinates, so items with different parents can be
    // compared.
    QRectF rectOf(QQuickItem *it) const {
        return it->mapRectToItem(page, QRectF(0, 0, it->width(), it->height()));
    }

    state::Container container;
    std::unique_ptr<test::QmlScene> scene;
    QQuickItem *page = nullptr;
};

// One expected card. name is the prefix of the card's item names, and defaultColour is the heading
// colour when no host colour has been sent.
struct Card {
    std::string name;
    const char *caption;
    const char *heading;
    QRgb defaultColour;
    const char *hostKey;
    const char *thumbnail;
};

const Card kCards[] = {
    {"assessments", "Test your moves", "Assessments", 0xFF3E66B9, "assessments",
     "qrc:/packages/voqa_components/assets/assessments_thumbnail.png"},
    {"prescriptions", "Improve your moves", "Prescriptions", 0xFF38BFA7, "prescriptions",
     "qrc:/packages/voqa_components/assets/prescriptions_thumbnail.png"},
};

TEST_F(DirectoryPageTest, CardsShowTheirTextsSizesAndPictures) {
    for (const Card &c : kCards) {
        QQuickItem *caption = item(c.name + "Caption");
        QQuickItem *heading = item(c.name + "Heading");
        QQuickItem *card = item(c.name + "Card");
        QQuickItem *box = item(c.name + "CardBox");
        QQuickItem *thumbnail = item(c.name + "Thumbnail");
        ASSERT_TRUE(caption && heading && card && box && thumbnail) << c.name;

        EXPECT_EQ(caption->property("text").toString(), c.caption);
        EXPECT_EQ(caption->property("font").value<QFont>().pixelSize(), 14) << c.name;
        EXPECT_EQ(caption->property("color").value<QColor>(), QColor("#4F4F4F")) << c.name;
        EXPECT_EQ(heading->property("text").toString(), c.heading);
        const QFont headingFont = heading->property("font").value<QFont>();
        EXPECT_EQ(headingFont.pixelSize(), 28) << c.name;
        EXPECT_EQ(headingFont.weight(), QFont::Bold) << c.name;
        EXPECT_EQ(heading->property("color").value<QColor>().rgba(), c.defaultColour) << c.name;

        // The tap area pads the white 260 x 220 box by 2; the picture is 200 x 200 in its middle.
        EXPECT_EQ(rectOf(card).size(), QSizeF(264, 224)) << c.name;
        EXPECT_EQ(rectOf(box), rectOf(card).adjusted(2, 2, -2, -2)) << c.name;
        EXPECT_EQ(rectOf(thumbnail).size(), QSizeF(200, 200)) << c.name;
        EXPECT_EQ(rectOf(thumbnail).center(), rectOf(box).center()) << c.name;
        EXPECT_EQ(thumbnail->property("source").toUrl(), QUrl(c.thumbnail)) << c.name;
        EXPECT_EQ(thumbnail->property("status").toInt(), 1) << c.name; // Image.Ready: the asset is packaged
    }

    QQuickItem *logo = item("directoryLogo");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->property("source").toUrl(),
              QUrl("qrc:/packages/voqa_components/assets/voqa_logo_white.svg"));
    // The logo is 16 pixels tall and, like the thumbnails, has loaded (status 1).
    EXPECT_EQ(logo->height(), 16);
    EXPECT_EQ(logo->property("status").toInt(), 1);
}

TEST_F(DirectoryPageTest, ColumnKeepsTheListedGaps) {
    const QRectF column = rectOf(item("directoryColumn"));
    const QRectF firstCaption = rectOf(item("assessmentsCaption"));
    const QRectF firstHeading = rectOf(item("assessmentsHeading"));
    const QRectF firstCard = rectOf(item("assessmentsCard"));
    const QRectF secondCaption = rectOf(item("prescriptionsCaption"));
    const QRectF secondHeading = rectOf(item("prescriptionsHeading"));
    const QRectF secondCard = rectOf(item("prescriptionsCard"));
    // The gaps are 32 above the first caption, none between caption and heading, 8 from heading to
    // card and 40 between the cards. Each rectangle's centre must then sit at x 195, half the
    // 390-wide page.
    EXPECT_EQ(firstCaption.top(), column.top() + 32);
    EXPECT_EQ(firstHeading.top(), firstCaption.bottom());
    EXPECT_EQ(firstCard.top(), firstHeading.bottom() + 8);
    EXPECT_EQ(secondCaption.top(), firstCard.bottom() + 40);
    EXPECT_EQ(secondHeading.top(), secondCaption.bottom());
    EXPECT_EQ(secondCard.top(), secondHeading.bottom() + 8);
    // Everything is centred across the page (to the pixel grid).
    for (const QRectF &r : {firstCaption, firstHeading, firstCard, secondCaption, secondHeading, secondCard})
        EXPECT_NEAR(r.center().x(), 195, 0.5);
}

TEST(DirectoryModelTest, CardsFollowTheColourThemeAsChangedRows) {
    state::Container container;
    // Clears the root on every exit, including an ASSERT that returns early.
    struct RootScope {
        explicit RootScope(state::Container &c) { state::Container::setRoot(&c); }
        ~RootScope() { state::Container::setRoot(nullptr); }
    } root(container);
    DirectoryModel model;
    model.start();
    // The model starts with one card per kCards entry, in the same order, with default colours.
    ASSERT_EQ(model.cardItems().size(), std::size(kCards));
    for (std::size_t i = 0; i < std::size(kCards); ++i) {
        const DirectoryCard &card = model.cardItems()[i];
        EXPECT_EQ(card.name.toStdString(), kCards[i].name);
        EXPECT_EQ(card.caption, kCards[i].caption);
        EXPECT_EQ(card.heading, kCards[i].heading);
        EXPECT_EQ(card.color.rgba(), kCards[i].defaultColour);
        EXPECT_EQ(card.thumbnail, kCards[i].thumbnail);
    }

    // A new colour reaches QML as a changed row: delegates stay, nothing is reset or re-inserted.
    QSignalSpy changed(model.cards(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(model.cards(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(model.cards(), &QAbstractItemModel::rowsInserted);
    // Only the prescriptions colour is sent. The result must be exactly one dataChanged for row 1,
    // while the assessments card keeps its default.
    test::sendColors(container, {{"prescriptions", "#445566"}});
    // One pass of the event loop before reading the colours back.
    QCoreApplication::processEvents();
    EXPECT_EQ(model.cardItems()[1].color, QColor("#445566"));
    EXPECT_EQ(model.cardItems()[0].color.rgba(), kCards[0].defaultColour);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 1);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(inserted.count(), 0);

    // Roles are the card's members, read by name.
    const auto roles = model.cards()->roleNames();
    // roles.key finds the role number for the name "heading". Row 1 is the prescriptions card.
    EXPECT_EQ(model.cards()->data(model.cards()->index(1), roles.key("heading")).toString(), "Prescriptions");
}

TEST_F(DirectoryPageTest, HeadingsFollowTheHostColours) {
    setColors({{"assessments", "#112233"}, {"prescriptions", "#445566"}});
    EXPECT_EQ(item("assessmentsHeading")->property("color").value<QColor>(), QColor("#112233"));
    EXPECT_EQ(item("prescriptionsHeading")->property("color").value<QColor>(), QColor("#445566"));
}

// Reads the item's five shadow properties into a ShadowSpec and compares them in one go. An ASSERT
// on a null item returns only from this helper.
void expectShadow(QQuickItem *shadow, const ShadowSpec &expected, const char *name) {
    ASSERT_TRUE(shadow) << name;
    const ShadowSpec actual{shadow->property("color").value<QColor>(), shadow->property("offsetX").toReal(),
                            shadow->property("offsetY").toReal(), shadow->property("blur").toReal(),
                            shadow->property("spread").toReal()};
    EXPECT_EQ(actual, expected) << name;
}

TEST_F(DirectoryPageTest, HiddenDropShadowsFlattenTheBarAndPlainTheCards) {
    struct Case {
        const char *name;
        bool hide;
        int barElevation;
        const ShadowSpec *cardShadow;
        // With shadows shown, the bar is at elevation 3 and the cards use the dashboardIcon
        // shadow, drawn. With them hidden, the bar drops to 0 and the cards switch to the plain
        // spec, not drawn.
        bool cardShadowDrawn;
    } cases[] = {
        {"shadows shown", false, 3, &shadows::dashboardIcon, true},
        {"shadows hidden", true, 0, &shadows::plain, false},
    };
    for (const Case &c : cases) {
        // hide_drop_shadow travels with the host colours. Each case sends it anew, and the second
        // case turns it on.
        setColors({{"hide_drop_shadow", c.hide}});
        QQuickItem *bar = item("directoryAppBar");
        ASSERT_TRUE(bar) << c.name;
        EXPECT_EQ(bar->property("elevation").toInt(), c.barElevation) << c.name;
        // The bar's material shadow layers: none at elevation 0.
        QQuickItem *barShadow = item("appBarShadow");
        ASSERT_TRUE(barShadow) << c.name;
        // Counts the bar shadow's child layers marked drawn. The test checks only whether any are
        // drawn, which must match an elevation above zero.
        int layers = 0;
        for (QQuickItem *layer : barShadow->childItems())
            layers += layer->property("drawn").toBool() ? 1 : 0;
        EXPECT_EQ(layers > 0, c.barElevation > 0) << c.name;
        for (const Card &card : kCards) {
            QQuickItem *box = item(card.name + "CardBox");
            expectShadow(box, *c.cardShadow, c.name);
            EXPECT_EQ(box->property("drawn").toBool(), c.cardShadowDrawn) << c.name;
        }
    }
}

} // namespace
