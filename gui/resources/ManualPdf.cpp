// Renders the HTML user guide into the PDF user manual at build time.
//   zorvan-manual-pdf <guide.html> <manual.pdf>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCharFormat>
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
    // print() lays out a copy of the document, which does not find images by
    // their paths relative to the guide: each is loaded here, and a missing
    // one fails the build instead of printing as a broken-image icon.
    const QDir folder = QFileInfo(source).absoluteDir();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat()) continue;
            const QString name = format.toImageFormat().name();
            const QImage image(folder.filePath(name));
            if (image.isNull()) {
                std::fprintf(stderr, "Could not read the image %s of %s\n", qPrintable(name), argv[1]);
                return 1;
            }
            document.addResource(QTextDocument::ImageResource, QUrl(name), image);
        }
    }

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
        // QTextDocument::print lays the guide out with margins of its own
        // (2 cm on every side): margins here would add to them and leave the
        // validation tables a column too narrow for their numbers.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        document.print(&writer);
    }
    if (!pdf.commit()) {
        std::fprintf(stderr, "Could not write %s: %s\n", argv[2], qPrintable(pdf.errorString()));
        return 1;
    }
    return 0;
}
