// Draws the program's icon, a little map of four rooms linked by passages
// on a slate tile, as PNG files of the sizes a desktop asks for:
//
//   draw_icon OUTPUT-FOLDER     writes tessary-32.png ... tessary-256.png
//
// The pictures are drawn once and kept with the sources; run this again only
// to change them. Every shape sits on a grid of 8 units in a 256-unit square,
// so edges fall on whole pixels at 32, 64, 128 and 256.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <cstdio>

namespace {

const QColor kTileEdge(0x14, 0x2b, 0x36);
const QColor kTileTop(0x3a, 0x73, 0x86);
const QColor kTileBottom(0x22, 0x4b, 0x5a);
const QColor kInk(0x2a, 0x1d, 0x0e);
const QColor kPaper(0xf4, 0xe6, 0xbd);
const QColor kLit(0xf2, 0xb2, 0x33);

// A room: an ink square with paper inside (or the lit colour).
void room(QPainter& p, int left, int top, const QColor& inside)
{
    p.fillRect(QRectF(left, top, 64, 64), kInk);
    p.fillRect(QRectF(left + 8, top + 8, 48, 48), inside);
}

void drawIcon(QPainter& p)
{
    p.setPen(Qt::NoPen);

    // The tile: a dark edge round a lighter face.
    QPainterPath edge;
    edge.addRoundedRect(QRectF(8, 8, 240, 240), 40, 40);
    p.fillPath(edge, kTileEdge);
    QPainterPath face;
    face.addRoundedRect(QRectF(16, 16, 224, 224), 32, 32);
    QLinearGradient light(0, 16, 0, 240);
    light.setColorAt(0, kTileTop);
    light.setColorAt(1, kTileBottom);
    p.fillPath(face, light);

    // The passages, drawn first so the rooms cover their ends.
    p.fillRect(QRectF(96, 64, 64, 16), kPaper);  // top left to top right
    p.fillRect(QRectF(176, 96, 16, 64), kPaper); // top right down to bottom right
    p.fillRect(QRectF(96, 176, 64, 16), kPaper); // bottom right to bottom left
    p.fillRect(QRectF(64, 96, 16, 32), kPaper);  // an exit from the top left, open below

    room(p, 40, 40, kPaper);
    room(p, 152, 40, kPaper);
    room(p, 152, 152, kPaper);
    room(p, 40, 152, kLit); // the room being written
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_icon OUTPUT-FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (const int size : {32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        image.setDotsPerMeterX(3780); // 96 dots per inch
        image.setDotsPerMeterY(3780);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 256.0, size / 256.0);
        drawIcon(p);
        p.end();
        const QString name = out.filePath(QStringLiteral("tessary-%1.png").arg(size));
        if (!image.save(name)) {
            std::fprintf(stderr, "draw_icon: cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
