#include "layout_check.h"

#include <QColor>
#include <QMetaObject>
#include <QQuickWindow>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

namespace voqa::test {

namespace {

// Rounding and antialiasing: a pixel either way is no fault.
constexpr qreal kSlack = 1.0;

bool inherits(const QObject *object, const char *className) {
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        if (qstrcmp(meta->className(), className) == 0)
            return true;
    }
    return false;
}

bool isFlickable(const QQuickItem *item) {
    return inherits(item, "QQuickFlickable");
}

// Draws a picture, a video or an icon, or is a card: a rounded box with a colour.
bool isPicture(const QQuickItem *item) {
    if (inherits(item, "QQuickRectangle"))
        return item->property("radius").toReal() > 0 && item->property("color").value<QColor>().alpha() > 0;
    return inherits(item, "QQuickImageBase") || inherits(item, "QQuickVideoOutput") ||
           inherits(item, "voqa::ProviderImage") || inherits(item, "voqa::RoundedImage") ||
           inherits(item, "voqa::TintedSvg");
}

bool isText(const QQuickItem *item) {
    return (inherits(item, "QQuickText") || inherits(item, "QQuickTextEdit") ||
            inherits(item, "QQuickTextInput")) &&
           !item->property("text").toString().isEmpty();
}

// Takes clicks: a mouse area, a control, or an item with a tap or drag handler. A scrolling view is not a
// control: what it holds is.
bool isControl(const QQuickItem *item) {
    // A mouse area's own "enabled" decides whether it takes input; it hides the item's.
    if (!item->isEnabled() || !item->property("enabled").toBool() || isFlickable(item))
        return false;
    if (item->acceptedMouseButtons() != Qt::NoButton)
        return true;
    for (const QObject *child : item->children()) {
        if ((inherits(child, "QQuickTapHandler") || inherits(child, "QQuickDragHandler")) &&
            child->property("enabled").toBool())
            return true;
    }
    return false;
}

QRectF sceneRect(const QQuickItem *item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Where a text's glyphs lie, in the scene: its laid-out lines (which may run past its box), cut to its
// box when it clips.
QRectF drawnRect(const QQuickItem *item) {
    QRectF local = item->boundingRect();
    if (item->clip())
        local = local.intersected(QRectF(0, 0, item->width(), item->height()));
    return item->mapRectToScene(local);
}

bool within(const QRectF &inner, const QRectF &outer) {
    return inner.left() >= outer.left() - kSlack && inner.top() >= outer.top() - kSlack &&
           inner.right() <= outer.right() + kSlack && inner.bottom() <= outer.bottom() + kSlack;
}

bool overlapping(const QRectF &a, const QRectF &b) {
    const QRectF common = a.intersected(b);
    return common.width() > kSlack && common.height() > kSlack;
}

QString rectText(const QRectF &r) {
    return QStringLiteral("(%1, %2) %3x%4")
        .arg(std::round(r.x()))
        .arg(std::round(r.y()))
        .arg(std::round(r.width()))
        .arg(std::round(r.height()));
}

QString typeName(const QQuickItem *item) {
    QString name = QString::fromLatin1(item->metaObject()->className());
    const qsizetype generated = name.indexOf(QLatin1String("_QML"));
    if (generated > 0)
        name.truncate(generated);
    if (name.startsWith(QLatin1String("QQuick")))
        name = name.mid(6);
    return name;
}

// How far a scrolling view can move its content from where it stands now, along one axis.
struct Travel {
    qreal least = 0;
    qreal most = 0;
};

struct Scroller {
    QQuickItem *view = nullptr;
    Travel x;
    Travel y;
};

Travel travel(const QQuickItem *view, const char *axis) {
    const bool vertical = qstrcmp(axis, "y") == 0;
    if (!view->property("interactive").toBool())
        return {};
    const auto number = [&](const char *name) { return view->property(name).toReal(); };
    const qreal begin =
        number(vertical ? "originY" : "originX") - number(vertical ? "topMargin" : "leftMargin");
    const qreal size = number(vertical ? "contentHeight" : "contentWidth");
    const qreal viewSize = vertical ? view->height() : view->width();
    const qreal end = std::max(begin, number(vertical ? "originY" : "originX") + size +
                                          number(vertical ? "bottomMargin" : "rightMargin") - viewSize);
    const qreal now = number(vertical ? "contentY" : "contentX");
    return {begin - now, end - now};
}

enum class Kind { Text, Control, Picture };

struct Leaf {
    QQuickItem *item = nullptr;
    Kind kind = Kind::Control;
    QRectF rect;
    // The part of it that shows now, inside the views it scrolls in.
    QRectF shown;
    qreal opacity = 1;
    // From the parent up to the layer.
    QList<QQuickItem *> ancestors;
    // The scrolling views holding it, innermost first.
    QList<QQuickItem *> scrollers;
};

const char *kindName(const Leaf &leaf) {
    switch (leaf.kind) {
    case Kind::Text:
        return "text";
    case Kind::Picture:
        return "picture";
    default:
        return "control";
    }
}

class Walker {
public:
    Walker(QQuickItem *layer, const std::vector<LayoutAllowance> &allowed)
        : m_layer(layer), m_allowed(allowed) {
        if (QQuickWindow *window = layer->window())
            m_window = QRectF(0, 0, window->width(), window->height());
        collect(layer, {}, {}, 1.0);
    }

    QList<qreal> state() const {
        QList<qreal> values;
        for (const Leaf &leaf : m_leaves)
            values << leaf.rect.x() << leaf.rect.y() << leaf.rect.width() << leaf.rect.height()
                   << leaf.opacity;
        for (const QQuickItem *view : m_views)
            values << view->property("contentX").toReal() << view->property("contentY").toReal();
        return values;
    }

    std::vector<LayoutFault> run(bool firstFrame) {
        for (Leaf &leaf : m_leaves) {
            leaf.shown = leaf.rect;
            for (const QQuickItem *view : std::as_const(leaf.scrollers))
                leaf.shown = leaf.shown.intersected(sceneRect(view));
        }
        for (const Leaf &leaf : m_leaves) {
            checkBox(leaf);
            checkReach(leaf);
        }
        checkOverlaps();
        if (firstFrame)
            checkBeginnings();
        return std::move(m_faults);
    }

private:
    void collect(QQuickItem *item, QList<QQuickItem *> ancestors, QList<QQuickItem *> scrollers,
                 qreal opacity) {
        opacity *= item->opacity();
        if (!item->isVisible() || opacity < 0.01)
            return;
        if (item != m_layer && (isText(item) || isControl(item))) {
            const bool text = isText(item);
            const QRectF rect = text ? drawnRect(item) : sceneRect(item);
            // A control under the whole layer is its backdrop (a dialog's barrier), not a control on it.
            const bool backdrop = !text && within(sceneRect(m_layer), rect);
            if (rect.width() > 0 && rect.height() > 0 && !backdrop && !hiddenByClip(rect, ancestors))
                m_leaves.push_back(
                    {item, text ? Kind::Text : Kind::Control, rect, {}, opacity, ancestors, scrollers});
        } else if (item != m_layer && isPicture(item)) {
            // A picture may be cropped on purpose by a box that clips it and scrolls with it.
            const QRectF rect = croppedRect(item, ancestors);
            if (rect.width() > 0 && rect.height() > 0)
                m_leaves.push_back({item, Kind::Picture, rect, {}, opacity, ancestors, scrollers});
        }
        if (isFlickable(item)) {
            m_views.append(item);
            scrollers.prepend(item);
        }
        ancestors.prepend(item);
        const QSet<QQuickItem *> rows = shownRows(item);
        for (QQuickItem *child : item->childItems()) {
            if (rows.isEmpty() || rows.contains(child))
                collect(child, ancestors, scrollers, opacity);
        }
    }

    // The content of a list view: its header, footer and the rows it shows; a row kept for reuse stays a
    // child of the content, hidden from drawing (culled) though its item says it is visible. Empty for
    // anything else.
    static QSet<QQuickItem *> shownRows(const QQuickItem *content) {
        const QQuickItem *view = content->parentItem();
        if (!view || !isFlickable(view) || view->property("contentItem").value<QQuickItem *>() != content ||
            view->metaObject()->indexOfMethod("itemAtIndex(int)") < 0)
            return {};
        QSet<QQuickItem *> rows;
        for (const char *name : {"headerItem", "footerItem", "highlightItem"}) {
            if (auto *part = view->property(name).value<QQuickItem *>())
                rows.insert(part);
        }
        const int count = view->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QQuickItem *row = nullptr;
            QMetaObject::invokeMethod(const_cast<QQuickItem *>(view), "itemAtIndex",
                                      Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, i));
            if (row)
                rows.insert(row);
        }
        // A list without a row to show yet: nothing of its content is drawn but its parts.
        rows.insert(nullptr);
        return rows;
    }

