#pragma once

#include <QObject>

// An event filter for tree views that turns a few key presses into signals
// and keeps them from the view: Insert, Delete, the keypad's Enter, Space and
// Backspace, whatever the modifiers. The main Return key reaches the view.
class TreeViewKeyPressProcessor : public QObject {
    Q_OBJECT
public:
    explicit TreeViewKeyPressProcessor(QObject* parent) : QObject(parent) {}

signals:
    void insertKeyPressed();
    void deleteKeyPressed();
    void enterKeyPressed();
    void spaceKeyPressed();
    void backspaceKeyPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
