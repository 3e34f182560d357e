import QtQuick

// Loading skeleton of a row of cards: a title bar and three 150 by 150 cards, drawn white for a
// surrounding shimmer.
Item {
    implicitWidth: 16 + 3 * (150 + 8) + 16
    implicitHeight: column.implicitHeight + 24

    Column {
        id: column
        x: 16
        width: parent.width - 32

        Rectangle { objectName: "titleBar"; width: 180; height: 12; color: "white" }
        Item { width: 1; height: 16 }
        Item {
            width: parent.width
            height: 150
            clip: true

            Row {
                Repeater {
                    model: 3
                    delegate: Item {
                        width: 150 + 8
                        height: 150
                        Rectangle { objectName: "card"; width: 150; height: 150; radius: 20; color: "white" }
                    }
                }
            }
        }
    }
}
