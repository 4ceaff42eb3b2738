#pragma once

#include <QFrame>

#include <array>

class QTimer;

namespace tessary {

// The splash window the program starts with. Its timer reveals a little map
// of four linked rooms and the program's name one element a tick; five ticks
// after the last element shows, the splash hides and shows the main window.
// A click on the window, or a key pressed, shows every element at once; the
// timer goes on, so the main window comes five ticks after it. A builder may
// go without the splash (the setting below, or `tessary --no-splash`).
class StartUp : public QFrame {
    Q_OBJECT
public:
    static constexpr int kElementCount = 21;
    // Ticks from the last element's showing to the hand-over.
    static constexpr int kTicksAfterLast = 5;

    explicit StartUp(QWidget& mainWindow, QWidget* parent = nullptr);

    // Timer1's handler, every 500 ms from the splash's creation.
    void tick();
    // Shows all the elements at once.
    void revealAll();

    // Whether the program starts with the splash (the setting; yes at first).
    static bool wanted();
    static void setWanted(bool wanted);

signals:
    // The splash has hidden itself and shown the main window.
    void handedOver();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The splash leaves only by handing over to the main window.
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void createElements(QWidget* client);

    QWidget& m_mainWindow;
    QTimer* m_timer = nullptr;
    // Draw1 to Draw12, then Label1 to Label9: the order they appear in.
    std::array<QWidget*, kElementCount> m_elements{};
    int m_ticks = 0;
};

} // namespace tessary
