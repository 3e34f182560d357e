#pragma once

// Walks the visible item tree of one layer of a window (a page, or a dialog over it) and reports what a
// user would see as broken layout, whatever the page:
// - a text that draws outside its own box, outside an ancestor that gives it a size, or a control that
//   pokes out of such an ancestor;
// - a text or control that no scrolling brings wholly into the window, inside every clipping ancestor
//   and out from under the texts and controls painted over it;
// - two texts or controls of the same scrolling content that overlap (a control's own face, lying within
//   it, does not count);
// - on a page's first frame, a scrolling view that is not at its beginning.
// Texts are the text items with something to show; controls are the items that take clicks or taps.

#include <QList>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

namespace voqa::test {

struct LayoutFault {
    QString kind;
    QString item;
    QString detail;
};

// A fault the check passes over: `kind` on an item whose path contains `itemPath`, for `reason`.
struct LayoutAllowance {
    QString kind;
    QString itemPath;
    QString reason;
};

// The fault kinds.
inline const QString kOutsideBox = QStringLiteral("outside its box");
inline const QString kUnreachable = QStringLiteral("unreachable");
inline const QString kOverlap = QStringLiteral("overlap");
inline const QString kNotAtTop = QStringLiteral("not scrolled to its beginning");

// The faults of `layer` and everything in it. `firstFrame` adds the check of the scrolling views.
std::vector<LayoutFault> layoutFaults(QQuickItem *layer, bool firstFrame,
                                      const std::vector<LayoutAllowance> &allowed = {});

// Where everything the check looks at stands now, in the scene, and how opaque it is (texts, controls,
// pictures, the content of scrolling views): equal twice in a row when nothing on the layer moves or
// fades. A spinner turning moves none of it.
QList<qreal> layoutState(QQuickItem *layer);

// The top layer of a stack of pages: the visible child of `stack` painted last, leaving out one that is
// going (a closing dialog no longer takes input).
QQuickItem *topLayer(QQuickItem *stack);

// "name > name > name (Type)": the object names from the layer down to `item`, and its type.
QString itemPath(const QQuickItem *item);

// One line per fault.
QString describe(const std::vector<LayoutFault> &faults);

} // namespace voqa::test
