import QtQuick

// Not a use: TwoItem in a comment, "TwoModel" in a string, and a property that only shares a name.
Item {
    id: root
    property string label: "TwoModel"
    property int twoValue: 0
    OneRow {
        width: root.twoValue
    }
    TwoItem {}
    function take(value: twoValue): void {}
}
