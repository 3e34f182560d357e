#pragma once

#include <QObject>
#include <functional>

namespace voqa::system {

// The module's way to ask its host to close the module's view; the host installs how.
class SystemNavigator : public QObject {
    Q_OBJECT

public:
    using PopHandler = std::function<void()>;

    explicit SystemNavigator(QObject *parent = nullptr);

    // Replaces the host's close action; an empty one removes it.
    void setPopHandler(PopHandler handler);

    // Asks the host to close the view on a later event-loop turn, so the caller (often a button
    // inside that view) has returned before the view goes away. Requests made before that turn are
    // answered once. Without a close action this does nothing.
    void pop();

private:
    void deliverPop();

    PopHandler m_handler;
    bool m_popPending = false;
};

} // namespace voqa::system
