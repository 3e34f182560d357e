import QtQuick

// The fixed page variant: sheet at 200, body below 72, a back button row at (24, 36).
VoqaScaffold {
    sheetTop: 200
    bodyTopPadding: 72
    headerTop: 36
    header: Component {
        Item {
            height: 72
            CustomBackButton {}
        }
    }
}
