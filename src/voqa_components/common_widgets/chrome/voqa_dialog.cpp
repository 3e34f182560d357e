#include "voqa_components/common_widgets/chrome/voqa_dialog.h"

#include "voqa_components/app/page_route.h"

namespace voqa {

navigation::Route VoqaDialog::route(QQmlComponent *content, const QVariantMap &contentProperties,
                                    const QJSValue &closeAction) {
    navigation::Route r = pageRoute("voqa-dialog", componentsQml("VoqaDialog.qml"),
                                    {{"content", QVariant::fromValue(content)},
                                     {"contentProperties", contentProperties},
                                     {"closeAction", QVariant::fromValue(closeAction)}});
    r.dialog = true;
    r.barrierColor = QColor::fromRgba(0x80000000);
    r.barrierDismissible = false;
    return r;
}

QCoro::Task<QVariant> VoqaDialog::show(navigation::Navigator &navigator, QQmlComponent *content,
                                       const QVariantMap &contentProperties, const QJSValue &closeAction) {
    return navigator.push(route(content, contentProperties, closeAction));
}

} // namespace voqa
