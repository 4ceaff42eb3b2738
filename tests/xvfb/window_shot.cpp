// Takes a screenshot of one X window and checks that it shows a drawn window,
// not a blank or black image.
//
//   window_shot WINDOW-ID OUT.png main|splash-start|splash|about|plain
//
// The kinds other than "plain" also check what the window shows:
//   main          a menu bar strip with text at the top and a large light
//                 text area below it;
//   splash-start  the splash before its name is written: no letters yet;
//   splash        the splash with every element: the letters of the name,
//                 the credit line and the rooms of the map drawn;
//   about         the About window's icon, name and credit text.
// The splash and About windows have a two-pixel border round their client
// area; the places below are in pixels of the window.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>

#include <cstdio>

namespace {

struct Region {
    int pixels = 0;
    int dark = 0;  // text and lines
    int light = 0; // paper and window backgrounds
    QSet<QRgb> colours;
};

Region measure(const QImage& image, const QRect& rect)
{
    Region r;
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int grey = qGray(p);
            ++r.pixels;
            if (grey < 100)
                ++r.dark;
            if (grey > 200)
                ++r.light;
            if (r.colours.size() < 1000)
                r.colours.insert(p);
        }
    return r;
}

// Whether `rect` of the image holds at least `dark` dark pixels (and, when
// `dark` is 0, none at all); prints what it found under `what`.
bool hasInk(const QImage& image, const QRect& rect, int dark, const char* what)
{
    const Region r = measure(image, rect);
    std::printf("%s: %d dark pixels\n", what, r.dark);
    return dark == 0 ? r.dark == 0 : r.dark >= dark;
}

int fail(const char* why)
{
    std::fprintf(stderr, "window_shot: %s\n", why);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 4)
        return fail("usage: window_shot WINDOW-ID OUT.png main|splash-start|splash|about|plain");
    bool ok = false;
    const WId id = QString::fromLatin1(argv[1]).toULongLong(&ok, 0);
    if (!ok)
        return fail("the window id is not a number");
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(id).toImage();
    if (image.isNull() || image.width() < 50 || image.height() < 50)
        return fail("the screenshot is empty");
    image.save(QString::fromLocal8Bit(argv[2]));

    const Region whole = measure(image, image.rect());
    std::printf("%dx%d, %lld colours, %d%% dark, %d%% light\n", image.width(), image.height(),
                static_cast<long long>(whole.colours.size()), 100 * whole.dark / whole.pixels,
                100 * whole.light / whole.pixels);
    if (whole.colours.size() < 4)
        return fail("the window is blank: it has fewer than four colours");
    if (whole.dark * 10 > whole.pixels * 9)
        return fail("the window is black");

    const QString kind = QString::fromLatin1(argv[3]);
    if (kind == QLatin1String("splash-start") &&
        !hasInk(image, QRect(2 + 72, 2 + 88, 161, 37), 0, "name"))
        return fail("the splash shows letters of the name at its start");
    if (kind == QLatin1String("splash")) {
        if (!hasInk(image, QRect(2 + 72, 2 + 88, 161, 37), 300, "name"))
            return fail("the splash does not show the name");
        if (!hasInk(image, QRect(2 + 118, 2 + 136, 110, 13), 40, "credit"))
            return fail("the splash does not show the credit line");
        for (const QPoint room :
             {QPoint(136, 176), QPoint(136, 224), QPoint(88, 224), QPoint(184, 176)})
            if (!hasInk(image, QRect(room + QPoint(2, 2), QSize(33, 33)), 200, "room"))
                return fail("a room of the splash's map is not drawn");
    }
    if (kind == QLatin1String("about")) {
        const Region icon = measure(image, QRect(2 + 12, 2 + 15, 32, 32));
        std::printf("icon: %lld colours\n", static_cast<long long>(icon.colours.size()));
        if (icon.colours.size() < 8 || icon.dark < 50)
            return fail("the About window shows no icon");
        if (!hasInk(image, QRect(2 + 52, 2 + 16, 119, 38), 300, "name"))
            return fail("the About window does not show the name");
        if (!hasInk(image, QRect(2 + 28, 2 + 52, 145, 120), 400, "credit"))
            return fail("the About window does not show the credit");
    }
    if (kind == QLatin1String("main")) {
        const Region menu = measure(image, QRect(0, 0, image.width(), 22));
        const Region body = measure(image, QRect(image.width() / 4, image.height() / 3,
                                                 image.width() / 2, image.height() / 3));
        std::printf("menu strip: %d dark, %d%% light; text area: %d%% light\n", menu.dark,
                    100 * menu.light / menu.pixels, 100 * body.light / body.pixels);
        if (menu.dark < 30 || menu.light * 2 < menu.pixels)
            return fail("no menu bar with captions at the top of the main window");
        if (body.light * 10 < body.pixels * 9)
            return fail("no light text area in the middle of the main window");
    }
    return 0;
}
