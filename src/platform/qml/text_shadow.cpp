/*
 * Builds a blurred shadow picture of the Text items under `source` on the UI thread and hands it
 * to the scene graph as one texture. Every property or look change calls redraw, which only asks
 * for a polish, so many changes within one frame cost one rebuild. updatePolish drops its old
 * connections, watches the source tree again (its children may have changed), lays out each
 * visible Text once more as plain text in this item's coordinates, paints the glyphs, keeps their
 * coverage, blurs it and tints it with `color`. updatePaintNode then uploads the picture only when
 * updatePolish marked it changed.
 */
#include "platform/qml/text_shadow.h"

#include "platform/qml/box_plate.h"
#include "platform/qml/picture_node.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QQuickWindow>
#include <QSet>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <memory>
#include <vector>

namespace voqa {

namespace {

// A text's lines as Text lays them out, placed in the shadow item.
struct PlacedText {
    // Parallel to `at`: layouts[i] is drawn at at[i].
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    std::vector<QPointF> at;
    // The union of every laid-out line's rectangle, in the shadow item's coordinates.
    QRectF bounds;
};

// What a Text shows, as plain text: styled and rich texts cast the shadow of their words in the Text's font.
QString plainTextOf(QQuickItem *text) {
    const QString string = text->property("text").toString();
    // Named after the textFormat values they are compared against.
    enum Format { Plain = 0, Rich = 1, Auto = 2, Markdown = 3, Styled = 4 };
    const int format = text->property("textFormat").toInt();
    if (format == Plain || (format == Auto && !Qt::mightBeRichText(string)))
        return string;
    QTextDocument document;
    if (format == Markdown)
        document.setMarkdown(string);
    else
        document.setHtml(string);
    // Markup is parsed and dropped, so "<b>Hi</b>" casts the shadow of "Hi".
    return document.toPlainText();
}

// Lays out `text` (a Text item) as plain text, in `into`'s coordinates.
void layOut(QQuickItem *text, QQuickItem *into, PlacedText &out) {
    const QString string = plainTextOf(text);
    // An empty text adds no layout and leaves the bounds untouched.
    if (string.isEmpty())
        return;
    const QFont font = text->property("font").value<QFont>();
    const qreal left = text->property("leftPadding").toReal();
    const qreal top = text->property("topPadding").toReal();
    // Kept from going negative: a width of 10 with paddings of 8 and 8 gives 0.
    const qreal avail = std::max<qreal>(0, text->width() - left - text->property("rightPadding").toReal());
    const qreal availHeight =
        std::max<qreal>(0, text->height() - top - text->property("bottomPadding").toReal());
    const int wrap = text->property("wrapMode").toInt();
    const int elide = text->property("elide").toInt();
    const int maxLines = text->property("maximumLineCount").toInt();
    const qreal lineHeight = text->property("lineHeight").toReal();
    // Mode 1 takes lineHeight as a fixed step in pixels; otherwise it multiplies each line's own
    // height.
    const bool fixedHeight = text->property("lineHeightMode").toInt() == 1;
    const int vAlign = text->property("verticalAlignment").toInt();

    QTextOption option;
    option.setAlignment(Qt::Alignment(text->property("effectiveHorizontalAlignment").toInt()));
    option.setWrapMode(QTextOption::WrapMode(wrap));
    // As Text lays out for its distance-field glyphs.
    option.setUseDesignMetrics(true);
    auto make = [&](const QString &s) {
        auto layout = std::make_unique<QTextLayout>(s, font);
        layout->setTextOption(option);
        return layout;
    };

    // Where the lines break, and where the text is cut: past the last line allowed, or for an ellipsis.
    int cut = int(string.size());
    bool ellipsis = false;
    {
        // This layout only finds where to cut; its lines are never positioned and it is dropped at
        // the end of the block.
        const auto probe = make(string);
        probe->beginLayout();
        for (int n = 0;; ++n) {
            QTextLine line = probe->createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(avail);
            // A line limit applies only when maximumLineCount is above 0.
            const bool lastAllowed = maxLines > 0 && n == maxLines - 1;
            const int end = line.textStart() + line.textLength();
            const bool overflows = wrap == QTextOption::NoWrap && line.naturalTextWidth() > avail;
            if (elide != Qt::ElideNone && ((lastAllowed && end < string.size()) || overflows)) {
                cut = line.textStart();
                ellipsis = true;
                break;
            }
            // Without eliding, the limit drops everything after the end of the last allowed line.
            if (lastAllowed) {
                cut = end;
                break;
            }
        }
        probe->endLayout();
    }

    std::vector<std::unique_ptr<QTextLayout>> layouts;
    qreal y = 0;
    auto place = [&](QTextLayout &layout) {
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(avail);
            line.setPosition(QPointF(0, y));
            // Fixed mode steps lineHeight pixels; otherwise a 16-pixel line with lineHeight 1.5
            // steps 24.
            y += fixedHeight ? lineHeight : line.height() * lineHeight;
        }
        layout.endLayout();
    };
    // The cut is 0 when the very first line is elided; then only the ellipsis layout is made.
    if (cut > 0) {
        layouts.push_back(make(string.left(cut)));
        place(*layouts.back());
    }
    if (ellipsis) {
        // Newlines become spaces so the elided rest fits one line of the available width.
        const QString rest = string.mid(cut).replace(QLatin1Char('\n'), QLatin1Char(' '));
        layouts.push_back(make(QFontMetricsF(font).elidedText(rest, Qt::TextElideMode(elide), avail)));
        // Shares y with the first layout, so the elided line lands below the kept lines.
        place(*layouts.back());
    }

