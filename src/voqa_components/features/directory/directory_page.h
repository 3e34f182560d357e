#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "platform/state/list_model.h"
#include "platform/state/view_model.h"
#include "voqa_components/routing/feature_routes.h"

namespace voqa {

struct DirectoryPage {
    static navigation::Route route() { return routes::directory(); }
};

// One card of the directory: its texts, its colour (heading and tap highlight) and its picture.
struct DirectoryCard {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)
    Q_PROPERTY(QString heading MEMBER heading CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QString thumbnail MEMBER thumbnail CONSTANT)

public:
    QString name; // the start-page value of the page it opens
    QString caption;
    QString heading;
    QColor color;
    QString thumbnail; // a resource URL

    const QString &key() const { return name; }
    bool operator==(const DirectoryCard &) const = default;
};

// The directory's two cards, coloured by the colour theme; a tap on one opens its page.
class DirectoryModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(voqa::state::ListModel *cards READ cards CONSTANT)
public:
    explicit DirectoryModel(QObject *parent = nullptr);

    state::ListModel *cards() { return &m_cards; }
    const std::vector<DirectoryCard> &cardItems() const { return m_cards.items(); }

    // Pushes the page of the card named `name` on top of the directory; an unknown name does nothing.
    Q_INVOKABLE void open(const QString &name);

protected:
    void rebuild() override;

private:
    state::GadgetListModel<DirectoryCard> m_cards;
};

} // namespace voqa