    static QRectF croppedRect(const QQuickItem *item, const QList<QQuickItem *> &ancestors) {
        QRectF rect = sceneRect(item);
        for (const QQuickItem *ancestor : ancestors) {
            if (isFlickable(ancestor))
                break;
            if (ancestor->clip())
                rect = rect.intersected(sceneRect(ancestor));
        }
        return rect;
    }

    // Wholly cut away by an ancestor that clips and does not scroll: not shown at all.
    static bool hiddenByClip(const QRectF &rect, const QList<QQuickItem *> &ancestors) {
        for (const QQuickItem *ancestor : ancestors) {
            if (isFlickable(ancestor))
                return false;
            if (ancestor->clip() && !overlapping(rect, sceneRect(ancestor)))
                return true;
        }
        return false;
    }

    bool allowed(const QString &kind, const QQuickItem *item) const {
        const QString path = itemPath(item);
        return std::any_of(m_allowed.begin(), m_allowed.end(), [&](const LayoutAllowance &a) {
            return a.kind == kind && path.contains(a.itemPath);
        });
    }
    void report(const QString &kind, const QQuickItem *item, const QString &detail) {
        if (!allowed(kind, item))
            m_faults.push_back({kind, itemPath(item), detail});
    }

    // A text stays in its own box, and a text or control in every ancestor that has a size, up to the
    // content of the scrolling view that holds it.
    void checkBox(const Leaf &leaf) {
        QList<QQuickItem *> boxes = leaf.ancestors;
        if ((leaf.kind == Kind::Text))
            boxes.prepend(leaf.item);
        for (QQuickItem *box : boxes) {
            QQuickItem *parent = box->parentItem();
            if (isFlickable(box) || (parent && isFlickable(parent)))
                return;
            if (box->width() <= 0 || box->height() <= 0)
                continue;
            const QRectF outer = sceneRect(box);
            if (!within(leaf.rect, outer)) {
                report(kOutsideBox, leaf.item,
                       QStringLiteral("%1 at %2 runs out of %3 at %4")
                           .arg(kindName(leaf), rectText(leaf.rect),
                                box == leaf.item ? QStringLiteral("its own box") : itemPath(box),
                                rectText(outer)));
                return;
            }
        }
    }

