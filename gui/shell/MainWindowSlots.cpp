// The preferences dialog.
#include "MainWindow.h"

void MainWindow::prefernces()
{
    preferences.showDialog();
}
