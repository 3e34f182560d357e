#pragma once

#include <QObject>

namespace voqa::navigation {

// Something in a route's item that takes the back key for that route, doing what the page's own back
// button does (a view looks for these in the top route's item).
class BackTaker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Whether it wants the key now.
    virtual bool takesBack() const = 0;
    virtual void takeBack() = 0;
};

} // namespace voqa::navigation