    // Paints `a` over `b`: at the first ancestor they do not share, the child painted later holds `a`.
    bool paintsOver(const Leaf &a, const Leaf &b) const {
        QList<QQuickItem *> pathA = a.ancestors;
        QList<QQuickItem *> pathB = b.ancestors;
        std::reverse(pathA.begin(), pathA.end());
        std::reverse(pathB.begin(), pathB.end());
        pathA.append(a.item);
        pathB.append(b.item);
        qsizetype i = 0;
        while (i < pathA.size() && i < pathB.size() && pathA[i] == pathB[i])
            ++i;
        if (i == pathA.size())
            return false;
        if (i == pathB.size())
            return true;
        const QQuickItem *childA = pathA[i];
        const QQuickItem *childB = pathB[i];
        if (childA->z() != childB->z())
            return childA->z() > childB->z();
        const QList<QQuickItem *> siblings = childA->parentItem()->childItems();
        return siblings.indexOf(childA) > siblings.indexOf(childB);
    }

    static bool related(const Leaf &a, const Leaf &b) {
        return a.ancestors.contains(b.item) || b.ancestors.contains(a.item);
    }

    // A text or control on a control's face, inside it, is part of that control; so is the part of a
    // scrolling content that shows through it.
    static bool onFaceOf(const Leaf &face, const Leaf &control) {
        return control.kind == Kind::Control && (within(face.rect, control.rect) ||
                                                 (!face.shown.isEmpty() && within(face.shown, control.rect)));
    }

