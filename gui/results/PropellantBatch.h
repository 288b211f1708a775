#pragma once

#include <QFrame>

class MainWindow;

// Propellant composition analysis page (placeholder until the page itself is built).
class PropellantBatch : public QFrame {
    Q_OBJECT
public:
    explicit PropellantBatch(MainWindow* window);

    // The project changed: the page refreshes what it takes from it.
    void configChanged();
    // Settings group "PropellantAnalysis".
    void loadSettings();
    void saveSettings();
};
