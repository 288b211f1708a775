#pragma once

#include <QFrame>

class MainWindow;

// Nested analysis page (placeholder until the page itself is built).
class ThermoBatch : public QFrame {
    Q_OBJECT
public:
    explicit ThermoBatch(MainWindow* window);

    // The project changed: the page refreshes what it takes from it.
    void configChanged();
    // Settings group "NestedAnalysis".
    void loadSettings();
    void saveSettings();
};
