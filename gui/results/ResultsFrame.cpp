#include "ResultsFrame.h"

#include "GuiHelpers.h"
#include "LibInterface.h"
#include "Prompter.h"

#include "input/ConfigFile.h"
#include "util/LineEnd.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextStream>

namespace {

QString projectName()
{
    return libInterface->config ? QString::fromUtf8(libInterface->config->getName()) : QString();
}

QString now()
{
    return QDateTime::currentDateTime().toString(Qt::TextDate);
}

// The results as a printed document.
void printHtml(QPrinter& printer, const QString& html)
{
    QTextDocument document;
    document.setMetaInformation(QTextDocument::DocumentTitle,
        QCoreApplication::translate("ResultsFrame", "Zorvan %1 %2 - Engine name %3")
            .arg(QCoreApplication::translate("ResultsFrame", "Version 2.3.2"),
                QCoreApplication::translate("ResultsFrame", "Meridian Edition"), projectName()));
    document.setHtml(html);
    document.print(&printer);
}

QString printedHtml(const QString& dateTime, const QString& fragment)
{
    return QCoreApplication::translate("ResultsFrame", "<h2>Engine name: %1</h2>").arg(projectName()) + "<br>"
        + dateTime + "<p>" + fragment;
}

} // namespace

QString ResultsFrame::htmlDocument(const QString& dateTime)
{
    QString fragment;
    toHtml(fragment);
    return "<html><head><title>" + title + "</title></head><body>" + printedHtml(dateTime, fragment) + "</body></html>";
}

QString ResultsFrame::textDocument(const QString& dateTime)
{
    const QString eol = QString::fromLatin1(util::EOL);
    QString text = "# " + QCoreApplication::translate("ResultsFrame", "Engine name: %1").arg(projectName()) + eol + "# "
        + dateTime + eol + "#" + eol;
    toText(text, false);
    return text;
}

void ResultsFrame::printResults(const QString& fileName)
{
    if (!hasResults()) {
        prompter().warning(page_, title, QCoreApplication::translate("ResultsFrame", "Results not available!"));
        return;
    }
    if (fileName.isEmpty()) {
        QPrinter printer(QPrinter::ScreenResolution);
        QString fragment;
        QPrintDialog dialog(&printer, page_);
        dialog.setWindowTitle(title);
        if (prompter().exec(&dialog) != QDialog::Accepted) return;
        toHtml(fragment);
        printHtml(printer, printedHtml(now(), fragment));
        return;
    }
    const bool eps = QFileInfo(fileName).suffix().toLower() == "eps";
    const QString error = writeResults(fileName, eps ? "eps" : "pdf", now());
    if (!error.isEmpty())
        prompter().warning(page_, title,
            QCoreApplication::translate("ResultsFrame", "Could not write the file %1:\n%2").arg(fileName, error));
}

void ResultsFrame::saveResults()
{
    if (!hasResults()) {
        prompter().warning(page_, title, QCoreApplication::translate("ResultsFrame", "Results not available!"));
        return;
    }
    const QString fileName = prompter().saveFileName(page_, QCoreApplication::translate("ResultsFrame", "Save As..."),
        loadLastFilePath(QString()),
        QCoreApplication::translate("ResultsFrame",
            "Text files (*.txt);;HTML files (*.htm *.html);;PDF files (*.pdf);;ODF file (*.odf);;All files (*.*)"));
    if (fileName.isEmpty()) return;
    saveLastFilePath(fileName, QString());
    const QString error = writeResults(fileName, QFileInfo(fileName).suffix().toLower(), now());
    if (!error.isEmpty())
        prompter().warning(page_, title,
            QCoreApplication::translate("ResultsFrame", "Could not write the file %1:\n%2").arg(fileName, error));
}

QString ResultsFrame::writeResults(const QString& fileName, const QString& suffix, const QString& dateTime)
{
    QSaveFile file(fileName);
    if (suffix == "pdf" || suffix == "eps") {
        QString fragment;
        toHtml(fragment);
        // The printer writes its file itself: print into a temporary file
        // beside nothing of the user's, then move the bytes over atomically.
        QTemporaryDir scratch;
        if (!scratch.isValid()) return scratch.errorString();
        const QString pdf = scratch.filePath("results.pdf");
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printHtml(printer, printedHtml(dateTime, fragment));
        QString source = pdf;
        if (suffix == "eps") {
            source = scratch.filePath("results.eps");
            QProcess converter;
            converter.start("pdftops", { "-eps", pdf, source });
            if (!converter.waitForStarted())
                return QCoreApplication::translate("ResultsFrame", "pdftops could not be started: %1")
                    .arg(converter.errorString());
            if (!converter.waitForFinished(60000) || converter.exitCode() != 0)
                return QCoreApplication::translate("ResultsFrame", "pdftops failed: %1")
                    .arg(QString::fromLocal8Bit(converter.readAllStandardError()));
        }
        QFile produced(source);
        if (!produced.open(QIODevice::ReadOnly)) return produced.errorString();
        const QByteArray bytes = produced.readAll();
        if (bytes.isEmpty()) return QCoreApplication::translate("ResultsFrame", "The document could not be written.");
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return file.errorString();
        return file.commit() ? QString() : file.errorString();
    }
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (suffix == "odf") {
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
        cursor.insertHtml(htmlDocument(dateTime));
        // The document writer closes its device, which a QSaveFile forbids.
        QBuffer buffer;
        QTextDocumentWriter writer(&buffer, "odf");
        if (!writer.write(&document) || file.write(buffer.data()) != buffer.data().size()) {
            file.cancelWriting();
            return file.error() != QFileDevice::NoError
                ? file.errorString()
                : QCoreApplication::translate("ResultsFrame", "The document could not be written.");
        }
    } else {
        const QString text = suffix == "htm" || suffix == "html" ? htmlDocument(dateTime) : textDocument(dateTime);
        if (file.write(text.toUtf8()) < 0) {
            file.cancelWriting();
            return file.errorString();
        }
    }
    return file.commit() ? QString() : file.errorString();
}
