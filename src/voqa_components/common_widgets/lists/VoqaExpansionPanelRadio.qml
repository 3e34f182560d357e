import QtQuick

// A panel of the radio list; `value` identifies it within the list (values are expected distinct).
VoqaExpansionPanel {
    property int value
}