    const qreal spare = availHeight - y;
    // Spare height is negative when the text overflows. Example: 40 available, 20 used, vertically
    // centred gives a shift of 10.
    const qreal down = vAlign == Qt::AlignBottom ? spare : vAlign == Qt::AlignVCenter ? spare / 2 : 0;
    // All layouts of this Text share one origin mapped into the shadow item, so texts anywhere
    // under `source` line up with it.
    const QPointF origin = text->mapToItem(into, QPointF(left, top + down));
    for (auto &layout : layouts) {
        for (int i = 0; i < layout->lineCount(); ++i)
            out.bounds |= layout->lineAt(i).naturalTextRect().translated(origin);
        out.at.push_back(origin);
        out.layouts.push_back(std::move(layout));
    }
}

// Every visible Text from `item` down.
void collect(QQuickItem *item, QQuickItem *into, PlacedText &out) {
    // An invisible item hides its whole subtree, so the walk stops there.
    if (!item->isVisible())
        return;
    // Matches by class name, so Text and the classes derived from it are laid out.
    if (item->inherits("QQuickText"))
        layOut(item, into, out);
    for (QQuickItem *child : item->childItems())
        collect(child, into, out);
}

using ShadowNode = PictureNode<std::unique_ptr<QSGTexture>>;

// Divided by the pixel ratio below to get the largest side in logical pixels.
constexpr qreal kMaxPictureSide = 4096; // device pixels

} // namespace

TextShadow::TextShadow(QQuickItem *parent) : QQuickItem(parent) {
    // Without this flag the scene graph never calls updatePaintNode.
    setFlag(ItemHasContents, true);
}

void TextShadow::setSource(QQuickItem *v) {
    if (m_source == v)
        return;
    m_source = v;
    emit sourceChanged();
    // Also redraws for a null source, so the old picture is cleared.
    redraw();
}

void TextShadow::setColor(const QColor &v) {
    assign(m_color, v);
}

void TextShadow::setOffsetX(qreal v) {
    assign(m_offsetX, v);
}

void TextShadow::setOffsetY(qreal v) {
    assign(m_offsetY, v);
}

void TextShadow::setBlur(qreal v) {
    // Negative blur is stored as 0 before the comparison, so setting -3 after 0 changes nothing.
    assign(m_blur, std::max<qreal>(0, v));
}

void TextShadow::redraw() {
    // polish defers the rebuild to updatePolish before the next frame, merging every change made
    // in between.
    polish();
}

void TextShadow::itemChange(ItemChange change, const ItemChangeData &value) {
    QQuickItem::itemChange(change, value);
    // A new pixel ratio changes the picture's size in pixels, and a scene change may give the item
    // another window or none.
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        redraw();
}

void TextShadow::watch(QQuickItem *item) {
    // The changes that move a text's glyphs, by name: a kind of item without one of them is not asked.
    static const QSet<QByteArray> kSignals = {"childrenChanged",
                                              "visibleChanged",
                                              "xChanged",
                                              "yChanged",
                                              "widthChanged",
                                              "heightChanged",
                                              "textChanged",
                                              "fontChanged",
                                              "contentSizeChanged",
                                              "effectiveHorizontalAlignmentChanged",
                                              "verticalAlignmentChanged",
                                              "wrapModeChanged",
                                              "elideModeChanged",
                                              "maximumLineCountChanged",
                                              "lineHeightChanged",
                                              "lineHeightModeChanged",
                                              "paddingChanged",
                                              "leftPaddingChanged",
                                              "rightPaddingChanged",
                                              "topPaddingChanged",
                                              "bottomPaddingChanged"};
    // Looked up once; connecting through QMetaMethod lets signals found by name on any item's
    // class reach this slot.
    static const QMetaMethod slot = staticMetaObject.method(staticMetaObject.indexOfSlot("redraw()"));
    const QMetaObject *meta = item->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // Only signals the item's class has are connected: a plain Item has no textChanged and is
        // followed only for its geometry, visibility and children.
        if (method.methodType() == QMetaMethod::Signal && kSignals.contains(method.name()))
            m_watching.append(connect(item, method, this, slot));
    }
    // Invisible children are watched too, so one becoming visible redraws the shadow.
    for (QQuickItem *child : item->childItems())
        watch(child);
}

