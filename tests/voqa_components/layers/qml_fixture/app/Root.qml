import QtQuick

Item {
    TwoItem {}
    OneRow {}
}
