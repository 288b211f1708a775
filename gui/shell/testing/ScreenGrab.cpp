// zorvan-screen-grab <out.png> [seconds]: saves the whole screen of the X
// display as a person would see it, once a window has been drawn on it (the
// screen shows more than a handful of colours), waiting at most `seconds`.
// Exit status 0 when a drawn screen was saved, 1 otherwise.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QThread>

#include <cstdio>

namespace {

int distinctColours(const QImage& image, int enough)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            colours.insert(image.pixel(x, y));
            if (colours.size() >= enough) return colours.size();
        }
    return colours.size();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <out.png> [seconds]\n", argv[0]);
        return 2;
    }
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 20;
    QGuiApplication application(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    QElapsedTimer clock;
    clock.start();
    QImage shot;
    do {
        QThread::msleep(500);
        application.processEvents();
        shot = screen->grabWindow(0).toImage();
        // A drawn window (text, icons, gradients) shows well over 16 colours.
        if (distinctColours(shot, 64) >= 64) {
            // Let the window finish painting, then take the picture.
            QThread::msleep(1000);
            shot = screen->grabWindow(0).toImage();
            if (!shot.save(argv[1], "PNG")) return 1;
            std::printf("%dx%d screen saved to %s\n", shot.width(), shot.height(), argv[1]);
            return 0;
        }
    } while (clock.elapsed() < seconds * 1000);
    shot.save(argv[1], "PNG");
    std::printf("nothing drawn within %d s\n", seconds);
    return 1;
}
