#pragma once

#include <QDialog>

// The about box: the program's name, edition and version and the maker's
// notice.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(QWidget* parent, Qt::WindowFlags flags);

public slots:
    void ok();
};
