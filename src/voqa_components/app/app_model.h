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
class AppModel : public state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *stackView READ stackView WRITE setStackView NOTIFY stackViewChanged)
    Q_PROPERTY(QString appKey READ appKey NOTIFY appKeyChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
public:
    explicit AppModel(QObject *parent = nullptr);
    ~AppModel() override;

    QQuickItem *stackView() const { return stackView_; }
    void setStackView(QQuickItem *view);
    QString appKey() const { return appKey_; }
    QString title() const { return QStringLiteral("VOQA SDK Module"); }
    navigation::Navigator *navigator() const { return navigator_.get(); }

signals:
    void stackViewChanged();
    void appKeyChanged();

protected:
    void rebuild() override;

private:
    QPointer<QQuickItem> stackView_;
    std::unique_ptr<navigation::Navigator> navigator_;
    std::unique_ptr<navigation::StackViewAdapter> adapter_;
    QString appKey_;
};

} // namespace voqa
