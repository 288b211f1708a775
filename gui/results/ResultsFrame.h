#pragma once

#include <QString>

class QWidget;

// A batch page's results as a document: the page gives its table as text
// and as HTML, and this prints and saves it (text, HTML, PDF, ODF). A page
// derives QFrame and ResultsFrame; the page is the parent of every dialog
// and message box. Saving never leaves a half-written file and reports a
// failure.
class ResultsFrame {
public:
    // title: the page's translated title, the title of its messages.
    ResultsFrame(QWidget* page, const QString& title) : page_(page), title(title) {}
    virtual ~ResultsFrame() = default;

    // Appends the results table as fixed-width text: all rows, or only the
    // rows selected in the page's view.
    virtual void toText(QString& out, bool selectedOnly) = 0;
    // Appends the results table as an HTML fragment.
    virtual void toHtml(QString& out) = 0;
    virtual bool hasResults() = 0;

    // An empty name prints through the print dialog; otherwise into the
    // file: PDF for ".pdf" (any case), PostScript for ".eps" (through PDF
    // and pdftops), else the native format.
    void printResults(const QString& fileName);
    // Asks for a file and saves the results by its suffix: "pdf", "odf",
    // "htm"/"html", anything else as text.
    void saveResults();

    // The HTML page of a saved or printed document, and the text file's
    // contents (both with the project's name and the date).
    QString htmlDocument(const QString& dateTime);
    QString textDocument(const QString& dateTime);

protected:
    QWidget* page_;
    QString title;

private:
    // Writes the file; the empty text on success, else why not.
    QString writeResults(const QString& fileName, const QString& suffix, const QString& dateTime);
};
