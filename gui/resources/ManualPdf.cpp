// Renders the HTML user guide into the PDF user manual at build time.
//   zorvan-manual-pdf <guide.html> <manual.pdf>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: zorvan-manual-pdf <guide.html> <manual.pdf>\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[2]);

    QFile guide(source);
    if (!guide.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Could not read %s: %s\n", argv[1], qPrintable(guide.errorString()));
        return 1;
    }
    QTextDocument document;
    document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(source).absolutePath() + "/"));
    document.setHtml(QString::fromUtf8(guide.readAll()));

    QSaveFile pdf(target);
    if (!pdf.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "Could not write %s: %s\n", argv[2], qPrintable(pdf.errorString()));
        return 1;
    }
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        writer.setCreator("Zorvan");
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        document.print(&writer);
    }
    if (!pdf.commit()) {
        std::fprintf(stderr, "Could not write %s: %s\n", argv[2], qPrintable(pdf.errorString()));
        return 1;
    }
    return 0;
}
