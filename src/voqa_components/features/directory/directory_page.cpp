#include "voqa_components/features/directory/directory_page.h"

#include <algorithm>

#include "voqa_components/routing/app_navigator.h"
#include "voqa_components/routing/feature_routes.h"
#include "voqa_components/theme/color_theme.h"
#include "voqa_components/theme/theme.h"

namespace voqa {

DirectoryModel::DirectoryModel(QObject *parent) : ViewModel(parent), m_cards(this) {}

void DirectoryModel::open(const QString &name) {
    const bool known = std::any_of(m_cards.items().begin(), m_cards.items().end(),
                                   [&](const DirectoryCard &card) { return card.name == name; });
    auto *navigator = appNavigator();
    if (!known || !navigator)
        return;
    if (auto route = featureRoute(name.toStdString()))
        navigator->push(*route);
}

void DirectoryModel::rebuild() {
    const ColorTheme colors = watch(colorThemeNotifierProvider);
    const QString assets = QStringLiteral("qrc:/packages/voqa_components/assets/");
    m_cards.setItems({
        {.name = "assessments",
         .caption = "Test your moves",
         .heading = "Assessments",
         .color = toQColor(colors.assessments),
         .thumbnail = assets + "assessments_thumbnail.png"},
        {.name = "prescriptions",
         .caption = "Improve your moves",
         .heading = "Prescriptions",
         .color = toQColor(colors.prescriptions),
         .thumbnail = assets + "prescriptions_thumbnail.png"},
    });
}

} // namespace voqa
