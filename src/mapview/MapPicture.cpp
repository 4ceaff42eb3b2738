/*
 * Renders a map drawing to an image and encodes it as PNG into a temporary file that takes the
 * place of `path` at commit, once a GUI application is there for the painter.
 */
#include "mapview/MapPicture.h"

#include "mapview/ZoneMapPainter.h"

#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>

#include <cstdlib>
#include <memory>

namespace tessary {

namespace {

// An application for a program that has none: the painter needs its fonts.
void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps references to argc and argv, so they are static and live as long as it
    // does.
    static int argc = 1;
    static char name[] = "tessary";
    static char* argv[] = {name, nullptr};
    static const std::unique_ptr<QGuiApplication> app =
        std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

std::string writeMapPng(const map::MapDrawing& drawing, const std::string& title, double scale,
                        const std::string& path)
{
    ensureApplication();
    QSaveFile out(QString::fromStdString(path));
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString().toStdString();
    QImageWriter writer(&out, "png");
    // Leaving before commit() discards the temporary file, so a picture already at `path` stays.
    if (!writer.write(zoneMapPainter::image(drawing, scale, QString::fromStdString(title))))
        return writer.errorString().toStdString();
    if (!out.commit())
        return out.errorString().toStdString();
    return {};
}

} // namespace tessary
