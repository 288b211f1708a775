// Renders SVG files to PNG through Qt's SVG image plugin:
// svg2png in.svg out.png [in.svg out.png ...]
#include <QGuiApplication>
#include <QImage>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    for (int i = 1; i + 1 < argc; i += 2) {
        QImage image(QString::fromLocal8Bit(argv[i]));
        if (image.isNull() || !image.save(QString::fromLocal8Bit(argv[i + 1]))) return 1;
    }
    return 0;
}
