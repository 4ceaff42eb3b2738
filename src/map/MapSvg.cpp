/*
 * Turns the shapes of a drawing into one SVG text. mapSvg first adds up the page size, then goes
 * down the page layer by layer, moving each layer's map coordinates to its own strip. Within a
 * strip the lines are written before the boxes, because SVG paints later elements over earlier
 * ones. The helpers append to the same writer, so the order of the calls is the order of painting.
 */
#include "map/MapSvg.h"

#include "map/SvgWriter.h"

#include <algorithm>

namespace tessary::map {

namespace {

namespace colour = mapColour;
using mapSize::kCaption;

std::string s(std::string_view text)
{
    return std::string(text);
}

// Two-way and one-way lines share the default colour, and so would a look added later without a
// case of its own.
std::string_view lineColour(LineLook look)
{
    switch (look) {
    case LineLook::Missing:
        return colour::kMissing;
    case LineLook::Outside:
        return colour::kOutside;
    case LineLook::LookOnly:
        return colour::kLookOnly;
    default:
        return colour::kLine;
    }
}

void writeLine(SvgWriter& svg, const MapLine& line)
{
    const std::string stroke = s(lineColour(line.look));
    SvgWriter::Attributes attributes = {{"points", SvgWriter::pointList(line.points)},
                                        {"fill", "none"},
                                        {"stroke", stroke},
                                        {"stroke-width", "2"}};
    // Only the stubs to other zones or to missing rooms are dashed; a look-only stub stays solid
    // and is told by its grey.
    if (line.look == LineLook::Outside || line.look == LineLook::Missing)
        attributes.emplace_back("stroke-dasharray", "5 3");
    svg.element("polyline", attributes);
    if (!line.arrow.empty())
        svg.element("polygon", {{"points", SvgWriter::pointList(line.arrow)}, {"fill", stroke}});
    if (!line.label.empty())
        svg.text(line.labelAt.x, line.labelAt.y, line.label,
                 {{"font-size", "11"}, {"fill", stroke}});
    // Doors come after the polyline so that their bars lie on top of it.
    for (const MapDoor& door : line.doors) {
        svg.element("line", {{"x1", SvgWriter::number(door.a.x)},
                             {"y1", SvgWriter::number(door.a.y)},
                             {"x2", SvgWriter::number(door.b.x)},
                             {"y2", SvgWriter::number(door.b.y)},
                             {"stroke", s(colour::kDoor)},
                             {"stroke-width", "4"}});
        if (door.locked)
            svg.element("circle", {{"cx", SvgWriter::number(door.keyAt.x)},
                                   {"cy", SvgWriter::number(door.keyAt.y)},
                                   {"r", "3"},
                                   {"fill", s(colour::kDoor)}});
    }
}

// The text baselines stand 15, 32 and 48 units below the box's top, which fits a box of kBoxHeight
// (56); changing that height means changing these too.
void writeBox(SvgWriter& svg, const MapBox& box)
{
    SvgWriter::Attributes rect = {
        {"x", SvgWriter::number(box.x)},
        {"y", SvgWriter::number(box.y)},
        {"width", SvgWriter::number(box.width)},
        {"height", SvgWriter::number(box.height)},
        {"rx", "4"},
        {"fill", s(sectorTint(box.sector))},
        {"stroke", s(box.unreached || box.apart ? colour::kUnreached : colour::kBoxEdge)},
        {"stroke-width", box.start ? "3" : "1.5"}};
    // A room outside every zone's range, in the margin group.
    if (box.apart)
        rect.emplace_back("stroke-dasharray", "6 3");
    svg.element("rect", rect);
    svg.text(box.x + 6, box.y + 15, std::to_string(box.vnum),
             {{"font-size", "12"}, {"font-weight", "bold"}});
    // Starts 30 units short of the right edge, on the vnum's baseline. A room with both exits
    // shows "up dn".
    if (box.up || box.down)
        svg.text(box.x + box.width - 30, box.y + 15,
                 std::string(box.up ? "up" : "") + (box.up && box.down ? " " : "") +
                     (box.down ? "dn" : ""),
                 {{"font-size", "10"}, {"fill", s(colour::kMarks)}});
    svg.text(box.x + 6, box.y + 32, box.name, {{"font-size", "11"}});
    if (!box.marks.empty())
        svg.text(box.x + 6, box.y + 48, box.marks,
                 {{"font-size", "9"}, {"fill", s(colour::kMarks)}});
}

} // namespace

std::string mapSvg(const MapDrawing& drawing, std::string_view title)
{
    // Each layer is as large as its own rooms need, the highest first.
    const bool captions = drawing.layers.size() > 1 || !title.empty();
    const double caption = captions ? kCaption : 0;
    double width = 0;
    double height = 0;
    // Layers stack, so the widest sets the width and the heights add up: captioned layers of 300
    // by 200 and 400 by 150 need 400 by 406.
    for (const MapLayer& layer : drawing.layers) {
        width = std::max(width, layer.width);
        height += layer.height + caption;
    }
    // A drawing without layers still gets a page of 1 by 1 instead of one with no size.
    SvgWriter svg(std::max(width, 1.0), std::max(height, 1.0));
    svg.element("rect", {{"width", "100%"}, {"height", "100%"}, {"fill", "#ffffff"}});
    double top = 0;
    // Walked backwards because the drawing keeps its lowest layer first.
    for (auto layer = drawing.layers.rbegin(); layer != drawing.layers.rend(); ++layer) {
        svg.openGroup({{"font-family", "sans-serif"}});
        if (captions) {
            std::string text = s(title);
            if (drawing.layers.size() > 1)
                text += (text.empty() ? "" : ", ") + std::string("layer ") +
                        std::to_string(layer->layer);
            // Written in the outer group, before the translation, so it is placed in page
            // coordinates.
            svg.text(12, top + 20, text, {{"font-size", "14"}, {"font-weight", "bold"}});
        }
        // Brings the layer's top left corner to the left edge just under its caption. With left
        // -50, top 40, page top 228 and caption 28 the shift is 50, 216, so the point -50, 40
        // lands at 0, 256.
        svg.openGroup({{"transform", "translate(" + SvgWriter::number(-layer->left) + "," +
                                         SvgWriter::number(top + caption - layer->top) + ")"}});
        for (const MapLine& line : layer->lines)
            writeLine(svg, line);
        for (const MapBox& box : layer->boxes)
            writeBox(svg, box);
        svg.closeGroup();
        svg.closeGroup();
        // Must advance by the same sum that made up the page height, or the last layer would run
        // past the page or leave a gap.
        top += layer->height + caption;
    }
    return svg.finish();
}

} // namespace tessary::map
