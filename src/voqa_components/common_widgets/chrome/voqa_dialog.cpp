#include "voqa_components/common_widgets/chrome/voqa_dialog.h"

#include "voqa_components/routing/navigator_provider.h"
#include "voqa_components/routing/page_route.h"

namespace voqa {

navigation::Route VoqaDialog::route(QQmlComponent *content, const QVariantMap &contentProperties) {
    navigation::Route r =
        pageRoute("voqa-dialog", componentsQml("VoqaDialog.qml"),
                  {{"content", QVariant::fromValue(content)}, {"contentProperties", contentProperties}});
    r.dialog = true;
    r.barrierColor = QColor::fromRgba(0x80000000);
    r.barrierDismissible = false;
    return r;
}

QCoro::Task<QVariant> VoqaDialog::show(navigation::Navigator &navigator, QQmlComponent *content,
                                       const QVariantMap &contentProperties) {
    return navigator.push(route(content, contentProperties));
}

void DialogOpener::setContent(QQmlComponent *content) {
    if (m_content == content)
        return;
    m_content = content;
    emit contentChanged();
}

void DialogOpener::open(const QVariantMap &contentProperties) {
    const navigation::PageNavigator page = pageNavigator(*this);
    if (isOpen() || !page.isActive() || !m_content)
        return;
    auto shown = page.push(VoqaDialog::route(m_content, contentProperties));
    m_navigator = page.navigator();
    m_entry = m_navigator->topEntryId();
    emit isOpenChanged();
    emit opened();
    awaitClosing(std::move(shown));
}

void DialogOpener::close(const QVariant &result) {
    if (!isOpen() || !m_navigator || m_navigator->entries().constLast().id != m_entry)
        return;
    m_navigator->pop(result);
}

QCoro::Task<> DialogOpener::awaitClosing(QCoro::Task<QVariant> shown) {
    const state::AliveToken alive = aliveToken();
    const QVariant result = co_await std::move(shown);
    if (!alive)
        co_return;
    m_entry = 0;
    m_navigator.clear();
    emit isOpenChanged();
    emit closed(result);
}

} // namespace voqa