    void checkOverlaps() {
        for (std::size_t i = 0; i < m_leaves.size(); ++i) {
            for (std::size_t j = i + 1; j < m_leaves.size(); ++j) {
                const Leaf &a = m_leaves[i];
                const Leaf &b = m_leaves[j];
                if (a.kind == Kind::Picture || b.kind == Kind::Picture || a.scrollers != b.scrollers ||
                    related(a, b) || !overlapping(a.rect, b.rect))
                    continue;
                if (onFaceOf(a, b) || onFaceOf(b, a))
                    continue;
                if (allowed(kOverlap, a.item) || allowed(kOverlap, b.item))
                    continue;
                m_faults.push_back(
                    {kOverlap, itemPath(a.item),
                     QStringLiteral("%1 at %2 overlaps %3 at %4")
                         .arg(kindName(a), rectText(a.rect), itemPath(b.item), rectText(b.rect))});
            }
        }
    }

    struct Shift {
        QHash<const QQuickItem *, QPointF> byView;
        QPointF of(const QList<QQuickItem *> &scrollers) const {
            QPointF total;
            for (const QQuickItem *view : scrollers)
                total -= byView.value(view);
            return total;
        }
    };

    // Why `leaf` is not wholly shown with the scrolling views moved by `shift`; empty when it is.
    QString blocked(const Leaf &leaf, const Shift &shift, const QList<const Leaf *> &above) const {
        const QRectF rect = leaf.rect.translated(shift.of(leaf.scrollers));
        const auto fits = [&](const QRectF &outer) { return within(rect, outer); };
        if (!fits(m_window))
            return QStringLiteral("at %1, outside the window").arg(rectText(rect));
        // Clipping ancestors inside the innermost view move with the leaf, and checkBox holds those;
        // the views themselves and what clips around them move only with the views outside them.
        const qsizetype inner =
            leaf.scrollers.isEmpty() ? leaf.ancestors.size() : leaf.ancestors.indexOf(leaf.scrollers.first());
        for (qsizetype i = inner; i < leaf.ancestors.size(); ++i) {
            const QQuickItem *ancestor = leaf.ancestors[i];
            if (!isFlickable(ancestor) && !ancestor->clip())
                continue;
            QList<QQuickItem *> outside;
            for (QQuickItem *view : leaf.scrollers) {
                if (leaf.ancestors.indexOf(view) > i)
                    outside.append(view);
            }
            const QRectF outer = sceneRect(ancestor).translated(shift.of(outside));
            if (!fits(outer))
                return QStringLiteral("at %1, cut by %2 at %3")
                    .arg(rectText(rect), itemPath(ancestor), rectText(outer));
        }
        for (const Leaf *other : above) {
            // What covers shows only inside the views it scrolls in.
            QRectF cover = other->rect.translated(shift.of(other->scrollers));
            for (qsizetype v = 0; v < other->scrollers.size(); ++v)
                cover = cover.intersected(
                    sceneRect(other->scrollers[v]).translated(shift.of(other->scrollers.mid(v + 1))));
            if (overlapping(rect, cover))
                return QStringLiteral("at %1, under %2 at %3")
                    .arg(rectText(rect), itemPath(other->item), rectText(cover));
        }
        return {};
    }

    // A text is read a line at a time, and a picture taller than the view it scrolls in is seen a part
    // at a time: the first and the last line, or the picture's top and bottom, must each come into view.
    void checkReach(const Leaf &leaf) {
        constexpr qreal kLine = 20;
        const qreal room = leaf.scrollers.isEmpty() ? m_window.height() : leaf.scrollers.first()->height();
        if (leaf.kind == Kind::Control ||
            leaf.rect.height() <= (leaf.kind == Kind::Text ? 2 * kLine : room)) {
            checkReachOf(leaf);
            return;
        }
        Leaf first = leaf;
        first.rect.setHeight(kLine);
        Leaf last = leaf;
        last.rect.setTop(leaf.rect.bottom() - kLine);
        checkReachOf(first);
        checkReachOf(last);
    }

