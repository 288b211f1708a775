#pragma once

#include <QFrame>

class MainWindow;

// Thermodynamic database editor (placeholder until the editor is built).
class DatabaseEditor : public QFrame {
    Q_OBJECT
public:
    explicit DatabaseEditor(MainWindow* window);

    // Settings group "DatabaseEditor".
    void loadSettings();
    void saveSettings();
};
