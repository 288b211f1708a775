#pragma once

#include <QDialog>

class QTextEdit;

// Shows, prints, saves and clears the in-memory log that the libraries and
// the program write during an analysis (the buffers of libInterface->logger),
// one tab each for information, warnings and errors. The view is a copy,
// renewed by refreshLogText(). The window's size and place are kept in the
// group "LogWindow" when the window itself is closed.
class LogDialog : public QDialog {
    Q_OBJECT
public:
    explicit LogDialog(QWidget* parent);

    QTextEdit* infoView() const { return infoText; }
    QTextEdit* warningsView() const { return warningsText; }
    QTextEdit* errorsView() const { return errorsText; }

public slots:
    void refreshLogText();
    void resetLogText();
    void printLogText();
    void saveLogText();
    void ok();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTextEdit* infoText = nullptr;
    QTextEdit* warningsText = nullptr;
    QTextEdit* errorsText = nullptr;
};