    // Some position of the views that hold it shows the leaf wholly, in the window, and not under a
    // text or control of another scrolling content painted over it.
    void checkReachOf(const Leaf &leaf) {
        QList<const Leaf *> above;
        for (const Leaf &other : m_leaves) {
            if (leaf.kind == Kind::Picture || other.kind == Kind::Picture)
                continue;
            if (other.item != leaf.item && other.scrollers != leaf.scrollers && !related(leaf, other) &&
                !onFaceOf(other, leaf) && !onFaceOf(leaf, other) && paintsOver(other, leaf))
                above.append(&other);
        }
        const QString now = blocked(leaf, {}, above);
        if (now.isEmpty())
            return;

        // Candidate positions per view and axis: either end, and the positions that line the leaf up
        // with the view's edges or with the edges of what covers it.
        const QList<QQuickItem *> views = leaf.scrollers.mid(0, 2);
        QList<QList<QPointF>> choices;
        for (QQuickItem *view : views) {
            const Travel tx = travel(view, "x");
            const Travel ty = travel(view, "y");
            const QRectF port = sceneRect(view);
            QList<qreal> xs{0, tx.least, tx.most, leaf.rect.left() - port.left(),
                            leaf.rect.right() - port.right()};
            QList<qreal> ys{0, ty.least, ty.most, leaf.rect.top() - port.top(),
                            leaf.rect.bottom() - port.bottom()};
            for (const Leaf *other : above) {
                xs << leaf.rect.left() - other->rect.right() << leaf.rect.right() - other->rect.left();
                ys << leaf.rect.top() - other->rect.bottom() << leaf.rect.bottom() - other->rect.top();
            }
            QList<QPointF> moves;
            for (qreal x : xs) {
                for (qreal y : ys) {
                    const QPointF move(std::clamp(x, tx.least, tx.most), std::clamp(y, ty.least, ty.most));
                    if (!moves.contains(move))
                        moves.append(move);
                }
            }
            choices.append(moves);
        }
        if (!choices.isEmpty()) {
            QList<qsizetype> pick(choices.size(), 0);
            while (true) {
                Shift shift;
                for (qsizetype v = 0; v < choices.size(); ++v)
                    shift.byView.insert(views[v], choices[v][pick[v]]);
                if (blocked(leaf, shift, above).isEmpty())
                    return;
                qsizetype v = 0;
                while (v < pick.size() && ++pick[v] == choices[v].size())
                    pick[v++] = 0;
                if (v == pick.size())
                    break;
            }
        }
        report(kUnreachable, leaf.item,
               QStringLiteral("%1 %2, and no scrolling shows it").arg(kindName(leaf), now));
    }

    void checkBeginnings() {
        for (QQuickItem *view : std::as_const(m_views)) {
            const auto number = [&](const char *name) { return view->property(name).toReal(); };
            const qreal beginY = number("originY") - number("topMargin");
            const qreal beginX = number("originX") - number("leftMargin");
            const qreal dy = number("contentY") - beginY;
            const qreal dx = number("contentX") - beginX;
            if (std::abs(dy) > 0.5 || std::abs(dx) > 0.5)
                report(kNotAtTop, view,
                       QStringLiteral("its content stands %1 px down and %2 px across from its beginning")
                           .arg(dy)
                           .arg(dx));
        }
    }

    QQuickItem *m_layer;
    const std::vector<LayoutAllowance> &m_allowed;
    QRectF m_window;
    std::vector<Leaf> m_leaves;
    QList<QQuickItem *> m_views;
    std::vector<LayoutFault> m_faults;
};

} // namespace

std::vector<LayoutFault> layoutFaults(QQuickItem *layer, bool firstFrame,
                                      const std::vector<LayoutAllowance> &allowed) {
    if (!layer)
        return {{QStringLiteral("no layer"), QString(), QStringLiteral("nothing to check")}};
    return Walker(layer, allowed).run(firstFrame);
}

QList<qreal> layoutState(QQuickItem *layer) {
    if (!layer)
        return {};
    return Walker(layer, {}).state();
}

QQuickItem *topLayer(QQuickItem *stack) {
    QQuickItem *top = nullptr;
    for (QQuickItem *child : stack->childItems()) {
        if (child->isVisible() && child->isEnabled() && child->opacity() > 0 &&
            (!top || child->z() >= top->z()))
            top = child;
    }
    return top;
}

QString itemPath(const QQuickItem *item) {
    // Names made from backend texts can be long: their start tells them apart.
    constexpr qsizetype kNameLength = 40;
    QStringList names;
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        QString name = at->objectName();
        if (name.size() > kNameLength)
            name = name.left(kNameLength) + QChar(0x2026);
        if (!name.isEmpty())
            names.prepend(name);
    }
    return names.join(QLatin1String(" > ")) + QStringLiteral(" (%1)").arg(typeName(item));
}

QString describe(const std::vector<LayoutFault> &faults) {
    QStringList lines;
    for (const LayoutFault &fault : faults)
        lines.append(QStringLiteral("%1 %2: %3").arg(fault.item, fault.kind, fault.detail));
    return lines.join('\n');
}

} // namespace voqa::test
