/*
 * Supplies the directory's two cards, rebuilt with their colours whenever the colour theme
 * changes, and opens a card's feature page when it is tapped. open acts only when the name matches
 * a card currently held and featureRoute maps it to a route.
 */
#include "voqa_components/features/directory/directory_page.h"

#include <algorithm>

#include "voqa_components/routing/feature_routes.h"
#include "voqa_components/routing/navigator_provider.h"
#include "voqa_components/theme/color_theme.h"
#include "voqa_components/theme/theme.h"
#include "voqa_components/utils/assets.h"

namespace voqa {

DirectoryModel::DirectoryModel(QObject *parent) : ViewModel(parent), m_cards(this) {}

void DirectoryModel::open(const QString &name) {
    // The name is checked against the shown cards, so a name that featureRoute knows but that is
    // not a card here is still ignored.
    const bool known = std::any_of(m_cards.items().begin(), m_cards.items().end(),
                                   [&](const DirectoryCard &card) { return card.name == name; });
    if (!known)
        return;
    if (auto route = featureRoute(name.toStdString()))
        pageNavigator(*this).push(*route);
}

void DirectoryModel::rebuild() {
    // Watching the theme makes a theme change rerun rebuild, which replaces both cards with their
    // new colours.
    const ColorTheme colors = watch(colorThemeNotifierProvider);
    m_cards.setItems({
        {.name = "assessments",
         .caption = "Test your moves",
         .heading = "Assessments",
         .color = toQColor(colors.assessments),
         .thumbnail = assetUrl(u"assets/assessments_thumbnail.png").toString()},
        {.name = "prescriptions",
         .caption = "Improve your moves",
         .heading = "Prescriptions",
         .color = toQColor(colors.prescriptions),
         .thumbnail = assetUrl(u"assets/prescriptions_thumbnail.png").toString()},
    });
}

} // namespace voqa
