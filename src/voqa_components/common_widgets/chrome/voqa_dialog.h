#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "platform/navigation/navigator.h"
#include "platform/state/view_model.h"

namespace voqa {

// A dialog card on the navigator over the current page: barrier 0x80000000, not closed by a tap on the
// barrier. Completes with the result it is popped with; its close button and the back key pop it with
// false.
struct VoqaDialog {
    static navigation::Route route(QQmlComponent *content, const QVariantMap &contentProperties = {});
    static QCoro::Task<QVariant> show(navigation::Navigator &navigator, QQmlComponent *content,
                                      const QVariantMap &contentProperties = {});
};

// Shows `content` in a VoqaDialog on the navigator of its scope, one at a time, for a page that must know
// when its dialog is gone. `closed` comes once the dialog's route has left the navigator, whichever way
// it went: a button of its own, the close button, the back key, or a pop from elsewhere. Nothing comes
// once the opener itself is gone.
class DialogOpener : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent *content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)
public:
    using ViewModel::ViewModel;

    QQmlComponent *content() const { return m_content; }
    void setContent(QQmlComponent *content);
    bool isOpen() const { return m_entry != 0; }

    // Does nothing while the dialog is open, or without a navigator or content.
    Q_INVOKABLE void open(const QVariantMap &contentProperties = {});
    // Pops the dialog with `result` when it is the top route; otherwise (already closing, or covered by
    // another route) does nothing.
    Q_INVOKABLE void close(const QVariant &result = QVariant());

signals:
    void contentChanged();
    void isOpenChanged();
    void opened();
    void closed(const QVariant &result);

private:
    QCoro::Task<> awaitClosing(QCoro::Task<QVariant> shown);

    QPointer<QQmlComponent> m_content;
    QPointer<navigation::Navigator> m_navigator;
    quint64 m_entry = 0; // the dialog's route on the navigator while it is open
};

} // namespace voqa
