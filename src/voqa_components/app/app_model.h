#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "platform/navigation/navigator.h"
#include "platform/navigation/stack_view_adapter.h"
#include "platform/state/state.h"

namespace voqa {

// The root application: owns the navigator and starts it over on the host's start page. A new start
// page replaces the whole stack; other key changes (ids, colours, fonts) keep it.
class AppModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *stackView READ stackView WRITE setStackView NOTIFY stackViewChanged)
    Q_PROPERTY(QString appKey READ appKey NOTIFY appKeyChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
public:
    explicit AppModel(QObject *parent = nullptr);
    ~AppModel() override;

    QQuickItem *stackView() const { return m_stackView; }
    void setStackView(QQuickItem *view);
    QString appKey() const { return m_appKey; }
    QString title() const { return QStringLiteral("VOQA SDK Module"); }
    navigation::Navigator *navigator() const { return m_navigator.get(); }

signals:
    void stackViewChanged();
    void appKeyChanged();

protected:
    void rebuild() override;

private:
    QPointer<QQuickItem> m_stackView;
    std::unique_ptr<navigation::Navigator> m_navigator;
    std::unique_ptr<navigation::StackViewAdapter> m_adapter;
    QString m_appKey;
};

} // namespace voqa
