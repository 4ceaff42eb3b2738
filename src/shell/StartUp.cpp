/*
 * Shows a splash on which a small map and the program's name come up piece by piece, then hides
 * itself and shows the main window. The constructor builds every element hidden, in one array
 * whose order is the order of appearance, and starts a timer that calls tick. Each tick shows one
 * more element until the last is up, then counts down to the hand-over. A click or a key only
 * shows what is still hidden, so the countdown runs the same way however the last element came up.
 */
#include "shell/StartUp.h"

#include "shell/ProgramLook.h"
#include "widgets/Settings.h"
#include "widgets/Twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace tessary {

namespace {

// The pace of both the reveal and the countdown, since one timer drives the two.
constexpr int kTickMilliseconds = 500;
const QString kSplashKey = QStringLiteral("startUp/splash");

const QColor kPaperTop(0xf6, 0xec, 0xcf);
const QColor kPaperBottom(0xe4, 0xd2, 0xa2);
const QColor kGrid(0xd2, 0xbd, 0x8a);
const QColor kInk(0x3a, 0x28, 0x12);
const QColor kRoom(0xfb, 0xf5, 0xe2);
constexpr int kPen = 2;

// Places are given in twips, 1440 to the inch. At 15 twips to the pixel, a room of 495 is 33
// pixels wide.
QRect twipsRect(int left, int top, int width, int height)
{
    return {twips(left), twips(top), twips(width), twips(height)};
}

QPoint twipsPoint(int x, int y)
{
    return {twips(x), twips(y)};
}

// A box of the map: a room, or the frame round the name.
class MapBox : public QWidget {
public:
    MapBox(const char* name, const QRect& place, QWidget* parent) : QWidget(parent)
    {
        setObjectName(name);
        setGeometry(place);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), kRoom);
        p.setPen(QPen(kInk, kPen));
        // The pen is centred on the line it draws, so the rectangle is drawn in by half its width
        // to keep the whole stroke inside the widget. With a pen of 2 in a box 33 wide, the edges
        // lie at 1 and 32 and the ink covers 0 to 2 and 31 to 33.
        const qreal half = kPen / 2.0;
        p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }
};

