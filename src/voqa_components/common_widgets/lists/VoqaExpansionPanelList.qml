pragma ComponentBehavior: Bound
import QtQuick
import Voqa.Components

// Expandable cards in radio mode: at most one panel is open. The list is what its panels share: their
// rows (`model`, each panel told apart by the integer in `valueRole`), the open panel, the look and the
// reports. A list view shows the panels, one VoqaExpansionPanelRadio per row it makes, so only those on
// screen or near it exist. A header tap (on panels that allow it) opens its panel and closes the open
// one, reporting through `expansionCallback` first the panel that closes, then the tapped one with its
// new state. Open panels stand apart from closed neighbours by `materialGapSize`.
QtObject {
    id: root

    property var model
    property string valueRole
    property int animationDuration: 200
    property real expandedHeaderPadding: 0
    property color dividerColor: "transparent"
    property color expandIconColor: "#002931"
    property color expandedIconColor: "#00CCB8"
    property real materialGapSize: 16
    readonly property RadioExpansionState state: RadioExpansionState {
        model: root.model
        valueRole: root.valueRole
    }

    signal expansionCallback(int panelIndex, bool isExpanded)

    // Fast-out-slow-in, the material standard curve.
    readonly property var standardCurve: [0.4, 0, 0.2, 1, 1, 1]

    function tapHeader(index: int): void {
        const reports = root.state.tap(index);
        for (const report of reports)
            root.expansionCallback(report[0], report[1]);
    }
}