void TextShadow::updatePolish() {
    // Connections are rebuilt on every polish because the tree may have changed; left in place
    // they would pile up and fire redraw several times a change.
    for (const auto &c : std::as_const(m_watching))
        disconnect(c);
    m_watching.clear();
    // Remembers whether a picture was shown, so going from none to none asks for no repaint.
    const QImage before = m_picture;
    m_picture = QImage();
    m_pictureRect = QRectF();
    QQuickWindow *win = window();
    // Watches even without a window or with a transparent colour, so a later change still triggers
    // a rebuild.
    if (m_source)
        watch(m_source);
    // A fully transparent colour would draw nothing, so the picture stays null.
    if (m_source && win && m_color.alpha() > 0) {
        PlacedText texts;
        collect(m_source, this, texts);
        if (!texts.bounds.isEmpty()) {
            const qreal dpr = win->effectiveDevicePixelRatio();
            const qreal sigma = BoxLook::sigmaForBlur(m_blur);
            // Room for the blur, and for glyphs that reach past their advance.
            const qreal margin = std::ceil(3 * sigma) + 2;
            const QRectF area =
                texts.bounds.adjusted(-margin, -margin, margin, margin).translated(m_offsetX, m_offsetY);
            // Rounded outward to whole logical pixels: a left of 3.4 becomes 3, a right of 10.2
            // becomes 11.
            QRectF snapped(std::floor(area.left()), std::floor(area.top()),
                           std::ceil(area.right()) - std::floor(area.left()),
                           std::ceil(area.bottom()) - std::floor(area.top()));
            // No larger than a texture every device takes: the shadow of a text running past that (a
            // very long name, wrapped) stops there instead of growing with the text.
            const qreal side = std::floor(kMaxPictureSide / dpr);
            // Only the size is bounded, so the top-left stays and a long shadow is cut at its
            // right or bottom.
            snapped.setSize(snapped.size().boundedTo(QSizeF(side, side)));
            QImage glyphs((snapped.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
            glyphs.fill(Qt::transparent);
            {
                QPainter p(&glyphs);
                p.setRenderHint(QPainter::TextAntialiasing);
                p.scale(dpr, dpr);
                // The picture's origin is the snapped top-left, which already includes the offset;
                // adding the offset back moves the glyphs by it.
                p.translate(-snapped.topLeft() + QPointF(m_offsetX, m_offsetY));
                // Black because only the coverage is kept; the colour is applied after the blur.
                p.setPen(Qt::black);
                for (size_t i = 0; i < texts.layouts.size(); ++i)
                    texts.layouts[i]->draw(&p, texts.at[i]);
            }
            // One coverage channel is all the blur works on.
            QImage alpha = glyphs.convertToFormat(QImage::Format_Alpha8);
            if (sigma > 0)
                gaussianBlur(alpha, sigma * dpr);
            m_picture = QImage(alpha.size(), QImage::Format_ARGB32_Premultiplied);
            m_picture.fill(Qt::transparent);
            {
                QPainter p(&m_picture);
                p.drawImage(0, 0, alpha);
                // SourceIn paints the colour only where there is coverage, scaled by it: a
                // half-covered pixel gets half the colour's alpha.
                p.setCompositionMode(QPainter::CompositionMode_SourceIn);
                p.fillRect(m_picture.rect(), m_color);
            }
            m_pictureRect = snapped;
        }
    }
    // Set even when the picture became null; updatePaintNode then drops the node.
    m_pictureChanged = true;
    // A repaint is asked only when a picture was shown before or is shown now.
    if (!before.isNull() || !m_picture.isNull())
        update();
}

QSGNode *TextShadow::updatePaintNode(QSGNode *old, UpdatePaintNodeData *) {
    QQuickWindow *win = window();
    // Returning null after deleting the old node removes the shadow from the scene.
    if (!win || m_picture.isNull()) {
        delete old;
        return nullptr;
    }
    // The cast holds because this item only ever returns a ShadowNode.
    auto *node = old ? static_cast<ShadowNode *>(old) : new ShadowNode(win);
    // A new texture only after a rebuild or when the node has none; the node takes ownership of it
    // through the unique_ptr.
    if (m_pictureChanged || !node->texture()) {
        node->show(std::unique_ptr<QSGTexture>(win->createTextureFromImage(
            m_picture, QQuickWindow::CreateTextureOptions(QQuickWindow::TextureCanUseAtlas |
                                                          QQuickWindow::TextureHasAlphaChannel))));
        m_pictureChanged = false;
    }
    // Set every time because the rectangle is where the picture lies in the item.
    node->image->setRect(m_pictureRect);
    return node;
}

} // namespace voqa
