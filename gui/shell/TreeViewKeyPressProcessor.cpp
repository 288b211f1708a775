#include "TreeViewKeyPressProcessor.h"

#include <QKeyEvent>

bool TreeViewKeyPressProcessor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Insert: emit insertKeyPressed(); return true;
        case Qt::Key_Delete: emit deleteKeyPressed(); return true;
        case Qt::Key_Enter: emit enterKeyPressed(); return true;
        case Qt::Key_Space: emit spaceKeyPressed(); return true;
        case Qt::Key_Backspace: emit backspaceKeyPressed(); return true;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}