// A passage of the map, from one point of the client area to another. The
// widget is the two points' bounding box with a pixel to spare on each side
// for the pen.
class MapLine : public QWidget {
public:
    MapLine(const char* name, QPoint from, QPoint to, QWidget* parent) : QWidget(parent)
    {
        setObjectName(name);
        // A passage may run leftwards or upwards (Draw8 goes from 2040 to 1800), so the rectangle
        // is normalised before the spare pixels are added.
        setGeometry(QRect(from, to).normalized().adjusted(-1, -1, 1, 1));
        // The painter works from the widget's own corner, so the ends are stored relative to
        // pos(), which is right only after setGeometry.
        m_from = from - pos();
        m_to = to - pos();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A flat cap ends the stroke at the end point instead of running half a pen's width past
        // it.
        p.setPen(QPen(kInk, kPen, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(m_from, m_to);
    }

private:
    QPoint m_from;
    QPoint m_to;
};

} // namespace

StartUp::StartUp(QWidget& mainWindow, QWidget* parent)
    : QFrame(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_mainWindow(mainWindow)
{
    setObjectName("StartUp");
    // Done before the sizes below, which are worked out from contentsRect() and frameWidth().
    makeFixedBorder(*this);

    const QSize clientSize(twips(4575), twips(4815));
    auto* client = new QWidget(this);
    client->setObjectName("client");
    client->setGeometry(QRect(contentsRect().topLeft(), clientSize));
    setFixedSize(clientSize + QSize(2 * frameWidth(), 2 * frameWidth()));
    createElements(client);
    for (QWidget* element : m_elements) {
        // Clicks on an element go through to the window under it, so mousePressEvent gets them
        // wherever the builder clicks.
        element->setAttribute(Qt::WA_TransparentForMouseEvents);
        // An explicit hide keeps the element hidden when the splash itself is shown; otherwise the
        // children would all appear with it.
        element->hide();
    }

    // The fixed size is already set, so rect() has its final extent and the centring holds.
    if (const QScreen* where = screen())
        move(where->availableGeometry().center() - rect().center());

    m_timer = new QTimer(this);
    m_timer->setObjectName("Timer1");
    m_timer->setInterval(kTickMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &StartUp::tick);
    m_timer->start();
    // Keys come to the splash (a key hurries it, as a click does).
    setFocusPolicy(Qt::StrongFocus);
}

void StartUp::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // The window has to be the active one for key presses to reach keyPressEvent.
    activateWindow();
}

// Fills m_elements from front to back; the position in the array decides when an element appears.
// The calls must make exactly kElementCount widgets, here 12 map pieces, 7 letters and 2 lines of
// text: one fewer leaves a null pointer that the constructor would use, one more writes past the
// array.
void StartUp::createElements(QWidget* client)
{
    // The labels inherit this text colour from the client; the map pieces use kInk directly.
    QPalette ink = client->palette();
    ink.setColor(QPalette::WindowText, kInk);
    client->setPalette(ink);

    std::size_t n = 0;
    auto box = [&](const char* name, int left, int top, int width, int height) {
        m_elements[n++] = new MapBox(name, twipsRect(left, top, width, height), client);
    };
    auto line = [&](const char* name, int x1, int y1, int x2, int y2) {
        m_elements[n++] = new MapLine(name, twipsPoint(x1, y1), twipsPoint(x2, y2), client);
    };
    // Passages meet the rooms' edges: Draw1 ends at 2640 + 495 = 3135, Draw2 starts just inside it
    // at 3120 and stops at 3360, where Draw3 begins. Draw6, Draw7 and Draw8 together make one bent
    // passage from Draw5 to Draw1.
    box("Draw1", 2040, 2640, 495, 495);
    line("Draw2", 2280, 3120, 2280, 3360);
    box("Draw3", 2040, 3360, 495, 495);
    line("Draw4", 1800, 3600, 2040, 3600);
    box("Draw5", 1320, 3360, 495, 495);
    line("Draw6", 1560, 3360, 1560, 3120);
    line("Draw7", 1560, 3120, 1815, 2865);
    line("Draw8", 2040, 2880, 1800, 2880);
    line("Draw9", 2520, 2880, 2760, 2880);
    box("Draw10", 2760, 2640, 495, 495);
    line("Draw11", 3000, 2400, 3000, 2640);
    // The box paints its whole area, so the labels inside it have to be made after it to lie on
    // top.
    box("Draw12", 960, 1200, 2655, 1215); // frames the name

    // The name, a letter a label, in even cells across the frame.
    const QFont nameFont = sansFont(24);
    const QString name = QStringLiteral("Tessary");
    // Seven cells of 345 take 2415 twips, from 1080 to 3495, which leaves 120 on either side
    // within the frame from 960 to 3615.
    constexpr int kLetterCell = 345;
    for (int i = 0; i < name.size(); ++i) {
        auto* letter = new QLabel(name.mid(i, 1), client);
        letter->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        letter->setFont(nameFont);
        letter->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        letter->setGeometry(twipsRect(1080 + i * kLetterCell, 1320, kLetterCell, 555));
        m_elements[n++] = letter;
    }

    const QFont small = sansFont(8);
    auto* target = new QLabel(QStringLiteral("----< For CircleMUD 3.00 >----"), client);
    target->setObjectName("Label8");
    target->setFont(small);
    target->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    target->setGeometry(twipsRect(1035, 1800, 2505, 225));
    m_elements[n++] = target;

    QFont creditFont = small;
    creditFont.setItalic(true);
    auto* credit = new QLabel(tr("by the Tessary team"), client);
    credit->setObjectName("Label9");
    credit->setFont(creditFont);
    credit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The size hint depends on the font and the translated text, so it is taken after both are
    // set.
    credit->setGeometry(QRect(twipsPoint(1770, 2040), credit->sizeHint()));
    m_elements[n++] = credit;
}

// Tick 1 shows the first element and tick 21 the last; ticks 22 to 26 count to five, so an
// undisturbed splash lasts 26 ticks, or 13 seconds. isHidden() tells an element's own state, even
// while the splash itself is not on screen.
void StartUp::tick()
{
    // The last element is up: count down to the hand-over.
    if (!m_elements.back()->isHidden()) {
        if (++m_ticks == kTicksAfterLast) {
            m_timer->stop();
            hide();
            m_mainWindow.show();
            // The loop below still reads m_elements once the slots return, so a slot must not
            // delete the splash on the spot; deleteLater() does it in time.
            emit handedOver();
        }
    }
    // From the end backwards, so that one element a tick comes up.
    for (std::size_t n = m_elements.size() - 1; n-- > 0;)
        if (!m_elements[n]->isHidden())
            m_elements[n + 1]->show();
    // The loop only passes visibility on from one element to the next, so the first has to be
    // started here. Doing it after the loop keeps the second element for the next tick.
    if (m_elements.front()->isHidden())
        m_elements.front()->show();
}

// Leaves m_ticks and the timer alone: the next tick finds the last element up and counts one. The
// hand-over thus follows 2 to 2.5 seconds after a click, and further clicks do not put it off.
void StartUp::revealAll()
{
    for (QWidget* element : m_elements)
        element->show();
}

void StartUp::mousePressEvent(QMouseEvent* event)
{
    revealAll();
    event->accept();
}

void StartUp::keyPressEvent(QKeyEvent* event)
{
    revealAll();
    event->accept();
}

bool StartUp::wanted()
{
    return programSettings().value(kSplashKey, true).toBool();
}

void StartUp::setWanted(bool wanted)
{
    programSettings().setValue(kSplashKey, wanted);
}

void StartUp::closeEvent(QCloseEvent* event)
{
    // An ignored close event leaves the window open. The hand-over uses hide(), which sends no
    // close event, so it is not held up by this.
    event->ignore();
}

void StartUp::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect client = contentsRect();
    QLinearGradient paper(client.topLeft(), client.bottomLeft());
    paper.setColorAt(0, kPaperTop);
    paper.setColorAt(1, kPaperBottom);
    p.fillRect(client, paper);
    // Faint squares, as on the sheet a builder maps an area on.
    p.setPen(kGrid);
    constexpr int kSquare = 16;
    for (int x = client.left() + kSquare; x < client.right(); x += kSquare)
        p.drawLine(x, client.top(), x, client.bottom());
    for (int y = client.top() + kSquare; y < client.bottom(); y += kSquare)
        p.drawLine(client.left(), y, client.right(), y);
    // This override replaces QFrame's own painting, so the border has to be drawn here.
    drawFrame(&p);
}

} // namespace tessary
