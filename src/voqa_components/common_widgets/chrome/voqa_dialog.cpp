#include "voqa_components/common_widgets/chrome/voqa_dialog.h"

#include "voqa_components/common_widgets/chrome/chrome_routes.h"

namespace voqa {

navigation::Route VoqaDialog::route(QQmlComponent *content, const QVariantMap &contentProperties,
                                    const QJSValue &closeAction) {
    navigation::Route r;
    r.name = "voqa-dialog";
    r.source = QUrl(QString(kComponentsQml) + "common_widgets/chrome/VoqaDialog.qml");
    r.properties = {{"content", QVariant::fromValue(content)},
                    {"contentProperties", contentProperties},
                    {"closeAction", QVariant::fromValue(closeAction)}};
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
