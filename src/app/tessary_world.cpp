// tessary-world: commands over a whole lib/world folder. `map` draws a
// zone's rooms and exits.
#include "Version.h"
#include "map/MapCommand.h"
#include "mapview/ZoneMapPainter.h"

#include <QGuiApplication>
#include <QImageWriter>
#include <QString>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kHelp = tessary::map::mapCommandHelp("  --version  print the version and exit\n");

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << "tessary-world: a command is needed\n" << kHelp;
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        std::cout << kHelp;
        return 0;
    }
    if (args[0] == "--version") {
        std::cout << "tessary-world " << tessary::kVersion << '\n';
        return 0;
    }
    if (args[0] != "map") {
        std::cerr << "tessary-world: unknown command " << args[0] << '\n' << kHelp;
        return 2;
    }
    // A picture is drawn with the windows' painter, on no screen.
    std::unique_ptr<QGuiApplication> app;
    const auto png = [&](const tessary::map::MapDrawing& drawing, const std::string& title,
                         double scale, const std::string& path) -> std::string {
        if (!app) {
            if (std::getenv("QT_QPA_PLATFORM") == nullptr)
                setenv("QT_QPA_PLATFORM", "offscreen", 1);
            app = std::make_unique<QGuiApplication>(argc, argv);
        }
        QImageWriter writer(QString::fromStdString(path), "png");
        if (!writer.write(
                tessary::zoneMapPainter::image(drawing, scale, QString::fromStdString(title))))
            return writer.errorString().toStdString();
        return {};
    };
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    return tessary::map::runMapCommand(rest, std::cout, std::cerr, png);
}
